#pragma once
// Texts that arrive from other programs: UTF-16 when they begin with its byte-order mark (Windows
// Notepad's "Unicode"), UTF-8 (with or without a byte-order mark) when the bytes are valid UTF-8,
// otherwise the Cyrillic Windows code page 1251 that older Russian tools write; and the way back
// into that code page, for files older programs read (DXF R12).
#include <QByteArray>
#include <QString>
#include <optional>

namespace rz {

bool IsValidUtf8(const QByteArray& bytes);
// Windows-1251 bytes as text; the one undefined byte (0x98) becomes U+FFFD.
QString FromWindows1251(const QByteArray& bytes);
// UTF-8 when valid (a leading byte-order mark dropped), otherwise Windows-1251.
QString DecodeUtf8OrWindows1251(const QByteArray& bytes);
// The Windows-1251 byte of a character; nothing for a character the code page lacks.
std::optional<unsigned char> ToWindows1251(char16_t character);
// UTF-16 little or big endian after its byte-order mark (the mark dropped; a lone last byte or a
// broken surrogate becomes U+FFFD), otherwise DecodeUtf8OrWindows1251.
QString DecodeTextFile(const QByteArray& bytes);

}  // namespace rz
