#pragma once
// The text of a duty report and the time-stamped names of duty mode's files.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace rz {

// The results a duty report quotes, as the main window shows them.
struct DutyReportValues {
    QString optimalDiameter;  // Label58
    QString totalCost;        // Label68
    QString bottleCost;       // Label60
    QString boxCost;          // Label62
    QString latticeCost;      // Label64
    QString transportCost;    // Label66
};

// "yyyymmdd_hhnnss": year, month, day, underscore, 24-hour hours, minutes, seconds.
QString DutyTimeStamp(const QDateTime& time);
// The date in the locale's short date format and the time in its long time format.
QString DutyDateTimeText(const QDateTime& time);
// Report folder + "BottleReport_" + time stamp, without extension.
QString DutyReportBase(const QString& outputDir, const QDateTime& time);
// The names of duty reports of one time stamp: BottleReport_<stamp>, then BottleReport_<stamp>_2, …
std::function<QString(int)> DutyReportNames(const QString& stamp);
// Archive folder + time stamp + "_" + the request's file name; from number 2 on, the number and
// "_" follow the time stamp (20250302_140309_2_bottle-request.ini).
QString DutyArchivePath(const QString& archiveDir, const QString& requestPath, const QDateTime& time, int number = 1);
// The name itself when number is 1 or less, otherwise name + "_" + number.
QString NumberedName(const QString& name, int number);

// The nine lines of the report (not translated).
QStringList DutyReportLines(const QString& requestPath, const QDateTime& time, const DutyReportValues& values);
// UTF-8 with a byte-order mark, CR LF after every line, the last one too.
QByteArray DutyReportBytes(const QStringList& lines);

}  // namespace rz
