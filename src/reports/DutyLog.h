#pragma once
// duty.log: one line per event of an unattended station, "time<TAB>request<TAB>text". Texts from a
// request (a value quoted in an error, a file name) may hold any character: control characters are
// written as escapes, so that a line is always one line and shows nothing to a terminal. Each line
// is appended with one write, whole, so that two stations may share one log; a line the disk cannot
// take whole is taken back.
//
// Window-free and free of shared state.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdio>

namespace rz {

// Backslash as "\\", tab, line feed and carriage return as "\t", "\n", "\r", every other control
// character (C0, DEL, C1) as "\xHH" or "\u0085"-style escapes; all else unchanged.
QString EscapeControlCharacters(const QString& text);
// "yyyy-MM-dd HH:mm:ss<TAB>request<TAB>text\n", request and text escaped, in UTF-8.
QByteArray DutyLogLine(const QDateTime& time, const QString& request, const QString& text);
// Appends the line to the file (created when missing) in one write. Raises EInOutError with the
// system's reason when it cannot be written whole; nothing of it stays then.
void AppendLogLine(const QString& logFile, const QByteArray& line);
// Writes the bytes and flushes: a station's lines reach a watching operator as they happen.
void PrintAtOnce(std::FILE* file, const QByteArray& text);
// An unattended station's event: its line on the error stream and in duty.log of outputDir (the
// folder made when missing). False when duty.log could not take it; the reason then follows on
// the error stream.
bool LogDutyEvent(std::FILE* err, const QString& outputDir, const QDateTime& time, const QString& request,
                  const QString& text);

}  // namespace rz
