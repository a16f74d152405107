// The spool: every request of the inbox answered once on worker threads, each report named after
// its request and equal to what the one-name station writes for it.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "reports/RequestClaim.h"
#include "requests/DutyStation.h"
#include "requests/RequestSpool.h"
#include "support/FakeServices.h"
#include "tools/DutyStationFixture.h"

using namespace rz;
using namespace duty_station_test;

namespace {

// Adds to the in-process station fixture a one-pass spool run and a reader of the reports folder's
// duty.log, so each test can set a spool run beside a one-name station run.
class RequestSpoolTest : public StationInProcessTest {
protected:
    // Runs the spool with `jobs` worker threads and once set; the stop predicate always returns
    // false, so only once ends the run, and the exit code is returned for comparison with the
    // station's.
    int Spool(int jobs) {
        SpoolRun run;
        run.jobs = jobs;
        run.once = true;
        run.blankGraph = MainWindowGraphPicture();
        return RunSpool(settingsFile(), run, out, err, [] { return false; });
    }
    // Read as UTF-8 because logged errors carry Cyrillic text, as the failing-request test's
    // expected line shows.
    QString Log() const { return QString::fromUtf8(ReadBytes(reports() + "/duty.log")); }
};

// Each request is answered twice from a fresh inbox: first by the one-name station, whose report,
// picture and log are kept, then by the spool, which must give the same exit code, text, picture
// and log.
TEST_F(RequestSpoolTest, EachReportIsTheOneTheOneNameStationWritesForTheSameRequest) {
    const QByteArray requests[] = {
        "[Parameters]\n",
        "[Parameters]\nEdit1=220\nEdit25=70\n",
        "[Parameters]\nRadioGroup4=1\nCheckBox4=1\nEdit41=2500\n",  // stops with an error
        "[Parameters]\nEdit24=60\nEdit25=61\nRadioGroup3=1\n",
        "\xEF\xBB\xBF[Parameters]\r\nEdit1=240\r\nedit1=100\r\n",  // a repeated key reads its first line
    };
    for (const QByteArray& request : requests) {
        SCOPED_TRACE(request.toStdString());
        // Both folders are emptied so a request left behind by an error, or the last pass's
        // reports, cannot carry over into this pass.
        QDir(reports()).removeRecursively();
        QDir(inbox()).removeRecursively();
        QDir().mkpath(inbox());
        WriteBytes(this->request(), request);
        DutyStation station(settingsFile(), out, err);
        const int stationExit = station.Run(true, [] { return false; });
        // The one-name station names its report after the fake clock's fixed time, the same
        // 2025-03-02 14:03:09 that appears in the failing test's log line.
        const QString stationBase = reports() + "/BottleReport_20250302_140309";
        const QByteArray stationText = ReadBytes(stationBase + ".txt"), stationPicture = ReadBytes(stationBase + ".bmp");
        const QString stationLog = Log();
        // Cleared before the spool runs so its report is not set beside the station's files and
        // the log holds only the spool's lines.
        QDir(reports()).removeRecursively();

        QDir(inbox()).removeRecursively();
        QDir().mkpath(inbox());
        WriteBytes(this->request(), request);
        // The spool names its report after the request file, so bottle-request.ini yields
        // bottle-request.txt and .bmp.
        EXPECT_EQ(Spool(2), stationExit);
        EXPECT_EQ(ReadBytes(reports() + "/bottle-request.txt"), stationText);
        EXPECT_EQ(ReadBytes(reports() + "/bottle-request.bmp"), stationPicture);
        EXPECT_EQ(Log(), stationLog);  // the same messages and errors
    }
    // The archive is never cleared in the loop, so it gathers the requests both stations moved
    // there; more than two shows answered requests left the inbox.
    EXPECT_GT(Entries(archive()).size(), 2);
}

// Twelve requests r0 to r11 with Edit1 from 200 to 255 in steps of 5, plus notes.txt, which is no
// .ini and must stay untouched.
TEST_F(RequestSpoolTest, EveryRequestIsAnsweredOnceUnderItsOwnNameWhateverTheThreads) {
    for (int i = 0; i < 12; ++i)
        WriteBytes(inbox() + QStringLiteral("/r%1.ini").arg(i),
                   "[Parameters]\nEdit1=" + QByteArray::number(200 + 5 * i) + "\n");
    WriteBytes(inbox() + "/notes.txt", "not a request");
    // A report of that name is there already: the new one takes the next name.
    ASSERT_TRUE(QDir().mkpath(reports()));
    WriteBytes(reports() + "/r3.txt", "an older report");

    // Three threads share twelve requests; every one must still yield exactly one report pair.
    ASSERT_EQ(Spool(3), 0);
    EXPECT_EQ(Entries(inbox()), QStringList{"notes.txt"});
    EXPECT_EQ(Entries(archive()).size(), 12);
    EXPECT_EQ(ReadBytes(reports() + "/r3.txt"), "an older report");
    QStringList expected;
    for (int i = 0; i < 12; ++i) {
        // r3 is taken by the older report, so request r3 gets the next free name r3_2; every other
        // request keeps its own name.
        const QString base = i == 3 ? QStringLiteral("r3_2") : QStringLiteral("r%1").arg(i);
        expected << base + ".bmp" << base + ".txt";
    }
    expected << "r3.txt";
    expected.sort();
    EXPECT_EQ(Entries(reports()), expected);

    // One thread gives the same reports.
    const QByteArray threeThreads = ReadBytes(reports() + "/r7.txt");
    // r7.ini is written again with Edit1=235, which is 200 + 5 * 7, so the single-thread run
    // answers the very request the three-thread run did.
    QDir(reports()).removeRecursively();
    WriteBytes(inbox() + "/r7.ini", "[Parameters]\nEdit1=235\n");
    ASSERT_EQ(Spool(1), 0);
    EXPECT_EQ(ReadBytes(reports() + "/r7.txt"), threeThreads);
}

// The bad request fails on its Edit1 value, so the exit code is 1 although good.ini is answered;
// bad.ini stays in the inbox byte for byte and the log holds one line: time, path, message.
TEST_F(RequestSpoolTest, AFailingRequestStaysIsToldOnceAndTheOthersAreAnswered) {
    const QByteArray bad = "[Parameters]\nEdit1=abc\n";
    WriteBytes(inbox() + "/bad.ini", bad);
    WriteBytes(inbox() + "/good.ini", "[Parameters]\n");
    EXPECT_EQ(Spool(2), 1);
    EXPECT_EQ(Entries(inbox()), QStringList{"bad.ini"});
    EXPECT_EQ(ReadBytes(inbox() + "/bad.ini"), bad);
    EXPECT_TRUE(QFile::exists(reports() + "/good.txt"));
    EXPECT_EQ(Log(), "2025-03-02 14:03:09\t" + inbox() +
                         "/bad.ini\tОшибка режима дежурства: 'abc' is not a valid floating point value\n");
}

// A claim file carries its settled report number, so resuming it must write r9_2 even though no
// r9_2 exists yet and r9.txt is untouched.
TEST_F(RequestSpoolTest, AClaimAKilledSpoolLeftIsAnsweredUnderItsReportName) {
    // Killed after settling the name r9_2 (r9 was taken), before writing it.
    ASSERT_TRUE(QDir().mkpath(reports()));
    WriteBytes(reports() + "/r9.txt", "taken");
    // The last field, 2, is the settled suffix: with r9 taken, the report comes out as r9_2 rather
    // than a newly chosen name.
    ClaimName name{"r9.ini", "20250302_140000", "00112233aabbccdd", 2};
    WriteBytes(inbox() + "/" + ClaimFileName(name), "[Parameters]\n");
    EXPECT_EQ(Spool(2), 0);
    EXPECT_TRUE(Entries(inbox()).isEmpty());
    EXPECT_EQ(Entries(reports()), (QStringList{"r9.txt", "r9_2.bmp", "r9_2.txt"}));
    EXPECT_EQ(ReadBytes(reports() + "/r9.txt"), "taken");
}

// The same spool reached through the command line: three requests, two jobs, once; each answered
// request prints one "report " line on standard output.
TEST_F(DutyStationTest, TheBatchCommandsSpoolServesTheInboxAndExits) {
    for (const char* name : {"a.ini", "b.ini", "c.ini"}) WriteBytes(inbox() + "/" + name, "[Parameters]\n");
    const Finished run = Run({"--duty", "--spool", "--jobs", "2", "--once"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(Entries(inbox()).isEmpty());
    EXPECT_EQ(Entries(reports()), (QStringList{"a.bmp", "a.txt", "b.bmp", "b.txt", "c.bmp", "c.txt"}));
    EXPECT_EQ(run.out.count("report "), 3);
}

}  // namespace
