/*
 * Checks the GOST 9142 report on its own. ComposeGost9142Report turns the shown input and result
 * texts into positioned lines, each carrying a y position, size and weight. DrawGost9142ReportPage
 * paints those lines onto an image, and Gost9142ReportFileName builds the suggested file name. The
 * scenario words written by the calculation are recognised in the language in force and replaced
 * by longer Russian phrases.
 */
#include <gtest/gtest.h>
#include <QColor>

#include "box/Gost9142Report.h"
#include "shell/LocalizationFixture.h"

using namespace rz;

namespace {

// Product-load input with all three flags set and the texts the window shows for that scenario.
// The creation time is fixed.
Gost9142ReportInput ProductLoadReport() {
    Gost9142ReportInput input;
    input.length = "300";
    input.width = "200";
    input.height = "100";
    input.grossMass = "3";
    input.stackCount = "8";
    input.cutouts = true;
    input.productLoad = true;
    input.humidity = true;
    input.boardType = "Пятислойный";
    input.force = "не проводится";
    input.stackingMass = "не проводится";
    input.edgeCrush = "не требуется";
    input.burst = "1.1";
    input.scoreLine = "8";
    input.grade = "П-31";
    input.created = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
    return input;
}

QString TextAt(const std::vector<ReportLine>& lines, int y) {
    for (const ReportLine& line : lines)
        if (line.y == y) return line.text;
    return "<none>";
}

// Looks for any pixel darker than mid-grey in the rows from top to bottom - 1.
bool RowHasInk(const QImage& page, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) return true;
    return false;
}

}  // namespace

using Gost9142Report = LocalizationFixture;

TEST_F(Gost9142Report, ProductLoadPageLinesInOrderAndPlace) {
    const std::vector<ReportLine> lines = ComposeGost9142Report(ProductLoadReport());
    struct Expected {
        int y, size;
        bool bold;
        const char* text;
    };
    const Expected expected[] = {
        {104, 15, true, "Отчет расчета по ГОСТ 9142-2014"},
        {172, 12, true, "Исходные данные"},
        {190, 10, false, "Длина гофроящика, мм: 300"},
        {208, 10, false, "Ширина гофроящика, мм: 200"},
        {226, 10, false, "Высота гофроящика, мм: 100"},
        {244, 10, false, "Масса брутто упаковки с продукцией, кг: 3"},
        {262, 10, false, "Число ящиков в штабеле, шт: 8"},
        {280, 10, false, "Расчетный коэффициент K: Продукция воспринимает нагрузку штабеля"},
        {298, 10, false, "K0: 1,86 (влажность 75-80%)"},
        {316, 10, false, "Сжатие и штабелирование: не проводятся, продукция воспринимает нагрузку"},
        {334, 10, false, "Тип гофрокартона: Пятислойный"},
        {360, 12, true, "Результаты расчета"},
        {378, 10, false, "Усилие сопротивления сжатию ящика: не проводится"},
        {396, 10, false, "Масса груза при штабелировании: не проводится"},
        {414, 10, false, "Сопротивление торцевому сжатию: не требуется для выбранного сценария"},
        {432, 10, false, "Выдержка при испытании на штабелирование: 24 ч, если не указано в ТД"},
        {450, 10, false, "Сопротивление продавливанию: 1.1 МПа"},
        {468, 10, false, "Сопротивление разрыву по линии рилевки: 8 кН/м"},
        {486, 10, false, "Марка гофрокартона: П-31"},
    };
    ASSERT_EQ(lines.size(), std::size(expected) + 1);  // and the date line
    EXPECT_EQ(lines[1].y, 128);
    EXPECT_EQ(lines[1].size, 9);
    EXPECT_FALSE(lines[1].bold);
    EXPECT_TRUE(lines[1].text.startsWith("Дата формирования: ")) << lines[1].text.toStdString();
    for (size_t i = 0, k = 0; i < lines.size(); ++i) {
        if (i == 1) continue;
        const Expected& e = expected[k++];
        EXPECT_EQ(lines[i].y, e.y) << i;
        EXPECT_EQ(lines[i].size, e.size) << i;
        EXPECT_EQ(lines[i].bold, e.bold) << i;
        EXPECT_EQ(lines[i].text, QString::fromUtf8(e.text)) << i;
    }
}

// With cut-outs the K line names K = 0,6, and without them it names K = 3,0. Without humidity, K0
// reads 1,0 and the formula line appears. Numeric results get their units, an empty board type
// leaves nothing after the colon, and the experimental word becomes the phrase with the 5000 N
// limit.
TEST_F(Gost9142Report, CalculatedCaseCarriesUnitsAndFactors) {
    Gost9142ReportInput input = ProductLoadReport();
    input.productLoad = false;
    input.humidity = false;
    input.boardType.clear();  // no item selected
    input.force = "123.5";
    input.stackingMass = "10.1";
    input.edgeCrush = "2.2";
    std::vector<ReportLine> lines = ComposeGost9142Report(input);
    EXPECT_EQ(TextAt(lines, 280), "Расчетный коэффициент K: Ящик с высеченными элементами по высоте (K=0,6)");
    EXPECT_EQ(TextAt(lines, 298), "K0: 1,0");
    EXPECT_EQ(TextAt(lines, 316), "Формула: P = 9,8 * K * K0 * m * (n - 1)");
    EXPECT_EQ(TextAt(lines, 334), "Тип гофрокартона: ");
    EXPECT_EQ(TextAt(lines, 378), "Усилие сопротивления сжатию ящика: 123.5 Н");
    EXPECT_EQ(TextAt(lines, 396), "Масса груза при штабелировании: 10.1 кг");
    EXPECT_EQ(TextAt(lines, 414), "Сопротивление торцевому сжатию: 2.2 кН/м");

    input.cutouts = false;
    input.edgeCrush = "экспериментально";
    lines = ComposeGost9142Report(input);
    EXPECT_EQ(TextAt(lines, 280), "Расчетный коэффициент K: Продукция не воспринимает нагрузку штабеля (K=3,0)");
    EXPECT_EQ(TextAt(lines, 414), "Сопротивление торцевому сжатию: определяется экспериментально (P > 5000 Н)");
}

// The recognised words follow the loaded language. Once English is loaded, the English words map
// to the Russian phrases, while the Russian "не требуется" is treated like a value and gets the
// kN/m unit.
TEST_F(Gost9142Report, WordsAreRecognisedInTheLanguageTheCalculationWroteThem) {
    WriteLanguage("English.lng", "не требуется=not required\nэкспериментально=experimentally\n");
    ASSERT_TRUE(LoadLanguage("English.lng"));
    Gost9142ReportInput input = ProductLoadReport();
    input.edgeCrush = "not required";
    EXPECT_EQ(TextAt(ComposeGost9142Report(input), 414),
              "Сопротивление торцевому сжатию: не требуется для выбранного сценария");
    input.edgeCrush = "experimentally";
    EXPECT_EQ(TextAt(ComposeGost9142Report(input), 414),
              "Сопротивление торцевому сжатию: определяется экспериментально (P > 5000 Н)");
    input.edgeCrush = "не требуется";  // no longer the word the calculation writes
    EXPECT_EQ(TextAt(ComposeGost9142Report(input), 414), "Сопротивление торцевому сжатию: не требуется кН/м");
}

// The page is 595 by 842 pixels at 24 bits. It stays white across the 36-pixel left margin and
// above and below the text lines.
TEST_F(Gost9142Report, PageIsWhiteWithTextFromTheLeftMargin) {
    const QImage page = DrawGost9142ReportPage(ComposeGost9142Report(ProductLoadReport()));
    EXPECT_EQ(page.size(), QSize(595, 842));
    EXPECT_EQ(page.depth(), 24);
    EXPECT_TRUE(RowHasInk(page, 104, 124));  // title
    EXPECT_TRUE(RowHasInk(page, 486, 500));  // last line
    EXPECT_FALSE(RowHasInk(page, 0, 100));
    EXPECT_FALSE(RowHasInk(page, 510, 842));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < 36; ++x) ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// The name stamps the local date and time as yyyyMMdd_HHmmss, with zero padding on each field.
TEST(Gost9142ReportName, ProposedFileNameCarriesTheLocalTime) {
    EXPECT_EQ(Gost9142ReportFileName(QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9))), "gost914290_20250302_140309.pdf");
    EXPECT_EQ(Gost9142ReportFileName(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 0))),
              "gost914290_20251231_235900.pdf");
}
