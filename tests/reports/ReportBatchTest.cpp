// The batch command writes a calculation report as the menu command does after its dialog: the
// report's own calculation, the file, no viewer; a failure exits with 1 and leaves the file alone.
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "reports/ReportFixture.h"
#include "tools/BatchProcess.h"

using namespace rz::test;
using namespace batch_test;

namespace {

// Runs the batch tool once per report kind with --json and checks the exit code, the page count (1
// for criterion, 2 for optimization) and that the JSON controls carry the request's Edit1 and a
// filled Label68.
TEST(ReportBatch, WritesEitherReportWithItsOwnCalculation) {
    QTemporaryDir dir;
    const QString request = WriteRequest(dir, "[Parameters]\nEdit1=240\nEdit24=52\nEdit25=62\n");
    struct Case {
        const char* kind;
        int pages;
    };
    for (const Case& c : {Case{"criterion", 1}, Case{"optimization", 2}}) {
        SCOPED_TRACE(c.kind);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(c.kind));
        const BatchResult run = Batch({"--json", "--report", c.kind, pdf, request}, dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(PdfPageCount(ReadFileBytes(pdf)), c.pages);
        const QJsonObject controls = QJsonDocument::fromJson(run.out.toUtf8()).object()["controls"].toObject();
        EXPECT_EQ(controls["Edit1"].toString(), "240");
        EXPECT_NE(controls["Label68"].toString(), "");
    }
    // Only the optimisation report ran the search.
    const BatchResult criterion = Batch({"--report", "criterion", dir.filePath("c.pdf"), request}, dir.path());
    // Without --json the tool prints name=value lines; Label58 is compared between the two kinds.
    const BatchResult optimization = Batch({"--report", "optimization", dir.filePath("o.pdf"), request}, dir.path());
    // Returns the text after 'name=' on the first matching line, or '<missing>', so a label absent
    // from both outputs compares equal and fails the check.
    const auto value = [](const QString& out, const QString& name) {
        for (const QString& line : out.split('\n'))
            if (line.startsWith(name + '=')) return line.mid(name.size() + 1);
        return QStringLiteral("<missing>");
    };
    EXPECT_NE(value(criterion.out, "Label58"), value(optimization.out, "Label58"));
}

// A design whose every full calculation shows one message: the report's click is the only one.
TEST(ReportBatch, TheCalculationRunsOnce) {
    QTemporaryDir dir;
    // Exactly one entry in the JSON messages array means the full calculation ran once for the
    // report.
    const QString request = WriteRequest(dir, "[Parameters]\nEdit26=0.5\n");
    const BatchResult run = Batch({"--json", "--report", "criterion", dir.filePath("r.pdf"), request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray messages = QJsonDocument::fromJson(run.out.toUtf8()).object()["messages"].toArray();
    EXPECT_EQ(messages.size(), 1) << run.out.toStdString();
}

TEST(ReportBatch, AFailureExitsWithOneAndLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    // Earlier content lets the test tell whether a failed run touched the file.
    WriteFileBytes(pdf, "previous report");

    const QString bad = WriteRequest(dir, "[Parameters]\nEdit1=abc\n");
    // Edit1=abc cannot be read as a number, so both kinds must exit with 1 and print the report
    // error prefix followed by the parse message.
    for (const char* kind : {"criterion", "optimization"}) {
        const BatchResult run = Batch({"--report", kind, pdf, bad}, dir.path());
        EXPECT_EQ(run.exitCode, 1) << kind;
        EXPECT_TRUE(run.err.contains("error: Не удалось создать PDF-отчёт: 'abc' is not a valid floating point value"))
            << run.err.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(pdf), QByteArray("previous report"));

    const QString good = WriteRequest(dir, "[Parameters]\nEdit1=240\n");
    // A path in a missing folder fails at file creation; the error must carry the report prefix
    // and the path, and no file may appear.
    const QString unwritable = dir.filePath("missing/report.pdf");
    const BatchResult run = Batch({"--report", "criterion", unwritable, good}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Не удалось создать PDF-отчёт: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(unwritable)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(ReportBatch, BadReportArgumentsExitWithTwo) {
    QTemporaryDir dir;
    const QString request = WriteRequest(dir, "[Parameters]\n");
    const QString pdf = dir.filePath("r.pdf");
    // An unknown kind, a --report without its file and request, and --search together with
    // --report are argument errors: exit code 2, some text on stderr and no output file.
    const QStringList cases[] = {
        {"--report", "summary", pdf, request},
        {"--report", "criterion"},
        {"--search", "--report", "optimization", pdf, request},
    };
    for (const QStringList& arguments : cases) {
        const BatchResult run = Batch(arguments, dir.path());
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
