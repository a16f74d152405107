#pragma once
// Reading a request file. Requests come from other programs and other people: UTF-8 with or
// without a byte-order mark, or, when the bytes are not valid UTF-8, Windows-1251.
#include <QByteArray>
#include <QString>

#include "platform/IniFile.h"

namespace rz {

// The file's bytes. Raises EInOutError when it does not exist or cannot be read.
QByteArray ReadRequestBytes(const QString& path);
// The request held by those bytes; the INI file keeps the path as its name.
IniFile ParseRequest(const QString& path, const QByteArray& bytes);
// ReadRequestBytes and ParseRequest in one.
IniFile ReadRequestFile(const QString& path);

}  // namespace rz
