// The [Duty] section of settings.ini: defaults, the interval's range, and writing without losing
// the rest of the file.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "reports/DutySettings.h"

using namespace rz;

namespace {

// The settings are parsed from text alone; the file name given is never opened.
DutySettings FromText(const QString& text) {
    IniFile settings("unused.ini");
    settings.LoadFromText(text);
    return ReadDutySettings(settings);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(DutySettings, AbsentKeysTakeTheDialogDefaults) {
    const QString p = DutyDefaultsFolder();
    // The defaults folder ends in '/', so each folder name below is appended straight to it.
    ASSERT_TRUE(p.endsWith('/'));
    QTemporaryDir dir;
    const QString missing = dir.filePath("settings.ini");
    const QString empty = dir.filePath("empty.ini");
    const QString malformed = dir.filePath("malformed.ini");
    const QString folder = dir.filePath("folder.ini");  // cannot be read as a file
    WriteBytes(empty, "");
    // A nul byte, a 0xFF byte, an unclosed section, an empty key, nested brackets and a key with
    // no '=' give a file that yields no Duty keys.
    WriteBytes(malformed, QByteArray(1, '\0') + "\xFF[Duty\n=1\n[[x]]\nIntervalSec\n");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A missing file, an empty file, a malformed file and a folder all give the same defaults.
    for (const QString& file : {missing, empty, malformed, folder}) {
        SCOPED_TRACE(file.toStdString());
        const DutySettings duty = LoadDutySettings(file);
        EXPECT_FALSE(duty.enabled);
        EXPECT_EQ(duty.intervalSec, 10);
        EXPECT_EQ(duty.inputDir, p + "inbox");
        EXPECT_EQ(duty.fileName, "bottle-request.ini");
        EXPECT_EQ(duty.outputDir, p + "reports");
        EXPECT_EQ(duty.archiveDir, p + "archive");
        EXPECT_EQ(duty.afterAction, 0);
    }
}

TEST(DutySettings, KeysAreReadWithoutRegardToCase) {
    // Section and key names match regardless of case: "duty", "ENABLED" and "intervalsec" are all
    // found.
    const DutySettings duty = FromText(
        "[duty]\nENABLED=1\nintervalsec=30\nInputDir=/in\nFileName=r.ini\nOutputDir=/out\nArchiveDir=/arc\n"
        "AfterAction=1\n");
    EXPECT_TRUE(duty.enabled);
    EXPECT_EQ(duty.intervalSec, 30);
    EXPECT_EQ(duty.inputDir, "/in");
    EXPECT_EQ(duty.fileName, "r.ini");
    EXPECT_EQ(duty.outputDir, "/out");
    EXPECT_EQ(duty.archiveDir, "/arc");
    EXPECT_EQ(duty.afterAction, 1);
}

// Interval milliseconds are clamped to between 1000 and 2147483000. That is 2147483 s × 1000, the
// largest whole second that fits in an int of milliseconds, so 2147484 is held to that top value.
TEST(DutySettings, TheIntervalRunsFromOneSecondToWhatTheTimerTakes) {
    const struct {
        const char* stored;  // nullptr: no IntervalSec line
        int milliseconds;
    } cases[] = {
        {nullptr, 10000},
        {"10", 10000},
        {"1", 1000},
        {"0", 1000},
        {"-5", 1000},
        {"abc", 10000},
        {"2.5", 10000},
        {"", 10000},
        {"2147483", 2147483000},
        {"2147484", 2147483000},
        {"2147483647", 2147483000},
        {"99999999999999999999", 2147483000},
        {"-99999999999999999999", 1000},
        {"$10", 16000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        const QString text = c.stored ? QStringLiteral("[Duty]\nIntervalSec=%1\n").arg(c.stored) : "[Duty]\n";
        EXPECT_EQ(DutyIntervalMs(FromText(text).intervalSec), c.milliseconds);
    }
    // Trailing letters reject the whole value and the default is kept, a leading space is
    // accepted, and an overflowing value is held at INT_MAX.
    EXPECT_EQ(IntervalSecFromText("12abc", 10), 10);
    EXPECT_EQ(IntervalSecFromText(" 7", 10), 7);
    EXPECT_EQ(IntervalSecFromText("5000000000", 10), INT_MAX);
}

TEST(DutySettings, DefaultFoldersLieBesideTheProgramUnlessItsFolderIsReadOnly) {
    // With a writable program folder the defaults lie beside it, and otherwise in the data folder.
    // Both results end in '/'.
    EXPECT_EQ(DutyDefaultsFolderFor("/opt/rurozorer", true, "/home/u/.local/share/Rurozorer"), "/opt/rurozorer/");
    EXPECT_EQ(DutyDefaultsFolderFor("/opt/rurozorer", false, "/home/u/.local/share/Rurozorer"),
              "/home/u/.local/share/Rurozorer/");
}

TEST(DutySettings, AnInstalledProgramKeepsItsDefaultFoldersOutOfItsOwnFolder) {
    // Root can write into /usr/bin; requests and reports still never go there.
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath("usr/bin")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("usr/share/rurozorer/lang")));
    // Even when flagged writable, a program in usr/bin with usr/share/rurozorer/lang beside it
    // gets its defaults in the data folder.
    EXPECT_EQ(DutyDefaultsFolderFor(root.filePath("usr/bin"), true, "/root/.local/share/Rurozorer"),
              "/root/.local/share/Rurozorer/");
}

TEST(DutySettings, SavingWritesTheDutyKeysAndKeepsEveryOtherLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    // The file mixes a comment, an unkeyed line, a blank line, another section after [Duty] and a
    // key of its own inside [Duty], all with CRLF endings.
    WriteBytes(path,
               "; written by hand\r\n[Interface]\r\nLanguage=English.lng\r\nodd line\r\n\r\n[Duty]\r\nEnabled=0\r\n"
               "Comment=mine\r\n[Other]\r\nx=1\r\n");
    DutySettings duty;
    duty.enabled = true;
    duty.intervalSec = 30;
    // The spaces around this value are not in what is read back.
    duty.inputDir = " /srv/in ";
    duty.fileName = "r.ini";
    duty.outputDir = "/srv/out";
    duty.archiveDir = "/srv/arc";
    duty.afterAction = -1;
    SaveDutySettings(path, duty);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Every line the save does not own survives, including the extra key inside [Duty].
    for (const char* kept :
         {"; written by hand", "[Interface]", "Language=English.lng", "odd line", "Comment=mine", "[Other]", "x=1"})
        EXPECT_TRUE(text.contains(kept)) << kept;
    IniFile saved(path);
    saved.Load();
    EXPECT_EQ(saved.ReadString("Duty", "Enabled"), "1");
    EXPECT_EQ(saved.ReadString("Duty", "IntervalSec"), "30");
    EXPECT_EQ(saved.ReadString("Duty", "InputDir"), "/srv/in");  // INI values are read trimmed
    EXPECT_EQ(saved.ReadString("Duty", "AfterAction"), "-1");
    // The saved file loads back into the same folder.
    EXPECT_EQ(LoadDutySettings(path).archiveDir, "/srv/arc");
}

TEST(DutySettings, ASaveThatCannotBeWrittenRaisesAndLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath("plain-file");
    WriteBytes(blocker, "x");
    // The target's folder would have to be a regular file, so the save raises EInOutError.
    EXPECT_THROW(SaveDutySettings(blocker + "/settings.ini", DutySettings{}), EInOutError);
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The regular file in the way still holds its single byte.
    EXPECT_EQ(file.readAll(), "x");
}
