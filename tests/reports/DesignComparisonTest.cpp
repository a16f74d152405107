// The comparison of designs: its table against single calculations, the best values, the exports,
// and the window's commands.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "bottle/DesignFile.h"
#include "bottle/FullCalculation.h"
#include "platform/AtomicFile.h"
#include "platform/CsvTable.h"
#include "platform/Errors.h"
#include "reports/ComparisonWindow.h"
#include "support/FakeServices.h"
#include "support/FileBytes.h"
#include "support/WorkingFolder.h"

using namespace rz;

namespace {

// Returns every text unchanged, so names and headings stay in the source language, as the Russian
// expectations below need.
const Translate kSource = [](const QString& text) { return text; };

// Finds the row by key with qstrcmp and throws the key when none matches, so a misspelt key fails
// the test. The window test subtracts Rows().data() from this address to get a table row index.
const ComparisonRow& Row(const char* key) {
    for (const ComparisonRow& row : DesignComparison::Rows())
        if (qstrcmp(row.key, key) == 0) return row;
    throw std::logic_error(key);
}

// Three designs: the default 0.25 l, a taller 0.5 l one, and one whose calculation fails.
DesignComparison ThreeDesigns() {
    DesignComparison comparison;
    DesignParameters half;
    // The comma operator sets four fields in one statement.
    half.height = "300", half.nominalVolume = "0.33", half.layerCount = 5, half.stackMode = 0;
    DesignParameters broken;
    // "x" cannot be parsed, so this design's calculation fails while its inputs remain.
    broken.wall = "x";
    comparison.Add("small", DesignParameters{});
    comparison.Add("tall", half);
    comparison.Add("broken", broken);
    return comparison;
}

QByteArray ReadFile(const QString& name) { return test::ReadFileBytes(name); }

}  // namespace

// Only the first two columns have results to compare with a single calculation.
TEST(DesignComparisonTest, ColumnsShowWhatTheirSingleCalculationShows) {
    const DesignComparison comparison = ThreeDesigns();
    for (int c = 0; c < 2; ++c) {
        const FullCalculationResult single =
            FullCalculation(comparison.Columns()[static_cast<std::size_t>(c)].parameters);
        for (const char* key : {"Label60", "Label62", "Label64", "Label66", "Label68", "Label109", "Label107"})
            EXPECT_EQ(comparison.Text(c, Row(key)), single.ShownText(key)) << c << key;
        // The layer count is compared with the calculated parameters, not the input.
        EXPECT_EQ(comparison.Text(c, Row("UpDown3")), QString::number(single.parameters.layerCount));
    }
    EXPECT_EQ(comparison.Text(1, Row("Edit1")), "300");
    EXPECT_EQ(comparison.Text(0, Row("LargestDiameter")), "58");
    EXPECT_EQ(DisplayText(comparison, 0, Row("RadioGroup4"), kSource), "Фигура вращения");
    // A design whose calculation failed has inputs but no results.
    EXPECT_EQ(comparison.Text(2, Row("Edit12")), "x");
    EXPECT_EQ(comparison.Text(2, Row("Label68")), "");
    EXPECT_EQ(comparison.Text(2, Row("UpDown3")), "");
}

TEST(DesignComparisonTest, TheBestValueOfEachResultRowIsMarked) {
    DesignComparison comparison = ThreeDesigns();
    const double small = comparison.Text(0, Row("Label68")).toDouble();
    const double tall = comparison.Text(1, Row("Label68")).toDouble();
    ASSERT_NE(small, tall);
    // The lower total cost wins; the ASSERT_NE above keeps this from being a tie.
    EXPECT_EQ(comparison.Best(Row("Label68")), std::vector<int>{small < tall ? 0 : 1});
    EXPECT_EQ(comparison.Best(Row("UpDown3")), std::vector<int>{0});  // 7 layers against 5: the most
    EXPECT_TRUE(comparison.Best(Row("Edit1")).empty());               // inputs are not judged
    EXPECT_TRUE(comparison.Best(Row("Edit29")).empty());              // nor the stack height
    // Judged per litre: "cost (share на 1л.)" by the share.
    const QString glass = comparison.Text(0, Row("Label60"));
    // The parenthesis holds the per-litre share that the row is judged by.
    EXPECT_TRUE(glass.contains("(")) << glass.toStdString();
    comparison.Add("small again", DesignParameters{});  // a tie marks both
    // The added column is index 3, and the broken column, having no value, is never among the
    // best.
    EXPECT_EQ(comparison.Best(Row("UpDown3")), (std::vector<int>{0, 3}));
}

TEST(DesignComparisonTest, ColumnsAreRemovedMovedAndLimitedToTwenty) {
    DesignComparison comparison = ThreeDesigns();
    // Moving column 2 to the front shifts the others one place right.
    comparison.Move(2, 0);
    EXPECT_EQ(comparison.Columns()[0].name, "broken");
    EXPECT_EQ(comparison.Columns()[1].name, "small");
    comparison.Remove(0);
    EXPECT_EQ(comparison.Columns().size(), 2u);
    // Add returns false once the comparison is full, which ends the loop after eighteen more
    // columns.
    while (comparison.Add("more", DesignParameters{})) {
    }
    EXPECT_EQ(comparison.Columns().size(), 20u);
    EXPECT_TRUE(comparison.Full());
}

TEST(DesignComparisonTest, ADesignOfNoFileIsNamedByItsNumberInTheLanguageInForce) {
    DesignComparison comparison;
    // A numbered design is named from "Вариант" and its number, translated when the language
    // changes.
    comparison.AddNumbered(2, DesignParameters{});
    comparison.Add("flint.ini", DesignParameters{});
    EXPECT_EQ(comparison.Columns()[0].name, "Вариант 2");
    // Only numbered columns are renamed; a column named after a file keeps that name.
    comparison.SetLanguage([](const QString& text) { return text == "Вариант" ? QString("Design") : text; });
    EXPECT_EQ(comparison.Columns()[0].name, "Design 2");
    EXPECT_EQ(comparison.Columns()[1].name, "flint.ini");
}

TEST(DesignComparisonTest, ADesignFileIsAddedUnderItsNameAndANonDesignIsRefused) {
    test::WorkingFolder folder;
    DesignParameters half;
    half.nominalVolume = "0.5";
    WriteFileAtomically(folder.filePath("half.ini"), DesignFileContent(half));
    WriteFileAtomically(folder.filePath("notes.ini"), "not a design\r\n");
    DesignComparison comparison;
    EXPECT_TRUE(comparison.AddFile(folder.filePath("half.ini")));
    // The column takes the file name without its folder.
    EXPECT_EQ(comparison.Columns()[0].name, "half.ini");
    EXPECT_EQ(comparison.Text(0, Row("Edit26")), "0.5");
    // A file that is not a design and a file that does not exist throw different errors, and
    // neither adds a column.
    EXPECT_THROW(comparison.AddFile(folder.filePath("notes.ini")), EConvertError);
    EXPECT_THROW(comparison.AddFile(folder.filePath("missing.ini")), EInOutError);
    EXPECT_EQ(comparison.Columns().size(), 1u);
}

TEST(DesignComparisonTest, CsvAndJsonHoldTheTable) {
    const DesignComparison comparison = ThreeDesigns();
    const QByteArray csv = ComparisonCsv(comparison, kSource);
    // UTF-8 byte-order mark, semicolon separators, CRLF, an empty corner cell, one heading per
    // design and a final column for the best design.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF;small;tall;broken;Лучший\r\n"));
    const std::vector<QStringList> rows = ParseCsv(csv);
    // Every row of the table, and after a text with words its figures as plain numbers.
    ASSERT_GT(rows.size(), DesignComparison::Rows().size() + 1);
    const auto total = std::find_if(rows.begin(), rows.end(), [](const QStringList& row) {
        return row[0] == "Итоговая стоимость (на 1 л. продукта)";
    });
    ASSERT_NE(total, rows.end());
    EXPECT_EQ((*total)[1], comparison.Text(0, Row("Label68")));
    // Column 4, after the three designs, names the best design for the row.
    EXPECT_EQ((*total)[4], comparison.Columns()[static_cast<std::size_t>(comparison.Best(Row("Label68")).front())].name);

    const QJsonObject json = ComparisonJson(comparison);
    EXPECT_EQ(json["columns"].toArray().size(), 3);
    EXPECT_EQ(json["columns"][1]["name"].toString(), "tall");
    EXPECT_EQ(json["columns"][1]["controls"]["Label68"].toString(), comparison.Text(1, Row("Label68")));
    EXPECT_EQ(json["best"]["Label68"].toInt(), comparison.Best(Row("Label68")).front());
    // Input rows have no best entry in the JSON.
    EXPECT_FALSE(json["best"].toObject().contains("Edit1"));
}

TEST(DesignComparisonTest, TheWindowExportsAppliesAndReorders) {
    test::WorkingFolder folder;
    test::FakeServices fake;
    DesignComparison comparison = ThreeDesigns();
    DesignParameters applied;
    // The callback records the parameters that Apply passes back.
    TComparisonForm form(nullptr, comparison, [&](const DesignParameters& p) { applied = p; });
    ASSERT_EQ(form.Table->columnCount(), 3);
    // A table row's index is its row's position in Rows().
    const int totalRow = static_cast<int>(&Row("Label68") - DesignComparison::Rows().data());
    const int best = comparison.Best(Row("Label68")).front();
    EXPECT_TRUE(form.Table->item(totalRow, best)->font().bold());
    // Best is 0 or 1 because the broken design has no total, so 1 - best is the other valid
    // column.
    EXPECT_FALSE(form.Table->item(totalRow, 1 - best)->font().bold());

    // The fake save dialog answers in order: the CSV first, then the PDF.
    fake.saveAnswers = {folder.filePath("table.csv"), folder.filePath("table.pdf")};
    form.CsvButton->click();
    form.PdfButton->click();
    // The window writes the same bytes as ComparisonCsv with untranslated texts.
    EXPECT_EQ(ReadFile(folder.filePath("table.csv")), ComparisonCsv(comparison, kSource));
    const QByteArray pdf = ReadFile(folder.filePath("table.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\r\n"));
    // The PDF page is A4 in points.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595 842]"));
    EXPECT_TRUE(pdf.endsWith("%%EOF"));
    // No message means neither export reported an error.
    EXPECT_TRUE(fake.messages.empty());

    form.Table->selectColumn(1);
    // Moving the selected column left puts "tall" first in both the comparison and the table
    // header.
    form.MoveLeftButton->click();
    EXPECT_EQ(comparison.Columns()[0].name, "tall");
    EXPECT_EQ(form.Table->horizontalHeaderItem(0)->text(), "tall");
    form.RemoveButton->click();  // the moved column stays selected
    EXPECT_EQ(comparison.Columns()[0].name, "small");
    form.Table->selectColumn(0);
    form.ApplyButton->click();
    // Column 0 is now the default design, whose height is "200", and Apply also accepts the
    // dialog.
    EXPECT_EQ(applied.height, "200");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}
