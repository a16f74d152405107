#pragma once
// Texts that arrive from other programs: UTF-16 when they begin with its byte-order mark (Windows
// Notepad's "Unicode"), UTF-8 (with or without a byte-order mark) when the bytes are valid UTF-8,
// otherwise the Cyrillic Windows code page 1251 that older Russian tools write.
#include <QByteArray>
#include <QString>

namespace rz {

bool IsValidUtf8(const QByteArray& bytes);
// Windows-1251 bytes as text; the one undefined byte (0x98) becomes U+FFFD.
QString FromWindows1251(const QByteArray& bytes);
// UTF-8 when valid (a leading byte-order mark dropped), otherwise Windows-1251.
QString DecodeUtf8OrWindows1251(const QByteArray& bytes);
// UTF-16 little or big endian after its byte-order mark (the mark dropped; a lone last byte or a
// broken surrogate becomes U+FFFD), otherwise DecodeUtf8OrWindows1251.
QString DecodeTextFile(const QByteArray& bytes);

}  // namespace rz
