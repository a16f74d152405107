// Duty mode's inbox against faults: every request answered exactly once (a station killed at any
// step, two stations on one report folder, a folder that cannot be written), and each trouble told
// once with the system's reason.
#include <sys/stat.h>

#include <QLineEdit>

#include "platform/FileOperations.h"
#include "reports/DutyFixture.h"
#include "reports/DutyInbox.h"
#include "reports/DutyReport.h"
#include "reports/ReportSlot.h"
#include "reports/RequestClaim.h"
#include "platform/RequestFile.h"
#include "support/ScratchMount.h"

using namespace rz;

namespace {

using Kind = DutyEvent::Kind;

class DutyInboxTest : public DutyFixture {
protected:
    // Every inbox built here counts its calculations and keeps its events in the fixture. Tests
    // can then check that a request was calculated at most once and that each trouble was told
    // once.
    std::unique_ptr<DutyInbox> NewInbox() {
        return std::make_unique<DutyInbox>(
            [this](const QString& path, const QByteArray& request) {
                ++calculations;
                return AnswerOnWindow(window.get(), path, request);
            },
            [this](const DutyEvent& event) { events.push_back(event); });
    }
    // Looks until the request at the watched name has settled and is taken (or nothing is there).
    DutyInbox::LookResult LookAndSettle(DutyInbox& inbox) {
        // If the first look finds nothing settling (absent, failed, or already taken), its result
        // is returned as is.
        DutyInbox::LookResult result = inbox.Look(settings, fake.tick, fake.fixedNow);
        if (!result.settling) return result;
        // Moving the fake tick on by exactly the settle time lets the second look find the file
        // unchanged for long enough, so it is taken.
        fake.tick += kRequestSettleMs;
        return inbox.Look(settings, fake.tick, fake.fixedNow);
    }
    QStringList Told(Kind kind) const {
        QStringList texts;
        for (const DutyEvent& event : events)
            if (event.kind == kind) texts << event.text;
        return texts;
    }
    // System is included so that a pipe or link left at the watched name is listed as an inbox
    // file.
    QStringList InboxFiles() const { return QDir(settings.inputDir).entryList(QDir::Files | QDir::System, QDir::Name); }
    QStringList ArchiveFiles() const { return QDir(settings.archiveDir).entryList(QDir::Files, QDir::Name); }

    std::vector<DutyEvent> events;
    int calculations = 0;
};

// What a station killed at each step leaves behind, made with the steps themselves.
enum class KilledAfter { Claim, Reservation, EmptyReservation, NumberNoted, Picture, Text };

// Each case replays a station's real steps up to one point and then drops everything. A fresh
// inbox must then finish the job: one report pair under the original stamp with no _2, the request
// archived and the window showing the request's value.
TEST_F(DutyInboxTest, ARequestOfAStationKilledAtAnyStepIsAnsweredOnceUnderOneName) {
    const struct {
        const char* name;
        KilledAfter step;
    } cases[] = {
        {"claimed", KilledAfter::Claim},
        {"report name reserved", KilledAfter::Reservation},
        {"reservation created, owner not yet written", KilledAfter::EmptyReservation},
        {"report number noted in the claim", KilledAfter::NumberNoted},
        {"picture in place", KilledAfter::Picture},
        {"text in place, not yet archived", KilledAfter::Text},
    };
    const QByteArray request = "[Parameters]\nEdit1=230\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The report and archive folders are emptied between cases, because each case leaves a
        // finished report and an archived request behind.
        QDir(settings.outputDir).removeRecursively();
        QDir(settings.archiveDir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(settings.outputDir));
        Drop(request);
        {
            std::optional<ClaimedRequest> claim = ClaimRequest(Request(), fake.fixedNow);
            ASSERT_TRUE(claim);
            const ReportNames names = DutyReportNames(claim->stamp());
            // Here an empty .txt.part is written by hand rather than through ReportSlot. It stands
            // for a reservation that was created before any owner was written into it.
            if (c.step == KilledAfter::EmptyReservation) WriteBytes(Report("txt.part"), QByteArray());
            // Following the enum order, this reserves for Reservation, NumberNoted, Picture and
            // Text. EmptyReservation is left out because it has no real reservation.
            if (c.step >= KilledAfter::Reservation && c.step != KilledAfter::EmptyReservation) {
                ReportSlot slot = ReportSlot::Reserve(settings.outputDir, names, claim->id());
                if (c.step >= KilledAfter::NumberNoted) RecordReportNumber(*claim, slot.number());
                // Only the bitmap is written, as a station that died before its text would leave
                // it.
                if (c.step == KilledAfter::Picture) WriteBytes(Report("bmp"), "picture of the killed station");
                if (c.step == KilledAfter::Text) slot.Write("text of the killed station", "its picture");
            }
        }  // killed: every lock is free
        auto inbox = NewInbox();
        LookAndSettle(*inbox);
        EXPECT_EQ(Told(Kind::Failed), QStringList());
        // Exactly two files: recovery reuses the killed station's name rather than taking _2, and
        // no .part file is left.
        EXPECT_EQ(ReportFiles(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt"}));
        // Even in the Text case, where the killed station's own text was already in place, the
        // file read back begins with the byte-order mark and the report's first line.
        EXPECT_TRUE(ReadBytes(Report("txt")).startsWith("\xEF\xBB\xBFRurozorer\r\n"));
        EXPECT_EQ(ArchiveFiles(), QStringList{"20250302_140309_bottle-request.ini"});
        EXPECT_EQ(ReadBytes(Archived()), request);
        EXPECT_EQ(InboxFiles(), QStringList());
        EXPECT_EQ(window->Edit1->text(), "230");
        events.clear();
    }
}

TEST_F(DutyInboxTest, AReservationAKilledStationLeftBesideAnotherReportIsCleared) {
    // Another request's report has the name; a station killed after it created the reservation,
    // before it saw the name was taken, left it behind.
    ASSERT_TRUE(QDir().mkpath(settings.outputDir));
    WriteBytes(Report("txt"), "another request's report");
    WriteBytes(Report("bmp"), "its picture");
    Drop("[Parameters]\nEdit1=230\n");
    {
        // The claim is taken and dropped at once, so the request carries a claim as a killed
        // station's would.
        std::optional<ClaimedRequest> claim = ClaimRequest(Request(), fake.fixedNow);
        WriteBytes(Report("txt.part"), QByteArray());
    }
    auto inbox = NewInbox();
    LookAndSettle(*inbox);
    // The leftover empty reservation is gone, and the request is answered under _2 because the
    // base name belongs to another report.
    EXPECT_EQ(ReportFiles(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt",
                                          "BottleReport_20250302_140309_2.bmp", "BottleReport_20250302_140309_2.txt"}));
    // The other request's report is left untouched.
    EXPECT_EQ(ReadBytes(Report("txt")), "another request's report");
    EXPECT_EQ(InboxFiles(), QStringList());
}

TEST_F(DutyInboxTest, TwoStationsWithOneReportFolderNeverShareAReportName) {
    // A second station with an inbox of its own answers a request while the first one calculates.
    DutySettings second = settings;
    second.inputDir = dir.filePath("inbox2");
    ASSERT_TRUE(QDir().mkpath(second.inputDir));
    WriteBytes(second.inputDir + "/bottle-request.ini", "[Parameters]\nEdit1=240\n");
    TFBottle otherWindow(TFBottle::Options{false, false, false});
    DutyInbox other(
        [&](const QString& path, const QByteArray& request) { return AnswerOnWindow(&otherWindow, path, request); },
        [](const DutyEvent&) {});
    DutyInbox first(
        [&](const QString& path, const QByteArray& request) {
            // This runs inside the first station's calculation, so the second station's whole
            // answer falls between the first station's claim and its report.
            other.Answer(second.inputDir + "/bottle-request.ini", second, fake.fixedNow);
            return AnswerOnWindow(window.get(), path, request);
        },
        [](const DutyEvent&) {});
    Drop("[Parameters]\nEdit1=230\n");
    ASSERT_EQ(first.Answer(Request(), settings, fake.fixedNow).result, DutyOutcome::Result::Done);
    EXPECT_EQ(ReportFiles(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt",
                                          "BottleReport_20250302_140309_2.bmp", "BottleReport_20250302_140309_2.txt"}));
    // The base name went to the nested station's request, whose source path names inbox2, and the
    // outer one took _2. The archived requests are kept apart by the same _2.
    EXPECT_TRUE(ReadBytes(Report("txt")).contains("inbox2"));
    EXPECT_FALSE(ReadBytes(settings.outputDir + "/BottleReport_20250302_140309_2.txt").contains("inbox2"));
    EXPECT_EQ(ArchiveFiles(),
              QStringList({"20250302_140309_2_bottle-request.ini", "20250302_140309_bottle-request.ini"}));
}

TEST_F(DutyInboxTest, ARequestThatCannotLeaveTheInboxIsAnsweredOnceAndToldOnce) {
    // The archive sits on a small scratch mount so it can be made read-only. The test is skipped
    // where mounting is not possible.
    test::ScratchMount archive(64);
    if (!archive.mounted()) GTEST_SKIP() << archive.why();
    settings.archiveDir = archive.path();
    // With the archive read-only, the report can be written but the request cannot be moved out of
    // the inbox.
    ASSERT_TRUE(archive.MakeReadOnly());
    Drop("[Parameters]\nEdit1=230\n");
    auto inbox = NewInbox();
    // Five looks, ten seconds apart, each report failure. Yet only one calculation runs, so the
    // report is not made again.
    for (int look = 0; look < 5; ++look) {
        EXPECT_TRUE(LookAndSettle(*inbox).failed);
        fake.tick += 10000;
    }
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(ReportFiles(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt"}));
    // The name is read back from the inbox rather than assumed, because the claimed request need
    // not keep the watched name.
    const QString reason = "Cannot move request file \"" + settings.inputDir + "/" + InboxFiles().value(0) +
                           "\" to \"" + settings.archiveDir +
                           "/20250302_140309_bottle-request.ini\": Read-only file system";
    // Only one trouble event for the five looks.
    EXPECT_EQ(Told(Kind::Trouble), QStringList{"report written, but the request stays in the input folder: " + reason});

    // Once the archive can be written, the request leaves without a second report.
    ASSERT_TRUE(archive.MakeWritable());
    // Once the archive can be written, the next look moves the request out without calculating it
    // again.
    EXPECT_FALSE(LookAndSettle(*inbox).failed);
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(InboxFiles(), QStringList());
    EXPECT_EQ(QDir(archive.path()).entryList(QDir::Files), QStringList{"20250302_140309_bottle-request.ini"});
    EXPECT_EQ(ReportFiles().size(), 2);
}

TEST_F(DutyInboxTest, AnInboxThatCannotBeWrittenIsToldOnceAndNothingIsAnswered) {
    test::ScratchMount inboxDisk(64);
    if (!inboxDisk.mounted()) GTEST_SKIP() << inboxDisk.why();
    settings.inputDir = inboxDisk.path();
    Drop("[Parameters]\nEdit1=230\n");
    // The inbox is made read-only after the request is in it, so the request can be read but not
    // claimed.
    ASSERT_TRUE(inboxDisk.MakeReadOnly());
    auto inbox = NewInbox();
    for (int look = 0; look < 4; ++look) EXPECT_TRUE(LookAndSettle(*inbox).failed);
    EXPECT_EQ(calculations, 0);
    EXPECT_EQ(Told(Kind::Trouble),
              QStringList{"Cannot claim request file \"" + Request() + "\": Read-only file system"});
    // Nothing past the claim ran: no report folder was created and the request kept its bytes.
    EXPECT_FALSE(QDir(settings.outputDir).exists());
    EXPECT_EQ(ReadBytes(Request()), "[Parameters]\nEdit1=230\n");
}

TEST_F(DutyInboxTest, AFullReportFolderKeepsTheRequestAndLeavesNoFileBehind) {
    test::ScratchMount reports(64);
    if (!reports.mounted()) GTEST_SKIP() << reports.why();
    settings.outputDir = reports.path();
    // Room for the reservation and part of the picture, not for the whole report.
    ASSERT_TRUE(reports.FillLeaving(2 * 4096));
    const QByteArray request = "[Parameters]\nEdit1=230\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, DutyOutcome::Result::Failed);
    EXPECT_TRUE(outcome.error.endsWith(": No space left on device")) << outcome.error.toStdString();
    // Only the filler file remains. The reservation and the partial picture were removed, and
    // hidden files are listed so a leftover dot-file would fail this.
    EXPECT_EQ(QDir(reports.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    EXPECT_EQ(ReadBytes(Request()), request);
}

TEST_F(DutyInboxTest, WhatIsNoRequestAtTheWatchedNameIsToldOnceAndLeftAlone) {
    const QString outside = dir.filePath("outside.ini");
    WriteBytes(outside, "[Parameters]\nEdit1=230\n");
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"folder", [&] { return QDir().mkpath(Request()); }},
        {"pipe", [&] { return ::mkfifo(QFile::encodeName(Request()), 0666) == 0; }},
        {"dangling link", [&] { return QFile::link(dir.filePath("nowhere.ini"), Request()); }},
        {"link to a file outside the inbox", [&] { return QFile::link(outside, Request()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals are needed, because the previous case may have left a folder or a file or
        // link at the name.
        QDir(Request()).removeRecursively();
        QFile::remove(Request());
        ASSERT_TRUE(c.make());
        auto inbox = NewInbox();
        // Each of three looks fails, and the trouble is told only once.
        for (int look = 0; look < 3; ++look) EXPECT_TRUE(LookAndSettle(*inbox).failed);
        EXPECT_EQ(Told(Kind::Trouble), QStringList{"\"" + Request() + "\" is not a regular file; it is not read."});
        EXPECT_EQ(calculations, 0);
        // The object is left in place, including a dangling link.
        EXPECT_TRUE(PathExists(Request()));
        events.clear();
    }
    // The file a link pointed to is neither read away nor moved.
    EXPECT_EQ(ReadBytes(outside), "[Parameters]\nEdit1=230\n");
}

TEST_F(DutyInboxTest, ARequestOverOneMebibyteIsToldOnceAndKept) {
    // The header adds 13 bytes, so the request is 13 bytes over kMaxRequestBytes.
    const QByteArray request = "[Parameters]\n" + QByteArray(kMaxRequestBytes, ';');
    Drop(request);
    auto inbox = NewInbox();
    for (int look = 0; look < 3; ++look) EXPECT_TRUE(LookAndSettle(*inbox).failed);
    EXPECT_EQ(Told(Kind::Trouble), QStringList{RequestTooLargeText(Request(), request.size())});
    EXPECT_EQ(calculations, 0);
    // The oversized request is kept whole in the inbox.
    EXPECT_EQ(ReadBytes(Request()).size(), request.size());
}

TEST_F(DutyInboxTest, ARequestFileNameWithAPathIsRefused) {
    const QString outside = dir.filePath("outside/x.ini");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("outside")));
    WriteBytes(outside, "[Parameters]\nEdit1=230\n");
    auto inbox = NewInbox();
    // A relative path, a bare parent-folder name and an empty name are each refused before the
    // inbox is looked at.
    for (const QString& name : {QStringLiteral("../outside/x.ini"), QStringLiteral(".."), QString()}) {
        SCOPED_TRACE(name.toStdString());
        settings.fileName = name;
        EXPECT_TRUE(LookAndSettle(*inbox).failed);
        EXPECT_EQ(Told(Kind::Trouble), QStringList{DutyFileNameProblem(name)});
        events.clear();
    }
    EXPECT_EQ(DutyFileNameProblem("../outside/x.ini"),
              "Имя файла заявки должно быть именем файла во входной папке, без пути: «../outside/x.ini»");
    // A plain file name yields no problem text, which is how an acceptable name is told apart.
    EXPECT_EQ(DutyFileNameProblem("bottle-request.ini"), QString());
    EXPECT_EQ(calculations, 0);
    EXPECT_EQ(ReadBytes(outside), "[Parameters]\nEdit1=230\n");
    // Nothing was archived, so the archive folder was never created.
    EXPECT_FALSE(QDir(settings.archiveDir).exists());
}

}  // namespace
