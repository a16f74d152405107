// The headless duty station: in this process on a stopped clock, and as `rurozorer-batch --duty`.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>

#include "requests/DutyStation.h"
#include "support/FakeServices.h"
#include "tools/DutyStationFixture.h"

using namespace rz;
using namespace duty_station_test;

namespace {

// Drives the station in-process on the fake services' stopped clock. A request must stay unchanged
// for 500 ticks before it is taken, so the first two looks only report Settling.
TEST_F(DutyStationTest, OnAStoppedClockARequestSettlesIsProcessedAndArchived) {
    test::FakeServices fake;
    fake.fixedNow = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
    WriteBytes(request(), "[Parameters]\nEdit1=220\n");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The station reads its folders from the settings file and writes to the two temporary
    // streams.
    DutyStation station(settingsFile(), out, err);

    EXPECT_EQ(station.LookOnce(), DutyStation::LookResult::Settling);
    fake.tick += 499;
    // At 499 ticks the request is still not old enough.
    EXPECT_EQ(station.LookOnce(), DutyStation::LookResult::Settling);
    fake.tick += 1;
    // At exactly 500 ticks it is processed.
    EXPECT_EQ(station.LookOnce(), DutyStation::LookResult::Processed);
    // The request was moved away, so the next look finds nothing.
    EXPECT_EQ(station.LookOnce(), DutyStation::LookResult::Nothing);
    // Both report names carry the stopped clock's stamp in yyyyMMdd_HHmmss form, so they are exact
    // and share one stem.
    EXPECT_EQ(Entries(reports()),
              QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt"}));
    // The archived request keeps its file name, with the same stamp put in front.
    EXPECT_EQ(Entries(archive()), QStringList{"20250302_140309_bottle-request.ini"});
    EXPECT_FALSE(QFile::exists(request()));
    // No modal dialog was opened while processing headlessly.
    EXPECT_EQ(fake.modalCount, 0);
    std::fclose(out);
    std::fclose(err);
}

TEST_F(DutyStationTest, OnceWaitsForASettlingRequestAndExitsOneWhenItFails) {
    test::FakeServices fake;
    fake.fixedNow = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
    const QByteArray bad = "[Parameters]\nEdit1=abc\n";
    WriteBytes(request(), bad);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    DutyStation station(settingsFile(), out, err);
    // In once mode, with a callback that always returns false, Run waits for the request to settle
    // and returns 1 because it fails.
    EXPECT_EQ(station.Run(true, [] { return false; }), 1);
    // A failed request stays in the inbox byte for byte; it is neither archived nor removed.
    EXPECT_EQ(ReadBytes(request()), bad);
    const QString log = QString::fromUtf8(ReadBytes(reports() + "/duty.log"));
    // Each log line is the clock stamp, a tab, the request path, a tab and the message.
    EXPECT_EQ(log, "2025-03-02 14:03:09\t" + request() +
                       "\tОшибка режима дежурства: 'abc' is not a valid floating point value\n");
    // Nothing there any more: once exits 0.
    ASSERT_TRUE(QFile::remove(request()));
    // With the inbox empty, once mode has nothing to do and returns 0.
    EXPECT_EQ(station.Run(true, [] { return false; }), 0);
    std::fclose(out);
    std::fclose(err);
}

TEST_F(DutyStationTest, ControlCharactersOfARequestAreEscapedInTheLog) {
    test::FakeServices fake;
    fake.fixedNow = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
    // The Edit1 value carries an escape sequence and a bell character.
    WriteBytes(request(),
               "[Parameters]\nEdit1=\x1b[2J\x07"
               "bad\n");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    DutyStation station(settingsFile(), out, err);
    EXPECT_EQ(station.Run(true, [] { return false; }), 1);
    // Both control characters appear in the log as literal \x escapes, so a terminal showing the
    // log does not act on them.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(reports() + "/duty.log")),
              "2025-03-02 14:03:09\t" + request() +
                  "\tОшибка режима дежурства: '\\x1b[2J\\x07bad' is not a valid floating point value\n");
    std::fclose(out);
    std::fclose(err);
}

TEST_F(DutyStationTest, ALogLineThatCannotBeWrittenIsOnTheErrorStreamAndOnceExitsOne) {
    test::FakeServices fake;
    fake.fixedNow = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
    // The request is answered; the message it shows cannot reach the log, where a folder stands.
    WriteBytes(request(), "[Parameters]\nEdit26=0.9\n");
    // A folder where the log file should be makes every log write fail.
    ASSERT_TRUE(QDir().mkpath(reports() + "/duty.log"));
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    DutyStation station(settingsFile(), out, err);
    // The report is still written, but the failed log write alone makes once mode return 1.
    EXPECT_EQ(station.Run(true, [] { return false; }), 1);
    EXPECT_EQ(Entries(reports()).filter(".txt").size(), 1);
    // The error stream is a temporary file the station wrote into, so it is rewound and up to 4096
    // bytes are read back.
    std::rewind(err);
    QByteArray errors(4096, '\0');
    errors.resize(static_cast<qsizetype>(std::fread(errors.data(), 1, static_cast<std::size_t>(errors.size()), err)));
    // The message starts with the program name and ends with the system's reason.
    EXPECT_TRUE(
        errors.contains("rurozorer-batch: Cannot write file \"" + reports().toUtf8() + "/duty.log\": Is a directory"))
        << errors.constData();
    std::fclose(out);
    std::fclose(err);
}

TEST_F(DutyStationTest, DutyOnceProcessesTheRequestAndExitsZero) {
    WriteBytes(request(), "[Parameters]\nEdit1=220\nEdit26=0.5\n");
    const Finished run = Run({"--duty", "--once"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Standard output announces each request it takes, by path.
    EXPECT_TRUE(run.out.contains("processing " + request())) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(request()));
    ASSERT_EQ(Entries(archive()).size(), 1);
    EXPECT_TRUE(Entries(archive())[0].endsWith("_bottle-request.ini"));
    QStringList written = Entries(reports());
    ASSERT_EQ(written.size(), 3) << written.join(' ').toStdString();  // .bmp, .txt, duty.log
    const QByteArray report = ReadBytes(reports() + "/" + written.filter(".txt").value(0));
    // The text report starts with the UTF-8 byte-order mark and a CRLF-ended title line.
    EXPECT_TRUE(report.startsWith("\xEF\xBB\xBFRurozorer\r\n"));
    // What the program shows in a message box is kept in the log, with the request.
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(reports() + "/duty.log"))
                    .contains(request() + "\tmessage: Номинальный объём превосходит объём бутылки!"));
}

TEST_F(DutyStationTest, DutyOnceReportsAFailureOnTheErrorStreamAndInTheLog) {
    const QByteArray bad = "[Parameters]\nEdit1=abc\n";
    WriteBytes(request(), bad);
    Finished run = Run({"--duty", "--once"});
    // The process exits with 1, as the in-process Run returns.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(request() + "\tОшибка режима дежурства: 'abc' is not a valid floating point value"))
        << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(reports() + "/duty.log")).contains("'abc' is not a valid"));
    EXPECT_EQ(ReadBytes(request()), bad);

    // An output folder that cannot be created: the error stream still says why.
    WriteBytes(work.filePath("plain"), "x");
    // The output folder would lie under a plain file, so it cannot be created.
    WriteSettings("IntervalSec=1\n", work.filePath("plain/reports"));
    WriteBytes(request(), "[Parameters]\nEdit1=220\n");
    run = Run({"--duty", "--once"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Ошибка режима дежурства: Cannot create folder")) << run.err.toStdString();
    // The request is left in place for a later try.
    EXPECT_TRUE(QFile::exists(request()));
}

TEST_F(DutyStationTest, DutyOnceWithoutSettingsOrRequestDoesNothing) {
    QFile::remove(settingsFile());
    const Finished run = Run({"--duty", "--once"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Without settings, there is nothing to watch, and the process exits 0 silently.
    EXPECT_FALSE(QFile::exists(settingsFile()));  // the station only reads its settings
}

TEST_F(DutyStationTest, TerminationStopsTheStationOnlyBetweenRequests) {
    WriteBytes(request(), "[Parameters]\nEdit1=220\n");
    std::unique_ptr<QProcess> station(Start({"--duty"}));
    // Wait until the processing has started, then ask the station to stop.
    QByteArray out;
    while (!out.contains("processing") && station->waitForReadyRead(60000)) out += station->readAllStandardOutput();
    ASSERT_TRUE(out.contains("processing")) << out.constData();
    ::kill(static_cast<pid_t>(station->processId()), SIGTERM);
    ASSERT_TRUE(station->waitForFinished(60000));
    // A normal exit with code 0 shows the station handled the signal and returned, rather than
    // being ended by it.
    EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(station->exitCode(), 0);
    // The request under way was finished: reported and archived.
    EXPECT_EQ(Entries(reports()).filter(".txt").size(), 1);
    EXPECT_EQ(Entries(archive()).size(), 1);
    EXPECT_FALSE(QFile::exists(request()));
}

TEST_F(DutyStationTest, AnInterruptedIdleStationEndsAtOnce) {
    std::unique_ptr<QProcess> station(Start({"--duty"}));
    // Gives the process time to start, so the signal arrives while it is idle rather than during
    // start-up.
    QThread::msleep(300);
    ::kill(static_cast<pid_t>(station->processId()), SIGINT);
    ASSERT_TRUE(station->waitForFinished(10000));
    EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(station->exitCode(), 0);
}

TEST_F(DutyStationTest, DutyTakesOnlyOnce) {
    // --once without --duty, --duty with a request file, and --duty with --search are each refused
    // with exit code 2 and a message.
    for (const QStringList& arguments :
         {QStringList{"--once"}, QStringList{"--duty", "request.ini"}, QStringList{"--duty", "--search"}}) {
        const Finished run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

}  // namespace
