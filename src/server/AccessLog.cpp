/*
 * Writes access records as compact JSON lines, either to standard output or to a file opened for
 * appending, which the destructor closes only when this object opened it. Line builds the text
 * outside the lock, and Write holds the mutex only for the write and flush, so lines from
 * concurrent callers do not interleave.
 */
#include "server/AccessLog.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "platform/Errors.h"
#include "platform/FileOperations.h"

namespace rz::server {

AccessLog::AccessLog(const QString& fileName) {
    if (fileName.isEmpty()) {
        file_ = stdout;
        return;
    }
    // The mode "a" appends to an existing log, and the glibc flag "e" opens the file
    // close-on-exec.
    file_ = std::fopen(QFile::encodeName(fileName).constData(), "ae");
    if (!file_)
        throw EInOutError(QStringLiteral("Cannot open the access log %1: %2").arg(fileName, SystemErrorText(errno)));
    own_ = true;
}

AccessLog::~AccessLog() {
    if (own_) std::fclose(file_);
}

QByteArray AccessLog::Line(const AccessRecord& record) {
    // The milliseconds are rounded to three decimals: 12.34567 becomes 12345.67, then 12346, then
    // 12.346. An empty who is written as JSON null.
    const QJsonObject line{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("user"), record.who.isEmpty() ? QJsonValue() : QJsonValue(record.who)},
        {QStringLiteral("address"), record.address},
        {QStringLiteral("method"), record.method},
        {QStringLiteral("route"), record.route},
        {QStringLiteral("path"), record.path},
        {QStringLiteral("status"), record.status},
        {QStringLiteral("ms"), std::round(record.milliseconds * 1000) / 1000},
        {QStringLiteral("bytes"), record.bytes},
    };
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

void AccessLog::Write(const AccessRecord& record) {
    const QByteArray line = Line(record);
    std::lock_guard lock(mutex_);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), file_);
    std::fflush(file_);
}

}  // namespace rz::server
