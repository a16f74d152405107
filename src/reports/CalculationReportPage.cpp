/*
 * Lays out report pages from fixed tables of section headings and rows, each row naming the
 * main-window components that supply its value. ValueText and AddEntry turn each entry into a line
 * on a ReportLineCursor, which stacks them below the title and the date line.
 * CalculationReportLines takes the common table plus either the optimisation or the criterion
 * table. The graph page has three lines at fixed tops and the cost graph scaled into a centred box
 * below them. Captions are stored in the source language and localized when drawn; units and
 * separators are not.
 */
#include "reports/CalculationReportPage.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Canvas.h"
#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// Vertical positions of the title and the date line, and where the cursor starts the first table
// entry. The three sizes below go into the size field of the title lines, the graph page's rows
// and the date line.
constexpr int kTitleTop = 32;
constexpr int kDateTop = 58;
constexpr int kFirstCursor = 96;
constexpr int kTitleSize = 16;
constexpr int kRowSize = 10;
constexpr int kDateSize = 9;

// The box the graph is fitted into and its top, plus the tops of the graph page's two result
// lines, which sit between the title and the graph.
constexpr int kGraphBoxWidth = 523;
constexpr int kGraphBoxHeight = 690;
constexpr int kGraphTop = 112;
constexpr int kGraphLine1Top = 62;
constexpr int kGraphLine2Top = 80;

// Units and separators are the same in every language.
const QString kMm = QStringLiteral(" мм");
const QString kLitre = QStringLiteral(" л");
const QString kTimes = QStringLiteral(" x ");  // the Latin letter
const QString kColon = QStringLiteral(": ");

// One piece of a row's value: a fixed text or what the main window shows under a name.
struct ValuePart {
    // Text appends its text as is, Control and RadioItem look up the named component, and
    // MaxDiameter ignores text and computes the largest profile diameter.
    enum Kind { Text, Control, RadioItem, MaxDiameter } kind;
    QString text;  // the fixed text or the component name
};

ValuePart Control(const char* name) { return {ValuePart::Control, QString::fromLatin1(name)}; }
ValuePart RadioItem(const char* name) { return {ValuePart::RadioItem, QString::fromLatin1(name)}; }
ValuePart Text(const QString& text) { return {ValuePart::Text, text}; }
ValuePart MaxDiameter() { return {ValuePart::MaxDiameter, QString()}; }

// A section heading (no value) or a row (caption and value).
struct TableEntry {
    // Sections carry no value and are always bold; a row is bold only where a key result stands
    // out.
    bool section = false;
    QString caption;  // in the source language
    std::vector<ValuePart> value;
    bool bold = false;
};

TableEntry Section(const QString& caption) { return {true, caption, {}, true}; }
TableEntry Row(const QString& caption, std::initializer_list<ValuePart> value, bool bold = false) {
    return {false, caption, value, bold};
}

// Built once on first use and shared by both reports; these entries come first on page 1, before
// the report-specific table.
const std::vector<TableEntry>& CommonEntries() {
    static const std::vector<TableEntry> entries = {
        Section(QStringLiteral("Параметры бутылки")),
        Row(QStringLiteral("Высота бутылки"), {Control("Edit1"), Text(kMm)}),
        Row(QStringLiteral("Номинальная вместимость"), {Control("Edit26"), Text(kLitre)}),
        Row(QStringLiteral("Максимальный диаметр"), {MaxDiameter(), Text(kMm)}),
        Row(QStringLiteral("Толщина стекла"), {Control("Edit12"), Text(kMm)}),
        Row(QStringLiteral("Тип бутылки"), {RadioItem("RadioGroup4")}),
        Section(QStringLiteral("Упаковка и паллетирование")),
        Row(QStringLiteral("Внутренние размеры ящика"),
            {Control("Edit45"), Text(kTimes), Control("Edit46"), Text(kTimes), Control("Edit47"), Text(kMm)}),
        Row(QStringLiteral("Ячейки решётки"), {Control("UpDown1"), Text(kTimes), Control("UpDown2")}),
        Row(QStringLiteral("Поддон"), {Control("Edit27"), Text(kTimes), Control("Edit28"), Text(kMm)}),
        Row(QStringLiteral("Высота укладки"), {Control("Edit29"), Text(kMm)}),
    };
    return entries;
}

const std::vector<TableEntry>& OptimizationEntries() {
    static const std::vector<TableEntry> entries = {
        Section(QStringLiteral("Параметры поиска")),
        Row(QStringLiteral("Диапазон диаметров"),
            {Control("Edit24"), Text(QStringLiteral(" - ")), Control("Edit25"), Text(kMm)}),
        Row(QStringLiteral("Радиус окрестности локального минимума"), {Control("Edit44")}),
        Section(QStringLiteral("Результаты оптимизации")),
        Row(QStringLiteral("Оптимальный диаметр"), {Control("Label58"), Text(kMm)}, true),
        Row(QStringLiteral("Минимальная итоговая стоимость"), {Control("Label81")}, true),
        Row(QStringLiteral("Оптимальный коэффициент"), {Control("Label125")}),
        Row(QStringLiteral("Второй локальный минимум"),
            {Control("Label120"), Text(QStringLiteral(" (")), Control("Label123"), Text(QStringLiteral(")"))}),
        Row(QStringLiteral("Третий локальный минимум"),
            {Control("Label122"), Text(QStringLiteral(" (")), Control("Label124"), Text(QStringLiteral(")"))}),
    };
    return entries;
}

const std::vector<TableEntry>& CriterionEntries() {
    static const std::vector<TableEntry> entries = {
        Section(QStringLiteral("Результаты расчёта")),
        Row(QStringLiteral("Расчётный объём бутылки"), {Control("Label5")}),
        Row(QStringLiteral("Стоимость бутылки"), {Control("Label60")}),
        Row(QStringLiteral("Стоимость ящика"), {Control("Label62")}),
        Row(QStringLiteral("Стоимость решётки"), {Control("Label64")}),
        Row(QStringLiteral("Транспортно-складские расходы"), {Control("Label66")}),
        Row(QStringLiteral("Итоговая стоимость на 1 л продукта"), {Control("Label68")}, true),
        Row(QStringLiteral("Масса нетто ящика"), {Control("Label105")}),
        Row(QStringLiteral("Масса брутто ящика"), {Control("Label103")}),
        Row(QStringLiteral("Масса нетто поддона"), {Control("Label109")}),
        Row(QStringLiteral("Масса брутто поддона"), {Control("Label107")}),
    };
    return entries;
}

// Concatenates the parts in order. For the box row, Edit45 = 400, Edit46 = 300 and Edit47 = 250
// give 400 x 300 x 250 followed by the millimetre unit. An empty control contributes nothing.
QString ValueText(const std::vector<ValuePart>& parts, const ReportValues& values) {
    QString text;
    for (const ValuePart& part : parts) {
        switch (part.kind) {
            case ValuePart::Text:
                text += part.text;
                break;
            case ValuePart::Control:
                text += values.ControlValueText(part.text);
                break;
            case ValuePart::RadioItem:
                text += values.RadioGroupItemText(part.text);
                break;
            case ValuePart::MaxDiameter:
                text += FormatDecimals(MaxProfileDiameter(values), 3);
                break;
        }
    }
    return text;
}

// Adds a section heading or a row to the page.
void AddEntry(ReportLineCursor& cursor, const TableEntry& entry, const ReportValues& values) {
    // Headings are localized and placed by the cursor's Heading; no value is read for them.
    if (entry.section) return cursor.Heading(LocalizedText(entry.caption));
    const QString caption = LocalizedText(entry.caption);
    const QString value = ValueText(entry.value, values);
    // A row with nothing to show after its caption has no colon either.
    cursor.Line(value.isEmpty() ? caption : caption + kColon + value, entry.bold);
}

}  // namespace

// Starting at 0 means negative entries never win. With Edit3 = 80, Edit5 unparsable and Edit7 =
// 85.5, the result is 85.5.
double MaxProfileDiameter(const ReportValues& values) {
    double largest = 0;
    for (const char* name : {"Edit3", "Edit5", "Edit7", "Edit9", "Edit31", "Edit33"}) {
        double diameter = 0;
        if (TryStrToFloat(values.ControlValueText(QString::fromLatin1(name)), diameter))
            largest = std::max(largest, diameter);
    }
    return largest;
}

std::vector<ReportLine> CalculationReportLines(const ReportValues& values, bool optimization,
                                               const QDateTime& created) {
    // The title and the date line are fixed lines at their own tops; the cursor then stacks the
    // table entries starting at kFirstCursor.
    ReportLineCursor cursor(
        {
            {kTitleTop, kTitleSize, true,
             LocalizedText(optimization ? QStringLiteral("Отчёт по поиску оптимального диаметра")
                                        : QStringLiteral("Отчёт по расчёту критерия"))},
            {kDateTop, kDateSize, false,
             LocalizedText(QStringLiteral("Дата формирования")) + kColon + LocaleDateTimeText(created)},
        },
        kFirstCursor);
    for (const TableEntry& entry : CommonEntries()) AddEntry(cursor, entry, values);
    // The report-specific table follows the common one: the search parameters and optimisation
    // results, or the criterion's cost and mass results.
    for (const TableEntry& entry : optimization ? OptimizationEntries() : CriterionEntries())
        AddEntry(cursor, entry, values);
    return cursor.Take();
}

// Each line sits at a fixed top instead of on a cursor, so the page layout does not shift with the
// values.
std::vector<ReportLine> GraphPageLines(const QString& optimalDiameter, const QString& lowestCost) {
    // On this page the colon stands even when a value is empty.
    return {
        {kTitleTop, kTitleSize, true, LocalizedText(QStringLiteral("График зависимости стоимости от диаметра"))},
        {kGraphLine1Top, kRowSize, false,
         LocalizedText(QStringLiteral("Оптимальный диаметр")) + kColon + optimalDiameter + kMm},
        {kGraphLine2Top, kRowSize, false,
         LocalizedText(QStringLiteral("Минимальная итоговая стоимость")) + kColon + lowestCost},
    };
}

QRect GraphRectangle(const QSize& graph) {
    if (graph.isEmpty()) return QRect();
    // The graph keeps its proportions and may be enlarged or shrunk. For 800 x 600, scale =
    // min(523/800, 690/600) = 0.65375, which gives w = 523 and h = 392.
    const double scale = std::min(static_cast<double>(kGraphBoxWidth) / graph.width(),
                                  static_cast<double>(kGraphBoxHeight) / graph.height());
    const int w = static_cast<int>(Round(graph.width() * scale));
    const int h = static_cast<int>(Round(graph.height() * scale));
    // Integer halves around the page width centre the box. right - left always equals w, because
    // both sums have the same parity.
    const int left = (kReportPageWidth - w) / 2;
    const int right = (kReportPageWidth + w) / 2;
    return QRect(left, kGraphTop, right - left, h);
}

QImage DrawGraphPage(const QString& optimalDiameter, const QString& lowestCost, const QImage& graph) {
    QImage page = DrawReportPage(GraphPageLines(optimalDiameter, lowestCost));
    const QRect target = GraphRectangle(graph.size());
    // A null or zero-sized graph gives an empty rectangle, so the page keeps only its three lines.
    if (!target.isEmpty()) {
        Canvas canvas(page);
        canvas.StretchDraw(target, graph);
    }
    return page;
}

}  // namespace rz
