#pragma once
// Dates and times as the user's locale writes them, and the time stamps of file names.
#include <QDateTime>
#include <QString>

namespace rz {

// The locale's short date and long time, as report headers print the moment they were made.
QString LocaleDateTimeText(const QDateTime& time);
// "yyyymmdd_hhnnss" (24-hour clock), the time stamp in the names of written files.
QString FileTimeStamp(const QDateTime& time);

}  // namespace rz
