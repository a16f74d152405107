// The range run: every design's row equals what the batch command prints for that design alone,
// rows come in input order whatever the threads, and a design that fails says why while the others
// go on.
#include <gtest/gtest.h>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <map>

#include "bottle/DesignResults.h"
#include "bottle/FullCalculation.h"
#include "platform/CsvTable.h"
#include "requests/RangeRun.h"
#include "requests/RangeStream.h"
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
            // A figure's column holds a number of the text before it.
            if (!printed.count(header[c])) continue;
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

namespace {

// The reader's refusal of a table, or empty.
QString Refusal(const QByteArray& bytes) {
    try {
        ParseCsv(bytes);
    } catch (const AppError& e) {
        return e.text();
    }
    return QString();
}

}  // namespace

TEST(RangeRunTest, TheStreamGivesTheRowsOfTheWholeTableWithABoundedWindow) {
    const RangeTable table = test::RandomDesigns(1500, 11);
    std::size_t read = 0, mostAhead = 0;
    std::vector<QStringList> streamed;
    const std::size_t designs = RunRangeStream(
        RangeDesigns(table.columns, false),
        [&](QStringList& row) {
            if (read == table.rows.size()) return false;
            row = table.rows[read++];
            return true;
        },
        [&](QStringList row) {
            mostAhead = std::max(mostAhead, read - streamed.size());
            streamed.push_back(std::move(row));
        },
        3);
    EXPECT_EQ(designs, table.rows.size());
    EXPECT_EQ(streamed, RunRange(table, false, 1));
    // Never more rows read ahead of the ones written than the window, whatever the table's length.
    EXPECT_LE(mostAhead, kRangeWindowRows);
}

TEST(RangeRunTest, TablesInUtf16AreReadAsInUtf8) {
    const QString text = QStringLiteral("Edit1;Edit26;Edit2\r\n200;0.5;\"двести;\"\r\n210;;x\r\n");
    const std::vector<QStringList> utf8 = ParseCsv(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    ASSERT_EQ(utf8.size(), 3u);
    EXPECT_EQ(utf8[1], (QStringList{"200", "0.5", "двести;"}));
    for (const QStringConverter::Encoding encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        EXPECT_EQ(ParseCsv(encoder.encode(text)), utf8);
    }
}

TEST(RangeRunTest, ATableTheReaderCannotTakeIsRefusedWithItsRow) {
    const QByteArray longCell(CsvReader::kMostCellCharacters + 1, 'x');
    // Cells each well below the cell limit, more than the row limit together.
    const QByteArray longRow = (QByteArray(1000, 'x') + ';').repeated(CsvReader::kMostRowCharacters / 1001 + 1);
    const struct {
        const char* table;
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {"an unclosed quote", "Edit1;Edit26\n200;0.5\n\n210;\"0.5\n220;0.7\n230;0.7\n",
         "row 4: a quote opened in this row is never closed"},
        {"a quoted line break before it", "Edit1;Edit26\n\"2\n00\";0.5\n210;\"0.5\n", "row 4: a quote opened in this row is never closed"},
        {"a cell too long", "Edit1;Edit26\n200;0.5\n210;" + longCell + "\n",
         QString("row 3: a cell is longer than %1 characters").arg(CsvReader::kMostCellCharacters)},
        {"a row too long", "Edit1;Edit26\n" + longRow + "\n",
         QString("row 2: the row is longer than %1 characters").arg(CsvReader::kMostRowCharacters)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(Refusal(c.bytes), c.refusal);
    }
}

TEST(RangeRunTest, ALaterColumnThatResetsAnEarlierOneIsSaidInTheErrorColumn) {
    RangeTable table;
    table.columns = QStringList{"Edit48", "RadioGroup4", "Edit1"};
    // Round bottles: choosing the first type sets the compression back to 1.
    table.rows = {{"1.3", "0"}, {"1.3", "1"}, {"1", "0"}, {"1.3", "0", "abc"}};
    std::vector<QStringList> resets(table.rows.size());
    const RangeDesigns designs(table.columns, false);
    const qsizetype error = RangeHeader(table.columns, false).indexOf("error");
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < table.rows.size(); ++i) rows.push_back(designs.Run(table.rows[i], &resets[i]));
    const QString warning = "RadioGroup4 resets Edit48 of an earlier column";
    EXPECT_EQ(resets[0], QStringList{warning});
    EXPECT_EQ(rows[0][error], warning);
    EXPECT_TRUE(rows[1][error].isEmpty());  // the second type keeps the factor
    EXPECT_TRUE(rows[2][error].isEmpty());  // nothing changed: it was 1 already
    EXPECT_EQ(rows[3][error], "'abc' is not a valid floating point value | " + warning);
    // The same cells with the columns the other way round keep the factor and say nothing.
    const QStringList swappedColumns{"RadioGroup4", "Edit48"};
    QStringList none;
    const QStringList kept = RangeDesigns(swappedColumns, false).Run({"0", "1.3"}, &none);
    EXPECT_TRUE(none.isEmpty());
    const QString keptTotal = kept[RangeHeader(swappedColumns, false).indexOf("Label68")];
    EXPECT_NE(keptTotal, rows[0][RangeHeader(table.columns, false).indexOf("Label68")]);
}

TEST(RangeRunTest, EveryFigureOfATextWithWordsHasAPlainNumberColumn) {
    RangeTable table;
    table.columns = QStringList{"Edit1"};
    table.rows = {{"220"}, {"abc"}};
    const QStringList header = RangeHeader(table.columns, false);
    const std::vector<QStringList> rows = RunRange(table, false, 1);
    const struct {
        const char* shown;
        const char* figure;
        int number;
    } figures[] = {{"Label60", "Label60 [у.е.]", 0},
                   {"Label60", "Label60 на 1 л [у.е.]", 1},
                   {"Label66", "Label66 на 1 л [у.е.]", 0},
                   {"Label5", "Label5 [л.]", 0},
                   {"Label109", "Label109 [кг.]", 0}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.figure);
        const qsizetype shown = header.indexOf(f.shown), figure = header.indexOf(f.figure);
        ASSERT_GT(figure, shown);
        ASSERT_GE(shown, 0);
        bool number = false;
        const double value = rows[0][figure].toDouble(&number);
        EXPECT_TRUE(number) << rows[0][figure].toStdString();
        EXPECT_GT(value, 0);
        if (f.number == 0) EXPECT_TRUE(rows[0][shown].startsWith(rows[0][figure] + " "));
        EXPECT_TRUE(rows[1][figure].isEmpty());  // a design that stopped has none
    }
    EXPECT_EQ(rows[0][header.indexOf("Label109 [кг.]")] + " кг.", rows[0][header.indexOf("Label109")]);
    EXPECT_TRUE(rows[0][header.indexOf("Label60")].contains("(" + rows[0][header.indexOf("Label60 на 1 л [у.е.]")] + " на 1л.)"));
}
