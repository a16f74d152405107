// duty.log: one line per event, whatever a request holds, and whole or not at all on a full disk.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Errors.h"
#include "reports/DutyLog.h"
#include "support/ScratchMount.h"

using namespace rz;

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every control character is written as a visible escape, so a value cannot break a log line or
// set off the terminal.
TEST(DutyLog, ControlCharactersFromARequestAreWrittenAsEscapes) {
    const struct {
        const char* name;
        QString text, escaped;
    } cases[] = {
        {"line breaks", "'1\n2\r' is not a valid floating point value",
         "'1\\n2\\r' is not a valid floating point value"},
        {"tab, the field separator", "a\tb", "a\\tb"},
        {"terminal escape and bell", "\x1b[31mred\x07", "\\x1b[31mred\\x07"},
        {"nul and delete", QString::fromUtf16(u"a\u0000b\u007f", 4), "a\\x00b\\x7f"},
        {"C1 next line", QString::fromUtf16(u"a\u0085b"), "a\\u0085b"},
        {"backslash, so that escapes read back", "C:\\x1b", "C:\\\\x1b"},
        {"Cyrillic and symbols stay", "Ошибка: «двести» №5", "Ошибка: «двести» №5"},
    };
    // The backslash case is doubled so that an escape in the log never stands for text that was
    // already backslash-x in the source. Non-ASCII text passes unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped);
    }
    const QDateTime time(QDate(2025, 3, 2), QTime(14, 3, 9));
    // A line is the time, the path and the text, joined by tabs and ended by one newline. Escaping
    // both the path and the text keeps every event on one line with three fields.
    EXPECT_EQ(DutyLogLine(time, "/in/bad\nname.ini", "x\ty"),
              QByteArray("2025-03-02 14:03:09\t/in/bad\\nname.ini\tx\\ty\n"));
}

TEST(DutyLog, LinesAreAppendedAndAnUnwritableLogSaysWhy) {
    QTemporaryDir dir;
    const QString log = dir.filePath("duty.log");
    AppendLogLine(log, "first\n");
    AppendLogLine(log, "second\n");
    EXPECT_EQ(ReadBytes(log), "first\nsecond\n");
    try {
        // The log's folder is not created. The failure raises EInOutError carrying the system's
        // reason.
        AppendLogLine(dir.filePath("missing/duty.log"), "x\n");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.text(),
                  "Cannot write file \"" + dir.filePath("missing/duty.log") + "\": No such file or directory");
    }
}

TEST(DutyLog, ALineTheDiskCannotTakeWholeIsTakenBackAndReported) {
    test::ScratchMount disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const QString log = disk.filePath("duty.log");
    // The log ends 10 bytes before the end of its page, and the disk has no page left.
    const QByteArray before = QByteArray(4086 - 1, 'a') + '\n';
    AppendLogLine(log, before);
    ASSERT_TRUE(disk.FillLeaving(0));
    // "fits now\n" is 9 bytes, so it fits in the page's remaining 10 bytes without needing a new
    // page.
    AppendLogLine(log, "fits now\n");
    try {
        AppendLogLine(log, "this line is longer than what is left of the page\n");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.text(), "Cannot write file \"" + log + "\": No space left on device");
    }
    // The line that failed left no partial tail behind.
    EXPECT_EQ(ReadBytes(log), before + "fits now\n");
}

}  // namespace
