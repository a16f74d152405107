#pragma once
// Reading a request file. Requests come from other programs and other people: UTF-16 with its
// byte-order mark (Windows Notepad's "Unicode"), UTF-8 with or without a byte-order mark, or, when
// the bytes are not valid UTF-8, Windows-1251. A request is a few lines; anything over 1 MiB is
// refused unread.
#include <QByteArray>
#include <QString>

#include "platform/Errors.h"
#include "platform/IniFile.h"

namespace rz {

// The largest request read: 1 MiB.
inline constexpr qint64 kMaxRequestBytes = 1024 * 1024;

// A request larger than kMaxRequestBytes.
class ERequestTooLarge : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// "Request file "<path>" holds <size> bytes, more than 1 MiB; it is not read."
QString RequestTooLargeText(const QString& path, qint64 size);
// The file's bytes. Raises EInOutError when it does not exist or cannot be read, and
// ERequestTooLarge when it holds more than kMaxRequestBytes (nothing of it is kept then). The
// messages name shownPath when it is given (a claimed request by the name it was found under).
QByteArray ReadRequestBytes(const QString& path, const QString& shownPath = QString());
// The request held by those bytes; the INI file keeps the path as its name.
IniFile ParseRequest(const QString& path, const QByteArray& bytes);
// ReadRequestBytes and ParseRequest in one.
IniFile ReadRequestFile(const QString& path);

}  // namespace rz
