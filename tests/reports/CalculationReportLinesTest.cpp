// Which line of a calculation report stands where, in which font, with which text.
#include <gtest/gtest.h>
#include <QRegularExpression>

#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "reports/CalculationReportPage.h"
#include "reports/ReportFixture.h"
#include "shell/LocalizationFixture.h"
#include "support/ShippedFiles.h"

using namespace rz;
using rz::test::FilledWindow;
using rz::test::TableValues;

namespace {

// A fixed creation time; expected date lines are built with the same LocaleDateTimeText call, so
// they hold under any locale.
const QDateTime kCreated(QDate(2024, 1, 31), QTime(15, 45, 2));

// One expected report line: its y on the page, its font size in points, whether it is bold, and
// its text.
struct ExpectedLine {
    int y;
    int size;
    bool bold;
    const char* text;
};

// Counts are compared first, so a missing or extra line fails before any indexing. SCOPED_TRACE
// names the expected text in each failure.
void ExpectLines(const std::vector<ReportLine>& lines, const std::vector<ExpectedLine>& expected) {
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(lines[i].y, expected[i].y);
        EXPECT_EQ(lines[i].size, expected[i].size);
        EXPECT_EQ(lines[i].bold, expected[i].bold);
        EXPECT_EQ(lines[i].text, QString::fromUtf8(expected[i].text));
    }
}

// The rows both reports share. Rows within a section are 18 apart (104, 122, 140), and a new
// heading comes 26 after the last row (194 to 220). The first heading is 46 below the date line at
// 58.
const std::vector<ExpectedLine> kCommonLines = {
    {104, 12, true, "Параметры бутылки"},
    {122, 10, false, "Высота бутылки: 250 мм"},
    {140, 10, false, "Номинальная вместимость: 0.5 л"},
    {158, 10, false, "Максимальный диаметр: 62.5 мм"},
    {176, 10, false, "Толщина стекла: 3.2 мм"},
    {194, 10, false, "Тип бутылки: круглая"},
    {220, 12, true, "Упаковка и паллетирование"},
    {238, 10, false, "Внутренние размеры ящика: 240 x 180 x 260 мм"},
    {256, 10, false, "Ячейки решётки: 4 x 3"},
    {274, 10, false, "Поддон: 1200 x 800 мм"},
    {292, 10, false, "Высота укладки: 1450 мм"},
};

// Takes head by value, so the shared vectors such as kCommonLines stay unchanged.
std::vector<ExpectedLine> Concat(std::vector<ExpectedLine> head, const std::vector<ExpectedLine>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class CalculationReportLinesTest : public ::testing::Test {};

// Criterion report: the title in 16-point bold at 32, the date in 9 point at 58, the shared rows,
// then the results heading at 318 (292 + 26). Only the total cost per litre is bold among the
// results.
TEST_F(CalculationReportLinesTest, CriterionReportHasEveryLineAtItsY) {
    const std::string date = LocaleDateTimeText(kCreated).toStdString();
    const std::string dateLine = "Дата формирования: " + date;
    const auto lines = CalculationReportLines(FilledWindow(), false, kCreated);
    ExpectLines(lines, Concat(Concat({{32, 16, true, "Отчёт по расчёту критерия"}, {58, 9, false, dateLine.c_str()}},
                                     kCommonLines),
                              {
                                  {318, 12, true, "Результаты расчёта"},
                                  {336, 10, false, "Расчётный объём бутылки: 0.512"},
                                  {354, 10, false, "Стоимость бутылки: 0.31"},
                                  {372, 10, false, "Стоимость ящика: 0.05"},
                                  {390, 10, false, "Стоимость решётки: 0.01"},
                                  {408, 10, false, "Транспортно-складские расходы: 0.02"},
                                  {426, 10, true, "Итоговая стоимость на 1 л продукта: 0.39"},
                                  {444, 10, false, "Масса нетто ящика: 6.1"},
                                  {462, 10, false, "Масса брутто ящика: 9.9"},
                                  {480, 10, false, "Масса нетто поддона: 500.2"},
                                  {498, 10, false, "Масса брутто поддона: 812.4"},
                              }));
}

// Optimization report: the same head, then the search parameters from 318 and the results heading
// at 380 (354 + 26). The optimal diameter and the minimum cost are bold.
TEST_F(CalculationReportLinesTest, OptimizationReportHasEveryLineAtItsY) {
    const std::string dateLine = "Дата формирования: " + LocaleDateTimeText(kCreated).toStdString();
    const auto lines = CalculationReportLines(FilledWindow(), true, kCreated);
    ExpectLines(
        lines,
        Concat(Concat({{32, 16, true, "Отчёт по поиску оптимального диаметра"}, {58, 9, false, dateLine.c_str()}},
                      kCommonLines),
               {
                   {318, 12, true, "Параметры поиска"},
                   {336, 10, false, "Диапазон диаметров: 50 - 65 мм"},
                   {354, 10, false, "Радиус окрестности локального минимума: 3"},
                   {380, 12, true, "Результаты оптимизации"},
                   {398, 10, true, "Оптимальный диаметр: 60.12 мм"},
                   {416, 10, true, "Минимальная итоговая стоимость: 0.4321"},
                   {434, 10, false, "Оптимальный коэффициент: 1.0366"},
                   {452, 10, false, "Второй локальный минимум: 55.1 (0.4400)"},
                   {470, 10, false, "Третий локальный минимум: 63.9 (0.4500)"},
               }));
}

TEST_F(CalculationReportLinesTest, AnEmptyWholeValueLeavesTheCaptionAlone) {
    TableValues values = FilledWindow();
    values.controls["Label125"] = "";
    values.radioItems.remove("RadioGroup4");  // no item selected
    const auto lines = CalculationReportLines(values, true, kCreated);
    EXPECT_EQ(lines[7].text, "Тип бутылки");
    EXPECT_EQ(lines[19].text, "Оптимальный коэффициент");
}

// A missing component is an empty text: rows of only that text show the caption, rows with a
// unit or a separator keep them.
TEST_F(CalculationReportLinesTest, AWindowWithoutComponentsShowsCaptionsAndFixedPieces) {
    // Default TableValues hold no controls at all. The diameter row still prints 0 because
    // MaxProfileDiameter gives 0 when nothing parses.
    const TableValues nothing;
    const auto criterion = CalculationReportLines(nothing, false, kCreated);
    const std::vector<std::pair<int, QString>> expected = {
        {2, "Параметры бутылки"},
        {3, "Высота бутылки:  мм"},
        {4, "Номинальная вместимость:  л"},
        {5, "Максимальный диаметр: 0 мм"},
        {7, "Тип бутылки"},
        {9, "Внутренние размеры ящика:  x  x  мм"},
        {10, "Ячейки решётки:  x "},
        {14, "Расчётный объём бутылки"},
        {19, "Итоговая стоимость на 1 л продукта"},
    };
    for (const auto& [index, text] : expected) EXPECT_EQ(criterion[index].text, text);

    const auto optimization = CalculationReportLines(nothing, true, kCreated);
    EXPECT_EQ(optimization[14].text, "Диапазон диаметров:  -  мм");
    EXPECT_EQ(optimization[15].text, "Радиус окрестности локального минимума");
    EXPECT_EQ(optimization[17].text, "Оптимальный диаметр:  мм");
    EXPECT_EQ(optimization[20].text, "Второй локальный минимум:  ()");
}

// Up to six diameter texts in the order of the comment, the largest MaxProfileDiameter must find,
// and the criterion report's row 5 it must produce.
struct DiameterCase {
    std::vector<const char*> diameters;  // Edit3, Edit5, Edit7, Edit9, Edit31, Edit33
    double largest;
    const char* row;
};

class MaxProfileDiameterTest : public CalculationReportLinesTest, public ::testing::WithParamInterface<DiameterCase> {};

// Only texts that read wholly as numbers count; surrounding spaces are allowed. A comma decimal,
// "6 2", "-" and "1e" are dropped, and only negative values give 0. The row prints at most three
// decimals without trailing zeros: 70.12345 shows as 70.123 and 61.0004 as 61.
TEST_P(MaxProfileDiameterTest, TakesTheLargestThatParses) {
    const char* names[] = {"Edit3", "Edit5", "Edit7", "Edit9", "Edit31", "Edit33"};
    TableValues values;
    for (size_t i = 0; i < GetParam().diameters.size(); ++i)
        values.controls[names[i]] = QString::fromUtf8(GetParam().diameters[i]);
    EXPECT_DOUBLE_EQ(MaxProfileDiameter(values), GetParam().largest);
    EXPECT_EQ(CalculationReportLines(values, false, kCreated)[5].text, QString::fromUtf8(GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MaxProfileDiameterTest,
    ::testing::Values(DiameterCase{{"58", "58", "62.5", "58", "58", "24"}, 62.5, "Максимальный диаметр: 62.5 мм"},
                      DiameterCase{{"58", "58", "58", "58", "58", "58"}, 58, "Максимальный диаметр: 58 мм"},
                      DiameterCase{{"", "abc", "-", "6 2", "62,5", "1e"}, 0, "Максимальный диаметр: 0 мм"},
                      DiameterCase{{"x", "58", "", "70.12345", "y", ""}, 70.12345, "Максимальный диаметр: 70.123 мм"},
                      DiameterCase{{"-5", "-7"}, 0, "Максимальный диаметр: 0 мм"},
                      DiameterCase{{" 61.0004 ", "61"}, 61.0004, "Максимальный диаметр: 61 мм"}));

// Unlike the calculation report, the graph page keeps its colons for empty values: the diameter
// row becomes "Оптимальный диаметр:  мм" and the cost row ends in ": ". The title is 16-point bold
// at 32, and the rows stand at 62 and 80.
TEST_F(CalculationReportLinesTest, TheGraphPageWritesItsColonsEvenForEmptyValues) {
    const auto lines = GraphPageLines("60.12", "0.4321");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].y, 32);
    EXPECT_EQ(lines[0].size, 16);
    EXPECT_TRUE(lines[0].bold);
    EXPECT_EQ(lines[0].text, "График зависимости стоимости от диаметра");
    EXPECT_EQ(lines[1].y, 62);
    EXPECT_EQ(lines[1].size, 10);
    EXPECT_FALSE(lines[1].bold);
    EXPECT_EQ(lines[1].text, "Оптимальный диаметр: 60.12 мм");
    EXPECT_EQ(lines[2].y, 80);
    EXPECT_EQ(lines[2].text, "Минимальная итоговая стоимость: 0.4321");

    const auto empty = GraphPageLines("", "");
    EXPECT_EQ(empty[1].text, "Оптимальный диаметр:  мм");
    EXPECT_EQ(empty[2].text, "Минимальная итоговая стоимость: ");
}

// Points times 96/72, rounded to the nearest pixel: 16 gives 21.33, so 21; 10 gives 13.33, so 13;
// 9 gives exactly 12.
TEST(ReportFontHeight, IsThePointSizeAt96PixelsPerInchRounded) {
    EXPECT_EQ(ReportFontHeight(16), 21);
    EXPECT_EQ(ReportFontHeight(12), 16);
    EXPECT_EQ(ReportFontHeight(10), 13);
    EXPECT_EQ(ReportFontHeight(9), 12);
}

struct GraphCase {
    QSize graph;
    QRect rectangle;  // left, top, width, height
};

class GraphRectangleTest : public ::testing::TestWithParam<GraphCase> {};

// The area starts at (36, 112) and is 523 wide and 690 high, so it ends at (559, 802). The graph
// is scaled to whichever side binds first, enlarged if small, and centred across the width. A
// graph with no width gives a null rectangle.
TEST_P(GraphRectangleTest, FitsTheGraphInto523By690KeepingItsProportions) {
    EXPECT_EQ(GraphRectangle(GetParam().graph), GetParam().rectangle);
}

// Rectangles as (left, top)-(right, bottom), right and bottom exclusive.
QRect Corners(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// 800x600 is bound by width: its height is 600 * 523 / 800 = 392.25, so the bottom is at 504.
// 521x477 gets a height of 478.8, so its bottom is at 112 + 479 = 591. 300x900 is bound by height:
// its width is 230, and its left is 36 + 293/2 = 182.5, so 182. 400x690 likewise gives a left of
// 97.
INSTANTIATE_TEST_SUITE_P(Graphs, GraphRectangleTest,
                         ::testing::Values(GraphCase{{521, 477}, Corners(36, 112, 559, 591)},
                                           GraphCase{{800, 600}, Corners(36, 112, 559, 504)},
                                           GraphCase{{300, 900}, Corners(182, 112, 412, 802)},
                                           GraphCase{{523, 690}, Corners(36, 112, 559, 802)},
                                           GraphCase{{100, 100}, Corners(36, 112, 559, 635)},  // enlarged
                                           GraphCase{{400, 690}, Corners(97, 112, 497, 802)},  // even width
                                           GraphCase{{0, 100}, QRect()}));

class TranslatedReportTest : public LocalizationFixture {};

// Lines are looked up by their whole Russian caption or heading. "мм" has an entry, yet units stay
// as written, and a caption with no entry keeps its Russian text. The date after the translated
// caption keeps its locale text.
TEST_F(TranslatedReportTest, ALanguageFileTranslatesHeadingsAndCaptionsButNotUnits) {
    WriteLanguage("English.lng",
                  "language=English\n"
                  "Параметры бутылки=Bottle parameters\n"
                  "Высота бутылки=Bottle height\n"
                  "Отчёт по расчёту критерия=Criterion calculation report\n"
                  "Дата формирования=Created\n"
                  "мм=mm\n");
    ASSERT_TRUE(LoadLanguage("English.lng"));
    const auto lines = CalculationReportLines(FilledWindow(), false, kCreated);
    EXPECT_EQ(lines[0].text, "Criterion calculation report");
    EXPECT_EQ(lines[1].text, "Created: " + LocaleDateTimeText(kCreated));
    EXPECT_EQ(lines[2].text, "Bottle parameters");
    EXPECT_EQ(lines[3].text, "Bottle height: 250 мм");
    EXPECT_EQ(lines[4].text, "Номинальная вместимость: 0.5 л");  // no translation: as written
}

// The shipped English file leaves nothing Russian on either report but the units.
TEST_F(TranslatedReportTest, TheShippedEnglishFileTranslatesEveryCaptionAndHeading) {
    // Points the language folder at the shipped files rather than the fixture's own folder.
    SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    ASSERT_TRUE(LoadLanguage("English.lng"));
    TableValues values = FilledWindow();
    // The bottle type's item is a window value that the report prints as given. An English item
    // keeps it from counting as an untranslated caption.
    values.radioItems["RadioGroup4"] = "round";
    std::vector<ReportLine> lines = CalculationReportLines(values, false, kCreated);
    for (const ReportLine& line : CalculationReportLines(values, true, kCreated)) lines.push_back(line);
    for (const ReportLine& line : GraphPageLines("60.12", "0.4321")) lines.push_back(line);
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const ReportLine& line : lines) {
        QString text = line.text;
        // Only the " мм" and " л" units are removed before searching for any character in the
        // Cyrillic block, since units are meant to stay Russian.
        text.remove(QStringLiteral(" мм")).remove(QStringLiteral(" л"));
        EXPECT_FALSE(cyrillic.match(text).hasMatch()) << line.text.toStdString();
    }
}

}  // namespace
