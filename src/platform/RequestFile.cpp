#include "platform/RequestFile.h"

#include <QFile>

#include "platform/TextDecoding.h"

namespace rz {

QString RequestTooLargeText(const QString& path, qint64 size) {
    return QStringLiteral("Request file \"%1\" holds %2 bytes, more than 1 MiB; it is not read.").arg(path).arg(size);
}

QByteArray ReadRequestBytes(const QString& path, const QString& shownPath) {
    const QString& shown = shownPath.isEmpty() ? path : shownPath;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(shown, file.errorString()));
    const qint64 size = file.size();
    if (size > kMaxRequestBytes) throw ERequestTooLarge(RequestTooLargeText(shown, size));
    // A byte more than the size tells a file that grew since; it is read on up to one byte past
    // the limit, which tells a file that grew beyond it.
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size) bytes += file.read(kMaxRequestBytes + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(shown, file.errorString()));
    if (bytes.size() > kMaxRequestBytes) throw ERequestTooLarge(RequestTooLargeText(shown, bytes.size()));
    return bytes;
}

IniFile ParseRequest(const QString& path, const QByteArray& bytes) {
    IniFile request(path);
    request.LoadFromText(DecodeTextFile(bytes));
    return request;
}

IniFile ReadRequestFile(const QString& path) { return ParseRequest(path, ReadRequestBytes(path)); }

}  // namespace rz
