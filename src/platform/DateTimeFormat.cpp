#include "platform/DateTimeFormat.h"

#include <QLocale>
#include <QRegularExpression>

namespace rz {

QString LocaleDateTimeText(const QDateTime& time) {
    const QLocale locale = QLocale::system();
    // Qt's long time format ends in the time zone, which the short date and long time form lacks.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), timeFormat.trimmed());
}

QString FileTimeStamp(const QDateTime& time) { return time.toString(QStringLiteral("yyyyMMdd_HHmmss")); }

}  // namespace rz
