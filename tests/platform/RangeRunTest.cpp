// The range run: every design's row equals what the batch command prints for that design alone,
// rows come in input order whatever the threads, and a design that fails says why while the others
// go on.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "bottle/DesignResults.h"
#include "bottle/FullCalculation.h"
#include "platform/CsvTable.h"
#include "requests/RangeRun.h"
#include "requests/RequestRunner.h"
#include "support/RandomDesigns.h"

using namespace rz;

namespace {

// The design's request file: its non-empty cells in column order, as the range run enters them.
QString WriteRequest(const QTemporaryDir& folder, const RangeTable& table, const QStringList& row) {
    QByteArray text = "[Parameters]\r\n";
    for (qsizetype c = 0; c < table.columns.size(); ++c)
        if (c < row.size() && !row[c].isEmpty())
            text += (table.columns[c] + QLatin1Char('=') + row[c]).toUtf8() + "\r\n";
    const QString path = folder.filePath(QStringLiteral("request.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Each design of the table run alone as `rurozorer-batch [--search] REQUEST.ini` runs it, against
// its row of the range run.
void ExpectRowsEqualSingleRuns(const RangeTable& table, bool search) {
    const std::vector<QStringList> rows = RunRange(table, search, 2);
    const QStringList header = RangeHeader(table.columns, search);
    const qsizetype errorColumn = header.indexOf("error");
    QTemporaryDir folder;
    int failed = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        RequestRun run;
        run.requestFile = WriteRequest(folder, table, table.rows[i]);
        run.search = search;
        const RequestOutcome single = RunRequest(run);
        std::map<QString, QString> printed(single.controls.begin(), single.controls.end());
        const QStringList& row = rows[i];
        const bool stopped = !row[errorColumn].isEmpty();
        failed += stopped;
        if (single.error.isEmpty())
            EXPECT_TRUE(!stopped || single.messages.contains(row[errorColumn])) << "design " << i;
        else
            EXPECT_EQ(row[errorColumn], single.error) << "design " << i;
        for (qsizetype c = table.columns.size(); c < errorColumn; ++c) {
            // A stopped design leaves the results it never reached empty; the window keeps its
            // captions there.
            if (stopped && row[c].isEmpty()) continue;
            EXPECT_EQ(row[c], printed.at(header[c])) << "design " << i << " " << header[c].toStdString();
        }
    }
    EXPECT_GT(failed, 0);  // the table has designs that stop
}

}  // namespace

TEST(RangeRunTest, EveryFullCalculationEqualsTheSingleDesignRun) {
    ExpectRowsEqualSingleRuns(test::RandomDesigns(300, 7), false);
}

TEST(RangeRunTest, EverySearchEqualsTheSingleDesignRun) { ExpectRowsEqualSingleRuns(test::RandomDesigns(40, 8), true); }

TEST(RangeRunTest, ADesignWhoseDrawingFaultsStopsWhereTheWindowStops) {
    // Measures of 1e300 mm: drawing the bottle overflows before the calculation's own arithmetic
    // fails, and the window stops there.
    RangeTable table;
    table.columns = QStringList{"Edit31", "Edit34", "RadioGroup3", "CheckBox13", "RadioGroup4", "RadioGroup5"};
    table.rows = {{"", "1e300", "0"}, {"1e300", "", "0"}, {"", "1e300", "0", "1", "2", "3"}};
    ExpectRowsEqualSingleRuns(table, false);
}

TEST(RangeRunTest, ThreadsGiveTheRowsOfOneThreadInInputOrder) {
    const RangeTable table = test::RandomDesigns(400, 9);
    const std::vector<QStringList> one = RunRange(table, false, 1);
    EXPECT_EQ(RunRange(table, false, 3), one);
    ASSERT_EQ(one.size(), table.rows.size());
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].mid(0, table.columns.size()), table.rows[i]) << i;
}

TEST(RangeRunTest, AFailingDesignSaysWhyAndTheOthersGoOn) {
    RangeTable table;
    table.columns = QStringList{"Edit1", "CheckBox5", "Edit36", "Edit26"};
    table.rows = {{"200"}, {"abc"}, {"200", "1", "0.5"}, {"200", "", "", "5"}, {"", "", "", ""}};
    const std::vector<QStringList> rows = RunRange(table, false, 2);
    const QStringList header = RangeHeader(table.columns, false);
    const qsizetype error = header.indexOf("error"), messages = header.indexOf("messages"),
                    total = header.indexOf("Label68");
    const QString defaults = FullCalculation(DesignParameters{}).ShownText("Label68");
    EXPECT_EQ(rows[0][total], defaults);
    EXPECT_EQ(rows[1][error], "'abc' is not a valid floating point value");
    EXPECT_EQ(rows[1][total], "");
    EXPECT_EQ(rows[2][error], LatticeBelowWorkMessage);
    EXPECT_EQ(rows[2][messages], "");
    EXPECT_EQ(rows[3][error], "");
    EXPECT_EQ(rows[3][messages], NominalTooLargeMessage);
    EXPECT_EQ(rows[4][total], defaults);  // empty cells keep the defaults
    EXPECT_EQ(rows[4][error], "");
}

TEST(RangeRunTest, TablesAreReadAndWrittenAsASpreadsheetKeepsThem) {
    const RangeTable table = ParseRangeTable("\xEF\xBB\xBF Edit1 ;Edit26\r\n200;\"0,5\"\n\n210;\"a;\"\"b\"\"\"\r\n");
    EXPECT_EQ(table.columns, (QStringList{"Edit1", "Edit26"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (QStringList{"200", "0,5"}));
    EXPECT_EQ(table.rows[1], (QStringList{"210", "a;\"b\""}));
    EXPECT_EQ(ParseRangeTable("Edit1,Edit26\n200,0.5\n").rows.front(), (QStringList{"200", "0.5"}));
    EXPECT_THROW(ParseRangeTable(""), AppError);
    EXPECT_EQ(UnknownRangeColumns({"Edit1", "Label68", "edit30"}), QStringList{"Label68"});

    const QByteArray out = RangeOutput(table, false, RunRange(table, false, 1));
    EXPECT_TRUE(
        out.startsWith("\xEF\xBB\xBF"
                       "Edit1;Edit26;Label60;"));
    EXPECT_EQ(ParseCsv(out).size(), 3u);
    EXPECT_TRUE(out.contains("\"a;\"\"b\"\"\""));  // the cell comes back as it was given
}
