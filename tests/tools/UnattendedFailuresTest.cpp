// The unattended stations (the one-name station and the spool) over many looks: a failure is
// logged once until it changes, an answer that waits for the disk is not worked out again, what
// only looks like a request is named once, and a request still being written is answered whole.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <thread>

#include "reports/ToldOnce.h"
#include "requests/DutyStation.h"
#include "requests/RequestSpool.h"
#include "support/FakeServices.h"
#include "support/ScratchMount.h"
#include "tools/DutyStationFixture.h"

using namespace rz;
using namespace duty_station_test;

namespace {

class UnattendedFailuresTest : public StationInProcessTest {
protected:
    // Looks of the one-name station, each a settling time and a second after the last.
    void Looks(DutyStation& station, int count) {
        for (int i = 0; i < count; ++i) {
            station.LookOnce();
            fake.tick += 500;
            fake.fixedNow = fake.fixedNow.addSecs(1);
        }
    }
    // The spool, not once: it looks at its interval (a second) until `seconds` have passed.
    int SpoolFor(double seconds, int jobs = 2) {
        SpoolRun run;
        run.jobs = jobs;
        run.blankGraph = MainWindowGraphPicture();
        QElapsedTimer clock;
        clock.start();
        return RunSpool(settingsFile(), run, out, err, [&] { return clock.elapsed() > seconds * 1000; });
    }
    int SpoolOnce() {
        SpoolRun run;
        run.once = true;
        run.blankGraph = MainWindowGraphPicture();
        return RunSpool(settingsFile(), run, out, err, [] { return false; });
    }
    // The lines of the error stream (each event's line is there, whether or not duty.log took it)
    // that hold the text.
    QStringList ErrLines(const QString& text) const {
        std::fflush(err);
        std::rewind(err);
        QByteArray bytes;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, err)) > 0;) bytes.append(buffer, got);
        return QString::fromUtf8(bytes).split('\n').filter(text);
    }
};

TEST(SameFailureKey, TimeStampsIdsAndNumbersDoNotMakeAnotherFailure) {
    const QString first =
        "report written, but the request stays in the input folder: Cannot move request file "
        "\"/in/r.ini.20250302_140309-0123456789abcdef-2.claimed\" to \"/a/20250302_140309_r.ini\": Read-only file system";
    QString later = first;
    later.replace("20250302_140309_r.ini", "20250302_140412_3_r.ini")
        .replace("0123456789abcdef-2", "fedcba9876543210-7");
    EXPECT_EQ(SameFailureKey(first), SameFailureKey(later));
    EXPECT_NE(SameFailureKey("'abc' is not a valid floating point value"),
              SameFailureKey("'abd' is not a valid floating point value"));

    ToldOnce told;
    EXPECT_TRUE(told.IsNews("/in/r.ini", first));
    EXPECT_FALSE(told.IsNews("/in/r.ini", later));
    EXPECT_TRUE(told.IsNews("/in/s.ini", later));  // another subject
    told.Forget("/in/r.ini");
    EXPECT_TRUE(told.IsNews("/in/r.ini", later));
}

TEST_F(UnattendedFailuresTest, TheOneNameStationLogsAFailureOnceUntilItChanges) {
    WriteBytes(request(), "[Parameters]\nEdit1=abc\n");
    DutyStation station(settingsFile(), out, err);
    Looks(station, 8);
    EXPECT_EQ(ErrLines("'abc' is not a valid").size(), 1);
    // Another failure is news; so is the same failure of a request dropped again after the first
    // one was taken away.
    WriteBytes(request(), "[Parameters]\nEdit1=xyz\n");
    Looks(station, 4);
    EXPECT_EQ(ErrLines("'xyz' is not a valid").size(), 1);
    ASSERT_TRUE(QFile::remove(request()));
    Looks(station, 1);
    WriteBytes(request(), "[Parameters]\nEdit1=xyz\n");
    Looks(station, 4);
    EXPECT_EQ(ErrLines("'xyz' is not a valid").size(), 2);
}

TEST_F(UnattendedFailuresTest, AReadOnlyArchiveIsLoggedOnceThoughItsMessageNamesTheTime) {
    test::ScratchMount disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    WriteSettings("IntervalSec=1\n");
    WriteBytes(settingsFile(), ReadBytes(settingsFile()).replace(archive().toUtf8(), disk.path().toUtf8()));
    ASSERT_TRUE(disk.MakeReadOnly());
    WriteBytes(request(), "[Parameters]\nEdit1=220\n");
    DutyStation station(settingsFile(), out, err);
    Looks(station, 8);
    EXPECT_EQ(Entries(reports()).filter(".txt").size(), 1);
    EXPECT_EQ(ErrLines("the request stays in the input folder").size(), 1);
}

TEST_F(UnattendedFailuresTest, TheSpoolLogsAFullDiskOnceAndDoesNotCalculateAgain) {
    test::ScratchMount disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    WriteSettings("IntervalSec=1\n", disk.path());
    ASSERT_TRUE(disk.FillLeaving(0));
    // Each calculation of this request shows a message, which the log keeps.
    WriteBytes(inbox() + "/big.ini", "[Parameters]\nEdit26=5\n");
    SpoolFor(3.5);
    EXPECT_EQ(ErrLines("Ошибка режима дежурства").size(), 1);
    EXPECT_EQ(ErrLines("message: ").size(), 1);
    EXPECT_EQ(Entries(inbox()), QStringList{"big.ini"});
}

TEST_F(UnattendedFailuresTest, TheSpoolNamesWhatOnlyLooksLikeARequestOnce) {
    ASSERT_TRUE(QDir().mkpath(inbox() + "/folder.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(inbox() + "/pipe.ini").constData(), 0600), 0);
    WriteBytes(work.filePath("elsewhere.ini"), "[Parameters]\n");
    ASSERT_TRUE(QFile::link(work.filePath("elsewhere.ini"), inbox() + "/link.ini"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(inbox() + "/socket.ini");
    if (socketPath.size() < static_cast<qsizetype>(sizeof address.sun_path)) {
        std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    WriteBytes(inbox() + "/good.ini", "[Parameters]\n");

    SpoolFor(2.5);  // two looks at least
    const QStringList named = ErrLines("is not a regular file; it is not read.");
    for (const char* name : {"folder.ini", "pipe.ini", "link.ini"})
        EXPECT_EQ(named.filter(QString("/") + name + "\"").size(), 1) << name;
    if (socketPath.size() < static_cast<qsizetype>(sizeof address.sun_path))
        EXPECT_EQ(named.filter("/socket.ini\"").size(), 1);
    EXPECT_TRUE(QFile::exists(reports() + "/good.txt"));
    EXPECT_TRUE(QFileInfo(inbox() + "/folder.ini").isDir());
    EXPECT_EQ(ReadBytes(work.filePath("elsewhere.ini")), "[Parameters]\n");  // the link's file is not taken
    EXPECT_EQ(SpoolOnce(), 1);  // what stays is no request: once says so
    ::close(sock);
}

TEST_F(UnattendedFailuresTest, ARequestStillBeingWrittenIsAnsweredWhole) {
    // The whole request answered alone: the report to expect.
    WriteBytes(inbox() + "/whole.ini", "[Parameters]\nEdit1=260\n");
    ASSERT_EQ(SpoolOnce(), 0);
    const QByteArray expected = ReadBytes(reports() + "/whole.txt");
    ASSERT_FALSE(expected.isEmpty());

    // A writer that writes part of it, pauses and goes on, holding the file open meanwhile.
    std::thread writer([path = inbox() + "/slow.ini"] {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        file.write("[Parameters]\nEdit1=2");
        QThread::msleep(800);
        file.write("60\n");
    });
    QThread::msleep(100);
    EXPECT_EQ(SpoolOnce(), 0);
    writer.join();
    QByteArray report = ReadBytes(reports() + "/slow.txt");
    const QByteArray wholeName = (inbox() + "/whole.ini").toUtf8(), slowName = (inbox() + "/slow.ini").toUtf8();
    EXPECT_EQ(report.replace(slowName, wholeName), expected);
}

}  // namespace
