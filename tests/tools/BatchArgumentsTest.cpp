// The batch command's arguments, parsed and run in this process: what it refuses before anything
// runs, what it takes, and the failures of its output files and of its standard output.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BatchArguments.h"
#include "BatchRun.h"
#include "support/ScratchMount.h"

using namespace rz;
using namespace rz::batch;

namespace {

// Parses into a throwaway BatchOptions and returns only the refusal text. An empty string means
// the arguments were accepted, which is how the later tests check success.
QString Refusal(const QStringList& arguments) {
    BatchOptions options;
    return ParseArguments(arguments, options);
}

// Each row pairs an argument list with the exact one-line refusal expected for it. The rows cover
// a missing request, unknown names, missing values, options given twice, and options that do not
// fit the chosen window or mode. They also cover thread limits and outputs that would overwrite
// the input or each other.
TEST(BatchArguments, WhatCannotBeDoneIsRefusedWithOneLine) {
    // The rows also pin down how values are taken. "--graph --json" is refused as lacking
    // FILE.png, so a following option is never swallowed as a value. "./x/../d.csv" is refused as
    // the input d.csv, so paths are compared after resolving "." and "..".
    const struct {
        QStringList arguments;
        const char* refusal;
    } cases[] = {
        {{}, "no request file given"},
        {{"--bogus", "r.ini"}, "unknown option --bogus; see --help"},
        {{"r.ini", "s.ini"}, "only one request file may be given: r.ini and s.ini"},
        {{"--graph"}, "--graph needs FILE.png"},
        {{"--graph", "--json", "r.ini"}, "--graph needs FILE.png"},
        {{"--png", "", "--window", "blank", "r.ini"}, "--png needs FILE.png"},
        {{"--report", "criterion", "--json", "r.ini"}, "--report needs FILE.pdf"},
        {{"--report", "summary", "x.pdf", "r.ini"}, "unknown report summary; the reports are criterion, optimization"},
        {{"--graph", "a.png", "--graph", "b.png", "r.ini"}, "--graph is given twice"},
        {{"--window", "palletizer", "--window", "blank", "r.ini"}, "--window is given twice"},
        {{"--search", "--search", "r.ini"}, "--search is given twice"},
        {{"--window", "nowhere", "r.ini"},
         "unknown window nowhere; the windows are blank, bottles, cases, lattice, palletizer, vehicle"},
        {{"--window", "palletizer", "--dxf", "x.dxf", "r.ini"},
         "--dxf does not fit --window palletizer; it fits --window blank"},
        {{"--window", "blank", "--pattern", "p.csv", "r.ini"},
         "--pattern does not fit --window blank; it fits --window palletizer"},
        {{"--window", "blank", "--best", "r.ini"}, "--best does not fit --window blank; it fits --window palletizer"},
        {{"--png", "p.png", "r.ini"}, "--png needs --window blank|bottles|cases|lattice|palletizer|vehicle"},
        {{"--best", "r.ini"}, "--best needs --window palletizer"},
        {{"--report", "optimization", "x.pdf", "--search", "r.ini"},
         "--report runs its own calculation; leave out --search"},
        {{"--once"}, "--once needs --duty"},
        {{"--duty", "r.ini"}, "--duty takes its requests from the input folder, not r.ini"},
        {{"--duty", "--search"}, "--search does not go with --duty"},
        {{"--duty", "--once", "--once"}, "--once is given twice"},
        {{"r.ini", ""}, "an empty argument"},
        {{"--range", "d.csv"}, "--range needs --out RESULTS.csv|RESULTS.xlsx"},
        {{"--range", "d.csv", "--out", "o.csv", "r.ini"}, "--range takes its designs from d.csv, not r.ini"},
        {{"--range", "d.csv", "--out", "o.csv", "--jobs", "0"}, "--jobs needs a number of threads, not 0"},
        {{"--range", "d.csv", "--out", "o.csv", "--json"}, "--json does not go with --range"},
        {{"--jobs", "2", "r.ini"}, "--jobs needs --range or --duty"},
        {{"--compare"}, "--compare needs design files"},
        {{"--compare", "--search", "a.ini", "b.ini"}, "--search does not go with --compare"},
        {{"--duty", "--range", "d.csv"}, "--range does not go with --duty"},
        {{"--spool", "r.ini"}, "--spool needs --duty"},
        {{"--duty", "--jobs", "2"}, "--jobs needs --spool with --duty"},
        {{"--range", "d.csv", "--out", "o.csv", "--jobs", "40000"}, "--jobs takes at most 256 threads, not 40000"},
        {{"--duty", "--spool", "--jobs", "100000"}, "--jobs takes at most 256 threads, not 100000"},
        {{"--graph", "r.ini", "r.ini"}, "--graph r.ini would replace the input r.ini; choose another file"},
        {{"--range", "d.csv", "--out", "./x/../d.csv"},
         "--out ./x/../d.csv would replace the input d.csv; choose another file"},
        {{"--window", "blank", "--png", "b.png", "--dxf", "b.dxf", "--dxf", "b.png", "r.ini"},
         "--dxf b.png names a file another option writes; choose another file"},
        {{"--json", "--", "a.ini", "b.ini"}, "only one request file may be given: a.ini and b.ini"},
    };
    // SCOPED_TRACE adds the joined arguments to any failure, so a failing row can be found among
    // the many in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The comparison is on exact text, so any rewording of a refusal message breaks this row.
        EXPECT_EQ(Refusal(c.arguments), c.refusal);
    }
}

// Options may come before or after the request file, and in any order. Each one must land in the
// BatchOptions field the run reads.
TEST(BatchArguments, EveryOptionStillPutsItsValueWhereTheRunTakesIt) {
    BatchOptions options;
    // "--pattern" given twice is accepted here, unlike "--graph" in the refusal table, because
    // each one adds an export. "--best" is stored as the window option "best", not as a flag of
    // its own.
    ASSERT_EQ(ParseArguments({"--json", "--window", "palletizer", "--png", "p.png", "--pattern", "a.json", "--pattern",
                              "b.csv", "--best", "--graph", "g.png", "--pdf", "s.pdf", "r.ini"},
                             options),
              "");
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.run.requestFile, "r.ini");
    EXPECT_EQ(options.run.window, "palletizer");
    EXPECT_EQ(options.run.pictureFile, "p.png");
    EXPECT_EQ(options.run.graphFile, "g.png");
    EXPECT_EQ(options.run.gostPdf, "s.pdf");
    EXPECT_EQ(options.run.windowOptions, QStringList{"best"});
    // Exports keep the order they were given in: with a.json then b.csv, b.csv sits at index 1.
    ASSERT_EQ(options.run.exports.size(), 2u);
    EXPECT_EQ(options.run.exports[1], std::make_pair(QString("pattern"), QString("b.csv")));

    BatchOptions report;
    // A request file named before the options is accepted as well.
    ASSERT_EQ(ParseArguments({"r.ini", "--report", "optimization", "o.pdf"}, report), "");
    EXPECT_EQ(report.run.reportKind, "optimization");
    EXPECT_EQ(report.run.reportFile, "o.pdf");
    // "--report" does not turn on search by itself; adding "--search" to it is refused in the
    // table above.
    EXPECT_FALSE(report.run.search);

    BatchOptions blank;
    // "--dxf" fits "--window blank", so here it is accepted alongside "--search" and stored as the
    // first export.
    ASSERT_EQ(ParseArguments({"--search", "--window", "blank", "--dxf", "b.dxf", "r.ini"}, blank), "");
    EXPECT_TRUE(blank.run.search);
    EXPECT_EQ(blank.run.exports[0], std::make_pair(QString("dxf"), QString("b.dxf")));

    BatchOptions duty;
    // "--once" may come before "--duty"; the "--once needs --duty" rule is checked on the whole
    // list, not on the order.
    ASSERT_EQ(ParseArguments({"--once", "--duty"}, duty), "");
    EXPECT_TRUE(duty.duty && duty.once);

    BatchOptions spool;
    // "--jobs" is accepted with "--duty" only because "--spool" is present; without it the table
    // expects a refusal.
    ASSERT_EQ(ParseArguments({"--duty", "--spool", "--jobs", "4", "--once"}, spool), "");
    EXPECT_TRUE(spool.duty && spool.spool && spool.once);
    EXPECT_EQ(spool.jobs, 4);

    BatchOptions range;
    // "--range" takes no request file, and its designs come from d.csv. "--search" still sets
    // run.search for each design.
    ASSERT_EQ(ParseArguments({"--out", "o.csv", "--search", "--jobs", "3", "--range", "d.csv"}, range), "");
    EXPECT_EQ(range.range, "d.csv");
    EXPECT_EQ(range.out, "o.csv");
    EXPECT_EQ(range.jobs, 3);
    EXPECT_TRUE(range.run.search);

    // "--" ends the options: what follows is a file, whatever it looks like.
    BatchOptions ended;
    ASSERT_EQ(ParseArguments({"--json", "--", "--help"}, ended), "");
    // The "--help" after "--" is a file name, so the usage is not asked for.
    EXPECT_FALSE(ended.help);
    EXPECT_TRUE(ended.json);
    EXPECT_EQ(ended.run.requestFile, "--help");

    BatchOptions compare;
    // "--compare" collects design files on both sides of it, keeping their order: a.ini, then
    // b.ini.
    ASSERT_EQ(ParseArguments({"a.ini", "--compare", "b.ini", "--json"}, compare), "");
    EXPECT_EQ(compare.compareFiles, (QStringList{"a.ini", "b.ini"}));
    EXPECT_TRUE(compare.json);
}

// "--help" wins even where "--graph" waits for a value: the parse returns no refusal and sets
// help.
TEST(BatchArguments, HelpAnywhereAsksForTheUsageWhichNamesEveryOption) {
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--graph", "--help"}}) {
        BatchOptions options;
        EXPECT_EQ(ParseArguments(arguments, options), "");
        EXPECT_TRUE(options.help);
    }
    // Every OptionTable row must appear in the usage indented by two spaces, so adding a row
    // without a usage line fails here.
    const QString usage = UsageText();
    for (const OptionRow& row : OptionTable()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_TRUE(usage.contains("  " + row.name)) << usage.toStdString();
        // A row that names a window names one the run can open.
        for (const QString& window : row.windows) EXPECT_TRUE(WindowNames().contains(window));
    }
    // RunBatch writes to whatever FILE* streams it is given, so temporary files capture its
    // output; a help run exits 0.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    BatchOptions help;
    help.help = true;
    EXPECT_EQ(RunBatch(help, out, err), 0);
    // Writing left the position at the end, so the stream is rewound before fgets reads the first
    // usage line (at most 63 characters).
    std::rewind(out);
    char first[64] = {};
    ASSERT_NE(std::fgets(first, sizeof first, out), nullptr);
    EXPECT_STREQ(first, "usage: rurozorer-batch [OPTION...] REQUEST.ini\n");
    std::fclose(out);
    std::fclose(err);
}

// Each test gets a fresh temporary folder for its request file, plus two temporary streams that
// RunBatch writes to in place of standard output and error.
class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        out = std::tmpfile();
        err = std::tmpfile();
    }
    // TearDown closes whatever out and err point at, including a stream a test swapped in.
    void TearDown() override {
        std::fclose(out);
        std::fclose(err);
    }
    // Each call overwrites the same request.ini. The QFile closes when the helper returns, so the
    // bytes are on disk before the run reads them.
    QString Request(const QByteArray& content) {
        const QString path = dir.filePath("request.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Expects the parse to accept the arguments, so these tests concern failures found while
    // running, not while parsing.
    int Run(const QStringList& arguments) {
        BatchOptions options;
        const QString refusal = ParseArguments(arguments, options);
        EXPECT_EQ(refusal, "");
        return RunBatch(options, out, err);
    }
    // Flushes pending writes, rewinds and reads to the end. Because it rewinds first, Read can be
    // called again in a failure message and returns the same text.
    static QString Read(std::FILE* file) {
        std::fflush(file);
        std::rewind(file);
        QByteArray bytes;
        char buffer[4096];
        // The loop stops when fread returns 0, at end of stream.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
        return QString::fromUtf8(bytes);
    }

    QTemporaryDir dir;
    std::FILE* out = nullptr;
    std::FILE* err = nullptr;
};

// The run is refused with exit 2 and a single line on err. Nothing is printed and no PDF is
// created, so the check comes before any calculation.
TEST_F(BatchRunTest, APdfWithoutItsSectionIsRefusedBeforeAnythingRuns) {
    const QString request = Request("[Parameters]\nEdit1=220\n");
    const QString pdf = dir.filePath("gost.pdf");
    EXPECT_EQ(Run({"--pdf", pdf, request}), 2);
    EXPECT_EQ(Read(err), "rurozorer-batch: --pdf needs a [Gost9142] section in " + request + "\n");
    EXPECT_EQ(Read(out), "");
    EXPECT_FALSE(QFile::exists(pdf));
}

// Uses a small scratch disk of size 64 and skips where one cannot be mounted.
TEST_F(BatchRunTest, AGraphThatCannotBeWrittenIsExitOneAndLeavesTheOldFile) {
    test::ScratchMount disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const QString graph = disk.filePath("graph.png");
    {
        QFile old(graph);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the graph of yesterday");
    }
    ASSERT_TRUE(disk.FillLeaving(0));
    const QString request = Request("[Parameters]\nEdit1=220\n");
    // Exit 1, not 2: the calculation itself ran and its results (Label58) were still printed, and
    // only the graph failed to be written.
    EXPECT_EQ(Run({"--search", "--graph", graph, request}), 1);
    EXPECT_TRUE(Read(err).contains("rurozorer-batch: Cannot write file \"" + graph + "\"")) << Read(err).toStdString();
    EXPECT_TRUE(Read(out).contains("Label58="));
    QFile old(graph);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the graph of yesterday");
    // Only the filler and the untouched graph.png remain, with hidden files included, so no
    // temporary or partial file is left beside the old graph.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "graph.png"}));
}

// Writing to /dev/full fails with "No space left on device", and the test is skipped where the
// device does not exist.
TEST_F(BatchRunTest, ResultsThatCannotBeWrittenAreExitOne) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    // The fixture's own out is closed before being replaced, so TearDown closes /dev/full instead.
    std::fclose(out);
    out = full;
    const QString request = Request("[Parameters]\nEdit1=220\n");
    EXPECT_EQ(Run({request}), 1);
    EXPECT_TRUE(Read(err).endsWith("rurozorer-batch: cannot write the output: No space left on device\n"))
        << Read(err).toStdString();
}

// A folder and a device are each refused with exit 2 and named as not regular files, without being
// read.
TEST_F(BatchRunTest, ARequestThatIsNoRegularFileIsNamedSoAndNotRead) {
    for (const QString& request : {dir.path(), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(request.toStdString());
        // Rewinding err makes the next run write over the earlier message. The check uses
        // startsWith, so any leftover tail of a longer earlier message does not matter.
        std::rewind(err);
        EXPECT_EQ(Run({request}), 2);
        EXPECT_TRUE(Read(err).startsWith("rurozorer-batch: \"" + request + "\" is not a regular file; it is not read."))
            << Read(err).toStdString();
    }
    std::rewind(err);
    // A missing file gets its own message, also with exit 2.
    EXPECT_EQ(Run({dir.filePath("missing.ini")}), 2);
    EXPECT_TRUE(Read(err).contains("request file not found")) << Read(err).toStdString();
}

}  // namespace
