// rurozorer-batch --range and --compare as a user runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QJsonArray>
#include <QProcess>

#include "bottle/DesignFile.h"
#include "platform/CsvTable.h"
#include "support/FileBytes.h"
#include "tools/BatchProcess.h"

using namespace batch_test;

namespace {

// Reads a whole file as raw bytes through the shared test helper, so the byte-order mark,
// separators and line ends can be checked exactly as the batch command wrote them.
QByteArray ReadFile(const QString& path) { return rz::test::ReadFileBytes(path); }

}  // namespace

// A range run treats each data row of a semicolon-separated table as one design and writes one
// result row per input row, in input order even with two jobs. A row whose value cannot be parsed
// still gets its row, with the reason in the error column, and the run as a whole still exits 0.
TEST(BatchRangeTest, TheRangeRunWritesOneRowPerDesignInOrder) {
    QTemporaryDir dir;
    // The header names three columns, but Label5 is not an input and is only warned about. The
    // three data rows have two values each, and the middle row holds a non-number.
    WriteRequest(dir, "Edit1;Edit26;Label5\r\n200;0.25\r\nabc;0.25\r\n250;0.33\r\n", "designs.csv");
    // With --jobs 2, rows may be calculated side by side; the row checks below show the output
    // still follows the input order.
    const BatchResult r = Batch({"--range", "designs.csv", "--out", "results.csv", "--jobs", "2"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("column Label5 names no input"));
    EXPECT_FALSE(r.err.contains("designs,"));  // no progress line when stderr is no terminal
    const QByteArray out = ReadFile(dir.filePath("results.csv"));
    // The output starts with the UTF-8 byte-order mark, then repeats the input columns as given
    // (Label5 included), then the result columns, beginning with Label60.
    ASSERT_TRUE(
        out.startsWith("\xEF\xBB\xBF"
                       "Edit1;Edit26;Label5;Label60;"));
    const std::vector<QStringList> rows = rz::ParseCsv(out);
    // One header row plus one row for each of the three designs.
    ASSERT_EQ(rows.size(), 4u);
    // The error column is found by its name because its position depends on how many result
    // columns come before it.
    const qsizetype error = rows[0].indexOf("error");
    EXPECT_EQ(rows[1][0], "200");
    // The second data row is the one holding 'abc', so its error cell carries the parse message.
    EXPECT_EQ(rows[2][error], "'abc' is not a valid floating point value");
    EXPECT_EQ(rows[3][0], "250");
    // An empty error cell marks a design that was calculated without trouble.
    EXPECT_EQ(rows[3][error], "");
}

// Each misuse exits with 2 before any design is calculated: --out is missing, --jobs is not a
// number, or the table does not exist. In the last case the message names the missing file.
TEST(BatchRangeTest, ArgumentsOfTheRangeRunAreChecked) {
    QTemporaryDir dir;
    EXPECT_EQ(Batch({"--range", "designs.csv"}, dir.path()).exitCode, 2);
    EXPECT_EQ(Batch({"--range", "a.csv", "--out", "b.csv", "--jobs", "x"}, dir.path()).exitCode, 2);
    const BatchResult missing = Batch({"--range", "missing.csv", "--out", "b.csv"}, dir.path());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("missing.csv"));
}

TEST(BatchRangeTest, CompareFilesPrintsTheTableAndItsBestColumns) {
    QTemporaryDir dir;
    rz::DesignParameters tall;
    tall.height = "300";
    WriteRequest(dir, rz::DesignFileContent(rz::DesignParameters{}), "a.ini");
    WriteRequest(dir, rz::DesignFileContent(tall), "b.ini");
    // The second design differs from the first only by a height of 300, so the columns can be told
    // apart.
    const BatchResult json = Batch({"--compare", "a.ini", "b.ini", "--json"}, dir.path());
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject root = json.Json();
    // There is one column per compared file, in argument order, each named by its file name.
    ASSERT_EQ(root["columns"].toArray().size(), 2);
    EXPECT_EQ(root["columns"][0]["name"].toString(), "a.ini");
    // The height set on the second design shows up as its Edit1 control.
    EXPECT_EQ(root["columns"][1]["controls"]["Edit1"].toString(), "300");
    // The best member maps result names such as Label68 to the column that wins them.
    EXPECT_TRUE(root["best"].toObject().contains("Label68"));

    const BatchResult text = Batch({"--compare", "a.ini", "b.ini"}, dir.path());
    EXPECT_EQ(text.exitCode, 0);
    // The text table's header starts with an empty cell above the row names, then the file names,
    // then the best column, and ends with CRLF.
    EXPECT_TRUE(text.out.startsWith(";a.ini;b.ini;Лучший\r\n"));

    WriteRequest(dir, "no design", "c.ini");
    // A file that holds no design fails the whole comparison with exit code 2 and prints nothing
    // on standard output, so no partial table appears. The message starts with the offending
    // file's name.
    const BatchResult bad = Batch({"--compare", "a.ini", "c.ini"}, dir.path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("c.ini: Ошибка в файле bottle.ini"));
    EXPECT_TRUE(bad.out.isEmpty());
}

TEST(BatchRangeTest, CompareReadsOnlyRegularDesignFilesOfAtMostOneMebibyte) {
    QTemporaryDir dir;
    WriteRequest(dir, rz::DesignFileContent(rz::DesignParameters{}), "a.ini");
    // A design followed by a mebibyte of blank lines: the lines a design does not have.
    WriteRequest(dir, rz::DesignFileContent(rz::DesignParameters{}) + QByteArray(1024 * 1024, '\n'), "big.ini");
    // A named pipe: opening it for reading would block until some writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.ini")).constData(), 0600), 0);
    const struct {
        const char* file;
        const char* told;
    } cases[] = {
        {"pipe.ini", "is not a regular file; it is not read."},  // would wait for a writer for ever
        {"/dev/zero", "is not a regular file; it is not read."},  // would never end
        {"big.ini", "holds more than 1 MiB"},
        {".", "is not a regular file; it is not read."},
    };
    // SCOPED_TRACE puts the case's file name on any failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The valid a.ini comes first, so the refusal can only come from the second file.
        const BatchResult r = Batch({"--compare", "a.ini", c.file}, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.told)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

namespace {

// Cells of a workbook as a real reader sees them: one line per row, "type:value" cells separated
// by tabs (n a number, s a text, - empty). Empty when python3 with openpyxl is missing.
QString WorkbookCells(const QString& path) {
    // The script prints every row of the active sheet. Each cell gets a type prefix, so a figure
    // stored as text is told apart from a real number.
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import sys, openpyxl\n"
                                      "sheet = openpyxl.load_workbook(sys.argv[1], read_only=True).active\n"
                                      "for row in sheet.iter_rows(values_only=True):\n"
                                      "    cells = []\n"
                                      "    for v in row:\n"
                                      "        t = '-' if v is None else 'n' if isinstance(v, (int, float)) else 's'\n"
                                      "        cells.append(t + ':' + ('' if v is None else str(v)))\n"
                                      "    print('\\t'.join(cells))\n",
                                      path});
    // A missing interpreter, a missing openpyxl, an unreadable workbook or a run longer than 60 s
    // all give an empty string. The caller's line count then turns that into a failure.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) return QString();
    return QString::fromUtf8(python.readAllStandardOutput());
}

}  // namespace

// A table whose quoting breaks is refused before anything is written. The message names the row
// where the unclosed quote opens, and an existing results file keeps its bytes.
TEST(BatchRangeTest, ATableThatCannotBeReadIsRefusedWithItsRowAndTheOldResultsStay) {
    QTemporaryDir dir;
    WriteRequest(dir, "old results", "results.csv");
    // Counting the header as row 1, row 3 opens a quote that no later row closes.
    WriteRequest(dir, "Edit1;Edit26\r\n200;0.25\r\n210;\"0.25\r\n220;0.33\r\n", "designs.csv");
    const BatchResult r = Batch({"--range", "designs.csv", "--out", "results.csv"}, dir.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("designs.csv: row 3: a quote opened in this row is never closed")) << r.err.toStdString();
    EXPECT_EQ(ReadFile(dir.filePath("results.csv")), "old results");
    // With hidden files counted, only the two files the test wrote remain, so no temporary or
    // partial output is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(BatchRangeTest, AValueResetByALaterColumnIsWarnedOfOnce) {
    QTemporaryDir dir;
    // The first two data rows set Edit48 together with RadioGroup4 0. The third sets RadioGroup4
    // 1.
    WriteRequest(dir, "Edit48;RadioGroup4\r\n1.3;0\r\n1.2;0\r\n1.3;1\r\n", "designs.csv");
    const BatchResult r = Batch({"--range", "designs.csv", "--out", "results.csv"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Standard error carries the warning once, even though more than one row may trigger it.
    EXPECT_EQ(r.err.count("RadioGroup4 resets Edit48 of an earlier column"), 1) << r.err.toStdString();
    const std::vector<QStringList> rows = rz::ParseCsv(ReadFile(dir.filePath("results.csv")));
    const qsizetype error = rows[0].indexOf("error");
    // Each affected row still carries the notice in its own error cell; the row with RadioGroup4 1
    // carries none.
    EXPECT_EQ(rows[1][error], "RadioGroup4 resets Edit48 of an earlier column");
    EXPECT_EQ(rows[3][error], "");
    // The help text explains the reset rule, so users can learn about it before they run into it.
    EXPECT_TRUE(Batch({"--help"}, dir.path()).out.contains("a later column"));
}

TEST(BatchRangeTest, AWorkbookHoldsTypedNumbersWithTheirUnits) {
    QTemporaryDir dir;
    // One good row and one row that stops on 'abc'.
    WriteRequest(dir, "Edit1;Edit26\r\n200;0.25\r\nabc;0.25\r\n", "designs.csv");
    const BatchResult r = Batch({"--range", "designs.csv", "--out", "results.xlsx"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = WorkbookCells(dir.filePath("results.xlsx")).split('\n', Qt::SkipEmptyParts);
    // A header line plus the two data rows.
    ASSERT_EQ(lines.size(), 3) << "python3-openpyxl missing or the workbook unreadable";
    const QStringList header = lines[0].split('\t'), first = lines[1].split('\t'), stopped = lines[2].split('\t');
    // Finds a column by its header text, stored as a text cell with an "s:" prefix.
    // QStringList::value returns an empty string for index -1, so a missing header fails the
    // expectation instead of crashing.
    const auto cell = [&header](const QStringList& row, const QString& name) {
        const qsizetype column = header.indexOf("s:" + name);
        EXPECT_GE(column, 0) << name.toStdString();
        return row.value(column);
    };
    EXPECT_EQ(cell(first, "Edit1"), "n:200");
    // Result columns carry their unit in the header, and their cells are typed numbers rather than
    // text.
    EXPECT_TRUE(cell(first, "Label109 [кг.]").startsWith("n:"));
    EXPECT_TRUE(cell(first, "Label60 на 1 л [у.е.]").startsWith("n:"));
    EXPECT_TRUE(cell(first, "Label68 на 1 л [у.е.]").startsWith("n:"));
    EXPECT_FALSE(header.contains("s:Label109"));  // its text only repeated the figure
    // A row that stopped keeps its unparsed input as text next to its error.
    EXPECT_EQ(cell(stopped, "Edit1"), "s:abc");
    EXPECT_EQ(cell(stopped, "error"), "s:'abc' is not a valid floating point value");

    // The comparison's table too.
    WriteRequest(dir, rz::DesignFileContent(rz::DesignParameters{}), "a.ini");
    // --compare with --out writes a workbook too.
    ASSERT_EQ(Batch({"--compare", "a.ini", "--out", "compare.xlsx"}, dir.path()).exitCode, 0);
    const QString compared = WorkbookCells(dir.filePath("compare.xlsx"));
    // Row labels sit in the first column, with a typed number or text value in the cell beside
    // them.
    EXPECT_TRUE(compared.contains("s:Масса нетто на поддоне [кг.]\tn:")) << compared.toStdString();
    EXPECT_TRUE(compared.contains("s:Тип бутылки\ts:Фигура вращения")) << compared.toStdString();
}
