#include "platform/RequestFile.h"

#include <QFile>

#include "platform/Errors.h"
#include "platform/TextDecoding.h"

namespace rz {

QByteArray ReadRequestBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return bytes;
}

IniFile ParseRequest(const QString& path, const QByteArray& bytes) {
    IniFile request(path);
    request.LoadFromText(DecodeUtf8OrWindows1251(bytes));
    return request;
}

IniFile ReadRequestFile(const QString& path) { return ParseRequest(path, ReadRequestBytes(path)); }

}  // namespace rz
