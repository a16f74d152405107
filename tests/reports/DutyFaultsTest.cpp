// Requests and folders that go wrong: duty mode reports the error, never crashes, never loses a
// request and never leaves half a report.
#include <QLineEdit>
#include <QRandomGenerator>

#include "platform/TextDecoding.h"
#include "reports/DutyFixture.h"

using namespace rz;

namespace {

using Result = DutyOutcome::Result;

class DutyFaultsTest : public DutyFixture {
protected:
    // The request is still in the inbox, byte for byte, and nothing was archived.
    void ExpectRequestKept(const QByteArray& request) {
        EXPECT_EQ(ReadBytes(Request()), request);
        EXPECT_FALSE(QFile::exists(Archived()));
    }
};

TEST_F(DutyFaultsTest, AValueTheCalculationCannotParseStopsWithItsMessageAndKeepsTheRequest) {
    const QByteArray request = "[Parameters]\nEdit1=abc\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_EQ(outcome.error, "'abc' is not a valid floating point value");
    EXPECT_EQ(DutyErrorText(outcome.error), "Ошибка режима дежурства: 'abc' is not a valid floating point value");
    // The search's own error box is not shown: the error belongs to duty mode.
    EXPECT_TRUE(fake.messages.empty()) << fake.MessageTexts().join("; ").toStdString();
    ExpectRequestKept(request);
    EXPECT_TRUE(ReportFiles().isEmpty());
}

TEST_F(DutyFaultsTest, CyrillicValuesAreReadInUtf8AndInWindows1251) {
    const QString value = QStringLiteral("двести");
    const struct {
        const char* encoding;
        QByteArray request;
    } cases[] = {
        {"UTF-8", "[Parameters]\nEdit1=" + value.toUtf8() + "\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBF[Parameters]\nEdit1=" + value.toUtf8() + "\n"},
        {"Windows-1251", QByteArray("[Parameters]\nEdit1=\xE4\xE2\xE5\xF1\xF2\xE8\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        Drop(c.request);
        const DutyOutcome outcome = Process();
        EXPECT_EQ(outcome.result, Result::Failed);
        EXPECT_EQ(outcome.error, "'" + value + "' is not a valid floating point value");
        EXPECT_EQ(window->Edit1->text(), value);
        ExpectRequestKept(c.request);
    }
}

TEST_F(DutyFaultsTest, RequestsWithoutUsableParametersRunTheSearchOnTheWindowsInputs) {
    QByteArray binary(4096, '\0');
    QRandomGenerator random(42);
    for (char& byte : binary) byte = static_cast<char>(random.bounded(256));
    binary += "\n=\n[\n]\n\0\0";
    const struct {
        const char* name;
        QByteArray request;
    } cases[] = {
        {"empty file", QByteArray()},
        {"binary file", binary},
        {"no Parameters section", "[Other]\nEdit1=abc\n"},
        {"keys that name no control", "[Parameters]\nNoSuchControl=1\nButton6=1\nLabel58=9\n=5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Archived());
        Drop(c.request);
        const DutyOutcome outcome = Process();
        ASSERT_EQ(outcome.result, Result::Done) << outcome.error.toStdString();
        EXPECT_EQ(window->Edit1->text(), "200");  // the designed height, untouched
        EXPECT_FALSE(QFile::exists(Request()));
        EXPECT_EQ(ReadBytes(Archived()), c.request);
    }
}

TEST_F(DutyFaultsTest, TenMegabytesOfLinesAreProcessedAsAnyRequest) {
    QByteArray request = "[Parameters]\r\n";
    const QByteArray lines = "NoSuchControl=1\r\nEdit1=230\r\njunk without equals sign\r\n";
    request.reserve(10 * 1024 * 1024 + lines.size());
    while (request.size() < 10 * 1024 * 1024) request += lines;
    Drop(request);
    const DutyOutcome outcome = Process();
    ASSERT_EQ(outcome.result, Result::Done) << outcome.error.toStdString();
    EXPECT_EQ(window->Edit1->text(), "230");
    EXPECT_EQ(ReadBytes(Archived()).size(), request.size());
}

TEST_F(DutyFaultsTest, AnOutputFolderThatCannotBeCreatedStopsBeforeAnythingIsWritten) {
    settings.outputDir = PathUnderAFile("reports");
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_EQ(outcome.error, "Cannot create folder \"" + settings.outputDir + "\".");
    ExpectRequestKept(request);
}

TEST_F(DutyFaultsTest, AReportThatCannotBeWrittenLeavesNoHalfFileAndKeepsTheRequest) {
    // A folder stands where the text report would go.
    ASSERT_TRUE(QDir().mkpath(Report("txt")));
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_TRUE(outcome.error.startsWith("Cannot write file") || outcome.error.startsWith("Cannot create file"))
        << outcome.error.toStdString();
    ExpectRequestKept(request);
    EXPECT_EQ(ReportFiles(), QStringList());  // no temporary file left behind
}

TEST_F(DutyFaultsTest, AnArchiveFolderThatCannotBeCreatedLeavesTheRequestInTheInbox) {
    settings.archiveDir = PathUnderAFile("archive");
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_TRUE(outcome.leftInInbox);
    EXPECT_EQ(ReadBytes(Request()), request);
    EXPECT_TRUE(QFile::exists(Report("txt")));
}

TEST_F(DutyFaultsTest, AnArchivedRequestOfTheSameNameIsNeverReplaced) {
    // Two requests in the same second under the same name: the second one stays in the inbox.
    ASSERT_TRUE(QDir().mkpath(settings.archiveDir));
    WriteBytes(Archived(), "[Parameters]\nEdit1=210\n");
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_TRUE(outcome.leftInInbox);
    EXPECT_EQ(ReadBytes(Archived()), "[Parameters]\nEdit1=210\n");
    EXPECT_EQ(ReadBytes(Request()), request);

    // A second later the move succeeds.
    fake.fixedNow = fake.fixedNow.addSecs(1);
    EXPECT_EQ(Process().leftInInbox, false);
    EXPECT_EQ(ReadBytes(settings.archiveDir + "/20250302_140310_bottle-request.ini"), request);
}

TEST_F(DutyFaultsTest, ARequestGoneBeforeItWasReadIsNothingToDo) {
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Vanished);
    EXPECT_FALSE(QDir(settings.outputDir).exists());
    EXPECT_FALSE(QDir(settings.archiveDir).exists());
}

// Services whose message boxes run a piece of code while they are "open".
class InterruptingServices : public test::FakeServices {
public:
    std::function<void()> duringMessage;
    void ShowMessage(QWidget* parent, const QString& text, MessageKind kind) override {
        FakeServices::ShowMessage(parent, text, kind);
        if (duringMessage) duringMessage();
    }
};

TEST_F(DutyFaultsTest, ANewRequestWrittenDuringTheProcessingIsNotArchivedUnprocessed) {
    InterruptingServices services;  // in force over the fixture's services
    services.fixedNow = fake.fixedNow;
    const QByteArray second = "[Parameters]\nEdit1=240\n";
    services.duringMessage = [&] { WriteBytes(Request(), second); };
    // A capacity above the bottle's volume makes the calculation show a message on the way.
    Drop("[Parameters]\nEdit26=0.9\n");
    const DutyOutcome outcome = Process();
    ASSERT_EQ(outcome.result, Result::Done) << outcome.error.toStdString();
    ASSERT_FALSE(services.messages.empty());
    EXPECT_TRUE(outcome.leftInInbox);
    EXPECT_EQ(ReadBytes(Request()), second);
    EXPECT_FALSE(QFile::exists(Archived()));
}

}  // namespace
