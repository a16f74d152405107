// Requests and folders that go wrong: duty mode reports the error, never crashes, never loses a
// request and never leaves half a report.
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStringEncoder>

#include "platform/TextDecoding.h"
#include "reports/DutyFixture.h"
#include "platform/RequestFile.h"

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

// The bytes of text in UTF-16 with its byte-order mark, as Windows Notepad saves "Unicode".
QByteArray Utf16WithMark(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

TEST_F(DutyFaultsTest, CyrillicValuesAreReadInEveryEncodingAWindowsUserSaves) {
    const QString value = QStringLiteral("двести");
    const QString text = "[Parameters]\r\nEdit1=" + value + "\r\n";
    const struct {
        const char* encoding;
        QByteArray request;
    } cases[] = {
        {"UTF-8", "[Parameters]\nEdit1=" + value.toUtf8() + "\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBF[Parameters]\nEdit1=" + value.toUtf8() + "\n"},
        {"Windows-1251", QByteArray("[Parameters]\nEdit1=\xE4\xE2\xE5\xF1\xF2\xE8\n")},
        {"UTF-16 little endian", Utf16WithMark(QStringConverter::Utf16LE, text)},
        {"UTF-16 big endian", Utf16WithMark(QStringConverter::Utf16BE, text)},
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

TEST_F(DutyFaultsTest, ARequestOverOneMebibyteIsRefusedUnreadAndKept) {
    QByteArray request = "[Parameters]\r\nEdit1=230\r\n";
    const QByteArray padding = "; padding\r\n";
    while (request.size() + padding.size() <= kMaxRequestBytes) request += padding;
    request += QByteArray(kMaxRequestBytes - request.size(), ';');
    ASSERT_EQ(request.size(), kMaxRequestBytes);
    Drop(request);
    ASSERT_EQ(Process().result, Result::Done);  // exactly 1 MiB is a request
    EXPECT_EQ(window->Edit1->text(), "230");

    QFile::remove(Archived());
    fake.fixedNow = fake.fixedNow.addSecs(1);
    Drop(request + "\n");
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_EQ(outcome.error, RequestTooLargeText(Request(), kMaxRequestBytes + 1));
    EXPECT_EQ(ReadBytes(Request()).size(), kMaxRequestBytes + 1);
    EXPECT_EQ(ReportFiles().filter(".txt"), QStringList{"BottleReport_20250302_140309.txt"});
}

TEST_F(DutyFaultsTest, AnOutputFolderThatCannotBeCreatedStopsBeforeAnythingIsWritten) {
    settings.outputDir = PathUnderAFile("reports");
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_EQ(outcome.error, "Cannot create folder \"" + settings.outputDir + "\": Not a directory");
    ExpectRequestKept(request);
}

TEST_F(DutyFaultsTest, AReportThatCannotBeWrittenLeavesNoHalfFileAndKeepsTheRequest) {
    // A folder stands where the picture is written before it is renamed into place.
    ASSERT_TRUE(QDir().mkpath(Report("bmp.part")));
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_EQ(outcome.error, "Cannot write file \"" + Report("bmp.part") + "\": Is a directory");
    ExpectRequestKept(request);
    EXPECT_EQ(ReportFiles(), QStringList());  // no temporary file left behind
}

TEST_F(DutyFaultsTest, AnAnsweredRequestThatCannotBeArchivedStaysClaimed) {
    settings.archiveDir = PathUnderAFile("archive");
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_TRUE(outcome.leftInInbox);
    EXPECT_EQ(outcome.leftReason, "Cannot create folder \"" + settings.archiveDir + "\": Not a directory");
    // Claimed, not back under its name: nobody answers it a second time.
    const QStringList inbox = QDir(settings.inputDir).entryList(QDir::Files);
    ASSERT_EQ(inbox.size(), 1);
    EXPECT_TRUE(inbox[0].startsWith("bottle-request.ini.20250302_140309-") && inbox[0].endsWith("-1.claimed"))
        << inbox[0].toStdString();
    EXPECT_EQ(ReadBytes(settings.inputDir + "/" + inbox[0]), request);
    EXPECT_TRUE(QFile::exists(Report("txt")));
}

TEST_F(DutyFaultsTest, AnArchivedRequestOfTheSameNameIsNeverReplaced) {
    // Two requests in the same second under the same name: the second one is archived with a number.
    ASSERT_TRUE(QDir().mkpath(settings.archiveDir));
    WriteBytes(Archived(), "[Parameters]\nEdit1=210\n");
    const QByteArray request = "[Parameters]\nEdit1=220\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_FALSE(outcome.leftInInbox);
    EXPECT_EQ(ReadBytes(Archived()), "[Parameters]\nEdit1=210\n");
    EXPECT_EQ(ReadBytes(settings.archiveDir + "/20250302_140309_2_bottle-request.ini"), request);
    EXPECT_FALSE(QFile::exists(Request()));
    // Its report has a number of its own too.
    EXPECT_EQ(outcome.reportBase, settings.outputDir + "/BottleReport_20250302_140309");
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

TEST_F(DutyFaultsTest, ANewRequestWrittenDuringTheProcessingWaitsInTheInbox) {
    InterruptingServices services;  // in force over the fixture's services
    services.fixedNow = fake.fixedNow;
    const QByteArray second = "[Parameters]\nEdit1=240\n";
    services.duringMessage = [&] { WriteBytes(Request(), second); };
    // A capacity above the bottle's volume makes the calculation show a message on the way.
    Drop("[Parameters]\nEdit26=0.9\n");
    const DutyOutcome outcome = Process();
    ASSERT_EQ(outcome.result, Result::Done) << outcome.error.toStdString();
    ASSERT_FALSE(services.messages.empty());
    // The request answered was claimed under another name: it is archived, the new one waits.
    EXPECT_FALSE(outcome.leftInInbox);
    EXPECT_EQ(ReadBytes(Request()), second);
    EXPECT_EQ(ReadBytes(Archived()), "[Parameters]\nEdit26=0.9\n");
}

}  // namespace
