// The duty station as a process against faults: killed (kill -9) at every stage of an answer, and
// run twice at once on one report folder. Every request is answered exactly once.
#include <csignal>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include "tools/DutyStationFixture.h"

using namespace duty_station_test;

namespace {

class DutyStationFaultsTest : public DutyStationTest {
protected:
    // Every file of the folder, hidden ones too.
    QStringList AllFiles(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Waits until a new file whose name matches appears in one of the folders, or the time is up;
    // then kills the process at once.
    static void KillWhen(QProcess& station, const QRegularExpression& appeared, const QStringList& folders,
                         int atMostMs) {
        const auto matching = [&] {
            QStringList names;
            for (const QString& folder : folders)
                for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                    if (appeared.match(name).hasMatch()) names << name;
            return names;
        };
        const QStringList before = matching();
        const qint64 pid = station.processId();
        QElapsedTimer clock;
        clock.start();
        // (waitForFinished(0) notices an end that state() learns only from an event loop.)
        bool finished = false;
        while (clock.elapsed() < atMostMs && !(finished = station.waitForFinished(0)) && matching() == before)
            QThread::usleep(200);
        if (!finished && pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
        station.waitForFinished(10000);
    }
};

TEST_F(DutyStationFaultsTest, AStationKilledAtAnyMomentAnswersEveryRequestOnce) {
    const struct {
        const char* moment;
        const char* appeared;  // kill as soon as a file so named appears; empty: after atMostMs
        int atMostMs;
    } kills[] = {
        {"request claimed", "\\.claimed$", 20000},
        {"report name reserved", "\\.txt\\.part$", 20000},
        {"picture being written", "\\.bmp\\.part$", 20000},
        {"picture in place", "\\.bmp$", 20000},
        {"text in place", "\\.txt$", 20000},
        {"while starting", "", 150},
        {"while waiting for the request to settle", "", 450},
        {"while calculating", "", 600},
    };
    int round = 0;
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.moment);
        ++round;
        WriteBytes(request(), "[Parameters]\nEdit1=" + QByteArray::number(200 + round) + "\n");
        std::unique_ptr<QProcess> station(Start({"--duty", "--once"}));
        KillWhen(*station, QRegularExpression(kill.appeared[0] ? kill.appeared : "^$"), {inbox(), reports()},
                 kill.atMostMs);
        // The next station (started after the killed one, as a service manager restarts it).
        const Finished next = Run({"--duty", "--once"});
        EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();

        const QStringList reportFiles = AllFiles(reports());
        EXPECT_EQ(reportFiles.filter(QRegularExpression("\\.txt$")).size(), round)
            << reportFiles.join(' ').toStdString();
        EXPECT_EQ(reportFiles.filter(QRegularExpression("\\.bmp$")).size(), round)
            << reportFiles.join(' ').toStdString();
        EXPECT_EQ(reportFiles.filter(QRegularExpression("\\.part$")), QStringList());
        EXPECT_EQ(AllFiles(inbox()), QStringList());
        EXPECT_EQ(AllFiles(archive()).size(), round);
        // Each report has its picture: the names pair up.
        for (const QString& text : reportFiles.filter(QRegularExpression("\\.txt$")))
            EXPECT_TRUE(reportFiles.contains(text.chopped(4) + ".bmp")) << text.toStdString();
    }
}

TEST_F(DutyStationFaultsTest, TwoStationsAtOnceOnOneReportFolderKeepEveryReport) {
    // A second station with an inbox of its own and the same report and archive folders.
    QTemporaryDir secondSettings;
    const QString secondInbox = work.filePath("inbox2");
    ASSERT_TRUE(QDir().mkpath(secondInbox));
    ASSERT_TRUE(QDir().mkpath(secondSettings.filePath("Zedoruda")));
    WriteBytes(secondSettings.filePath("Zedoruda/settings.ini"),
               "[Duty]\nIntervalSec=1\nInputDir=" + secondInbox.toUtf8() + "\nOutputDir=" + reports().toUtf8() +
                   "\nArchiveDir=" + archive().toUtf8() + "\n");
    // And a third station on the first one's inbox: two stations that watch one request.
    constexpr int kRounds = 3;
    for (int round = 1; round <= kRounds; ++round) {
        WriteBytes(request(), "[Parameters]\nEdit1=230\n");
        WriteBytes(secondInbox + "/bottle-request.ini", "[Parameters]\nEdit1=240\n");
        std::unique_ptr<QProcess> first(Start({"--duty", "--once"}));
        std::unique_ptr<QProcess> second(Start({"--duty", "--once"}, secondSettings.path()));
        std::unique_ptr<QProcess> third(Start({"--duty", "--once"}));
        for (QProcess* station : {first.get(), second.get(), third.get()}) {
            EXPECT_TRUE(station->waitForFinished(120000));
            EXPECT_EQ(station->exitCode(), 0) << station->readAllStandardError().constData();
        }
        const QStringList reportFiles = AllFiles(reports());
        EXPECT_EQ(reportFiles.filter(QRegularExpression("\\.txt$")).size(), 2 * round)
            << reportFiles.join(' ').toStdString();
        EXPECT_EQ(reportFiles.filter(QRegularExpression("\\.bmp$")).size(), 2 * round);
        EXPECT_EQ(AllFiles(archive()).size(), 2 * round);
        EXPECT_EQ(AllFiles(inbox()), QStringList());
        EXPECT_EQ(AllFiles(secondInbox), QStringList());
    }
}

}  // namespace
