#include "platform/TextDecoding.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace rz {
namespace {

// 0x80 to 0xBF of Windows-1251; from 0xC0 on the code page runs А…я in order.
constexpr char16_t kUndefined = 0xFFFD, kCapitalA = 0x0410, kSmallYa = 0x044F;
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

QString FromUtf16(QStringDecoder::Encoding encoding, QByteArrayView bytes) {
    // The decoder drops the mark itself; a lone last byte reads as a replacement character.
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    text += decoder.decode(QByteArrayView());
    return text;
}

}  // namespace

bool IsValidUtf8(const QByteArray& bytes) {
    // Checked in pieces, so that the check does not hold a second copy of a large text. A piece
    // ends before continuation bytes, so that no character is split between two pieces.
    constexpr qsizetype kPiece = 64 * 1024;
    const QByteArrayView all(bytes);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = std::min(all.size(), start + kPiece);
        while (end < all.size() && end > start && (static_cast<unsigned char>(all[end]) & 0xC0) == 0x80) --end;
        if (end == start) end = std::min(all.size(), start + kPiece);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString piece = decoder.decode(all.sliced(start, end - start));  // decoding happens here
        if (decoder.hasError()) return false;
        start = end;
    }
    return true;
}

QString FromWindows1251(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += QChar(b);
        else if (b < 0xC0)
            text += QChar(kUpperHalf[b - 0x80]);
        else
            text += QChar(char16_t(kCapitalA + (b - 0xC0)));
    }
    return text;
}

QString DecodeUtf8OrWindows1251(const QByteArray& bytes) {
    if (!IsValidUtf8(bytes)) return FromWindows1251(bytes);
    return QString::fromUtf8(bytes.startsWith(kUtf8Bom) ? bytes.mid(kUtf8Bom.size()) : bytes);
}

std::optional<unsigned char> ToWindows1251(char16_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    if (character >= kCapitalA && character <= kSmallYa)
        return static_cast<unsigned char>(0xC0 + (character - kCapitalA));
    if (character == kUndefined) return std::nullopt;
    for (size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == character) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

QString DecodeTextFile(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf16LeBom)) return FromUtf16(QStringDecoder::Utf16LE, bytes);
    if (bytes.startsWith(kUtf16BeBom)) return FromUtf16(QStringDecoder::Utf16BE, bytes);
    return DecodeUtf8OrWindows1251(bytes);
}

}  // namespace rz
