/*
 * Builds the fixed-text duty report and the time-stamped file names around it. The stamp from
 * DutyTimeStamp is shared by report names and archive names. NumberedName adds the suffix that
 * keeps names made within the same second distinct.
 */
#include "reports/DutyReport.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "reports/DutySettings.h"

namespace rz {

QString DutyTimeStamp(const QDateTime& time) { return time.toString(QStringLiteral("yyyyMMdd_HHmmss")); }

QString DutyDateTimeText(const QDateTime& time) {
    const QLocale locale = QLocale::system();
    // Qt's long time format carries the time zone; a report stamped with local time has none.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt\\b"));
    // For example, a long format "HH:mm:ss t" loses " t" and becomes "HH:mm:ss"; the word
    // boundaries keep a t inside a longer word.
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), timeFormat);
}

QString DutyReportBase(const QString& outputDir, const QDateTime& time) {
    return PathInFolder(outputDir, QStringLiteral("BottleReport_") + DutyTimeStamp(time));
}

std::function<QString(int)> DutyReportNames(const QString& stamp) {
    // The base string is captured once, so each call only adds the number: 1 gives
    // BottleReport_<stamp>, and 3 gives BottleReport_<stamp>_3.
    return [base = QStringLiteral("BottleReport_") + stamp](int number) { return NumberedName(base, number); };
}

QString DutyArchivePath(const QString& archiveDir, const QString& requestPath, const QDateTime& time, int number) {
    return PathInFolder(
        archiveDir, NumberedName(DutyTimeStamp(time), number) + QLatin1Char('_') + QFileInfo(requestPath).fileName());
}

QString NumberedName(const QString& name, int number) {
    // Zero and negative numbers also give the bare name.
    return number <= 1 ? name : name + QLatin1Char('_') + QString::number(number);
}

QStringList DutyReportLines(const QString& requestPath, const QDateTime& time, const DutyReportValues& values) {
    return {
        QStringLiteral("Rurozorer"),
        QStringLiteral("Исходный файл: ") + requestPath,
        QStringLiteral("Время: ") + DutyDateTimeText(time),
        QStringLiteral("Оптимальный диаметр: ") + values.optimalDiameter,
        QStringLiteral("Итоговая стоимость: ") + values.totalCost,
        QStringLiteral("Стоимость бутылки: ") + values.bottleCost,
        QStringLiteral("Стоимость ящика: ") + values.boxCost,
        QStringLiteral("Стоимость решётки: ") + values.latticeCost,
        QStringLiteral("Транспортно-складские расходы: ") + values.transportCost,
    };
}

QByteArray DutyReportBytes(const QStringList& lines) {
    // The three mark bytes come first and only once; an empty list gives just those three bytes.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

}  // namespace rz
