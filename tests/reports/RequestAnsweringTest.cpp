// Answering a claimed request, as every station does: a request whose writer went on writing is
// answered from what it finally holds, and a move into an archive on another file system that a
// kill interrupted is finished, never made twice and never answered again.
#include <gtest/gtest.h>
#include <errno.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/FileOperations.h"
#include "reports/RequestAnswering.h"
#include "reports/RequestClaim.h"

using namespace rz;

namespace {

const QDateTime kMarch2(QDate(2025, 3, 2), QTime(14, 3, 9));

class RequestAnsweringTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(Inbox()));
        place.outputDir = dir.filePath("reports");
        place.archiveDir = dir.filePath("archive");
        place.reportNames = [](const ClaimedRequest&) {
            return ReportNames([](int number) { return QStringLiteral("report_%1").arg(number); });
        };
    }
    void TearDown() override { SetFileOperationHook({}); }

    QString Inbox() const { return dir.filePath("inbox"); }
    QString Request() const { return Inbox() + "/r.ini"; }
    static void Write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
        QFile file(path);
        ASSERT_TRUE(file.open(mode)) << path.toStdString();
        file.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    static QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // The claimed file in the inbox.
    QString Claimed() const { return Inbox() + "/" + Files(Inbox()).filter(".claimed").value(0); }

    // A calculation whose report is the request itself, counting its calls.
    DutyCalculation Echo() {
        return [this](const QString&, const QByteArray& request) {
            answered << request;
            return DutyAnswer{true, {}, "report of " + request, {}};
        };
    }

    QTemporaryDir dir;
    AnswerPlace place;
    QList<QByteArray> answered;
};

TEST_F(RequestAnsweringTest, ARequestThatChangedAfterItWasReadIsAnsweredFromWhatItFinallyHolds) {
    const QByteArray part = "[Parameters]\nEdit1=2", rest = "60\n";
    const struct {
        const char* when;
        bool duringTheCalculation;  // otherwise once the report is written, before the request leaves
    } cases[] = {{"while it was calculated", true}, {"after its report was written", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        answered.clear();
        QDir(place.outputDir).removeRecursively();
        Write(Request(), part);
        std::optional<ClaimedRequest> claim = ClaimRequest(Request(), kMarch2);
        ASSERT_TRUE(claim);
        // The writer pauses, then goes on writing into the file it holds open.
        bool written = false;
        const auto goOn = [&] {
            if (!written) Write(claim->path(), rest, QIODevice::Append);
            written = true;
        };
        DutyCalculation calculate = Echo();
        if (c.duringTheCalculation) {
            calculate = [&, echo = Echo()](const QString& path, const QByteArray& request) {
                const DutyAnswer answer = echo(path, request);
                goOn();
                return answer;
            };
        } else {
            SetFileOperationHook([&](const FileOperationCall& call) {
                if (qstrcmp(call.operation, "rename") == 0 && call.path.endsWith(".txt.part")) goOn();
                return 0;
            });
        }
        const DutyOutcome outcome = AnswerClaim(*claim, place, calculate, kMarch2);
        SetFileOperationHook({});
        EXPECT_EQ(outcome.result, DutyOutcome::Result::Done) << outcome.error.toStdString();
        EXPECT_EQ(answered, (QList<QByteArray>{part, part + rest}));
        EXPECT_EQ(Files(place.outputDir), QStringList{"report_1.txt"});
        EXPECT_EQ(Read(place.outputDir + "/report_1.txt"), "report of " + part + rest);
        EXPECT_TRUE(Files(Inbox()).isEmpty());
    }
}

TEST_F(RequestAnsweringTest, ARequestThatKeepsChangingWaitsInTheInboxWithoutAReport) {
    Write(Request(), "[Parameters]\n");
    std::optional<ClaimedRequest> claim = ClaimRequest(Request(), kMarch2);
    const DutyCalculation echo = Echo();
    const DutyCalculation restless = [&](const QString& path, const QByteArray& request) {
        Write(claim->path(), "Edit1=200\n", QIODevice::Append);
        return echo(path, request);
    };
    const DutyOutcome outcome = AnswerClaim(*claim, place, restless, kMarch2);
    EXPECT_EQ(outcome.result, DutyOutcome::Result::Failed);
    EXPECT_TRUE(outcome.error.contains("kept changing while it was answered")) << outcome.error.toStdString();
    EXPECT_EQ(Files(Inbox()), QStringList{"r.ini"});
    EXPECT_TRUE(Files(place.outputDir).isEmpty());
}

TEST_F(RequestAnsweringTest, AMoveAcrossFileSystemsThatAKillStoppedIsFinishedNotRepeated) {
    // The archive lies on another file system: a rename into it fails as across file systems.
    const QString archive = place.archiveDir;
    const auto acrossFileSystems = [archive](const FileOperationCall& call) {
        const bool intoArchive = call.target.startsWith(archive + "/") && !call.path.startsWith(archive + "/");
        return qstrcmp(call.operation, "rename") == 0 && intoArchive ? EXDEV : 0;
    };
    Write(Request(), "[Parameters]\nEdit1=220\n");
    // Killed once the copy is in the archive, before the claim leaves the inbox.
    EXPECT_EXIT(
        {
            SetFileOperationHook([&](const FileOperationCall& call) {
                if (qstrcmp(call.operation, "unlink") == 0 && call.path.endsWith(".claimed")) ::raise(SIGKILL);
                return acrossFileSystems(call);
            });
            std::optional<ClaimedRequest> claim = ClaimRequest(Request(), kMarch2);
            AnswerClaim(*claim, place, Echo(), kMarch2);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Files(archive), QStringList{"20250302_140309_r.ini"});
    EXPECT_EQ(Files(place.outputDir), QStringList{"report_1.txt"});

    // The next station, a minute later: the move is finished; nothing is answered again.
    SetFileOperationHook(acrossFileSystems);
    std::vector<ClaimedRequest> recovered = RecoverClaims(Inbox(), QString());
    ASSERT_EQ(recovered.size(), 1u);
    const DutyOutcome outcome = AnswerClaim(recovered[0], place, Echo(), kMarch2.addSecs(60));
    EXPECT_EQ(outcome.result, DutyOutcome::Result::Done);
    EXPECT_FALSE(outcome.leftInInbox) << outcome.leftReason.toStdString();
    EXPECT_EQ(outcome.reportBase, place.outputDir + "/report_1");
    EXPECT_TRUE(answered.isEmpty());
    EXPECT_EQ(Files(archive), QStringList{"20250302_140309_r.ini"});
    EXPECT_EQ(Read(archive + "/20250302_140309_r.ini"), "[Parameters]\nEdit1=220\n");
    EXPECT_EQ(Files(place.outputDir), QStringList{"report_1.txt"});
    EXPECT_TRUE(QDir(Inbox()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(archive).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

TEST_F(RequestAnsweringTest, EveryFileIsOnTheDiskBeforeTheAnswerIsDone) {
    Write(Request(), "[Parameters]\n");
    QStringList calls;
    SetFileOperationHook([&](const FileOperationCall& call) {
        const QString name = QFileInfo(call.target.isEmpty() ? call.path : call.target).fileName();
        calls << QString::fromLatin1(call.operation) + ' ' + name;
        return 0;
    });
    std::optional<ClaimedRequest> claim = ClaimRequest(Request(), kMarch2);
    const DutyOutcome outcome = AnswerClaim(*claim, place, Echo(), kMarch2);
    SetFileOperationHook({});
    ASSERT_EQ(outcome.result, DutyOutcome::Result::Done);
    // Each step is on the disk before the next one builds on it: the claim before the answer, the
    // report's text before its name, the report before the request leaves, the archive at the end.
    const auto at = [&](const QString& call) {
        const qsizetype index = calls.indexOf(call);
        EXPECT_GE(index, 0) << call.toStdString() << " not in " << calls.join(", ").toStdString();
        return index;
    };
    const QString claimed = "r.ini." + claim->stamp() + "-" + claim->id();
    EXPECT_LT(at("rename " + claimed + ".claimed"), at("fsync inbox"));
    EXPECT_LT(at("fsync report_1.txt.part"), at("rename report_1.txt"));
    EXPECT_LT(at("rename report_1.txt"), at("fsync reports"));
    EXPECT_LT(at("fsync reports"), at("rename 20250302_140309_r.ini"));
    EXPECT_EQ(calls.mid(at("rename 20250302_140309_r.ini")),
              (QStringList{"rename 20250302_140309_r.ini", "fsync archive", "fsync inbox"}));
}

}  // namespace
