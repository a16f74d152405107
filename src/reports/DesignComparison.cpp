/*
 * Keeps up to kMaxColumns designs, each calculated when added, and derives every exported view of
 * them from one fixed list of rows. Text gives each cell's raw value, read from the design's
 * inputs or from its calculation result. Best reads a number from those texts to mark the winning
 * columns of a result row. DisplayText, ComparisonCsv, WriteComparisonWorkbook and ComparisonJson
 * all walk Rows() in the same order and differ only in how they render a cell. SetLanguage must be
 * called again whenever the interface language changes, since result texts carry units in the
 * language in force at calculation.
 */
#include "reports/DesignComparison.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "bottle/DesignFile.h"
#include "bottle/DesignResults.h"
#include "bottle/ResultFigures.h"
#include "platform/AtomicFile.h"
#include "platform/CsvTable.h"
#include "platform/NumberFormat.h"
#include "platform/XlsxSheet.h"

namespace rz {
namespace {

using Best = ComparisonRow::Best;

const char* const kLargestDiameter = "LargestDiameter";

const std::vector<const char*> kShapeItems{"Фигура вращения", "Прямоугольная", "Эллиптическая", "Плоская прямоуг."};
const std::vector<const char*> kOrientationItems{"Длиной вдоль длины", "Длиной вдоль ширины",
                                                 "Произвольная ортогональная", "Косоугольная (для эллипсов)"};

// The number a result row is judged by: the share per litre in "cost (share на 1л.)", else the
// first number of the text.
std::optional<double> JudgedNumber(const QString& text) {
    // Tried first, so a text such as "12.5 (0.031 на 1л.)" is judged by 0.031, the share per
    // litre, and not by 12.5.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([-0-9.eE+]+)"));
    // A fallback for a text like "540 кг.", judged by 540; a text with neither pattern, or whose
    // capture TryStrToFloat rejects, gives no number and is left out of Best.
    static const QRegularExpression leading(QStringLiteral("^\\s*([-0-9.eE+]+)"));
    QRegularExpressionMatch match = inParentheses.match(text);
    if (!match.hasMatch()) match = leading.match(text);
    double value = 0;
    if (!match.hasMatch() || !TryStrToFloat(match.captured(1), value)) return std::nullopt;
    return value;
}

// Only the units of the shown results, in the language asked for.
class UnitLanguage : public CalculationObserver {
public:
    explicit UnitLanguage(const Translate& language) : language_(language) {}
    void Reached(CalculationStep, const FullCalculationResult&) override {}
    QString Translated(const QString& text) const override { return language_ ? language_(text) : text; }

private:
    // A reference to the comparison's own language_, so this observer must not outlive the
    // Calculate call that makes it.
    const Translate& language_;
};

// The first row of the table: an empty corner, the design names, the column of the best ones.
QStringList ComparisonHeader(const DesignComparison& comparison, const Translate& translate) {
    // The empty first cell sits above the row captions, so each header cell lines up with its
    // column.
    QStringList header{QString()};
    for (const ComparedDesign& design : comparison.Columns()) header << design.name;
    return header << translate(QStringLiteral("Лучший"));
}

// The names of the designs holding the best value of a row.
QString BestNames(const DesignComparison& comparison, const ComparisonRow& row) {
    QStringList best;
    // The indexes come from Best over the same columns_, so each one is in range.
    for (int c : comparison.Best(row)) best << comparison.Columns()[static_cast<std::size_t>(c)].name;
    return best.join(QStringLiteral(", "));
}

QString LargestDiameterText(const DesignParameters& p) {
    std::optional<double> largest;
    for (const QString& text : p.diameters) {
        double value = 0;
        if (!TryStrToFloat(text, value)) return {};
        // Keeps the running maximum; any diameter text that does not parse makes the whole cell
        // empty rather than a partial maximum.
        largest = std::max(largest.value_or(value), value);
    }
    return FloatToStr(*largest);
}

}  // namespace

const std::vector<ComparisonRow>& DesignComparison::Rows() {
    // Built once on first call; keys name the main window's controls, and a row with no Best
    // direction is shown but never marked.
    static const std::vector<ComparisonRow> rows{
        {"Edit1", "Высота бутылки, мм", false},
        {kLargestDiameter, "Наибольший диаметр, мм", false},
        {"Edit26", "Номинальный объём, л", false},
        {"Edit12", "Толщина стенки, мм", false},
        {"RadioGroup4", "Тип бутылки", false},
        {"UpDown1", "Количество ячеек по длине", false},
        {"UpDown2", "Количество ячеек по ширине", false},
        {"RadioGroup5", "Ориентация изделий в ящике", false},
        {"Edit27", "Длина поддона, мм", false},
        {"Edit28", "Ширина поддона, мм", false},
        {"Label60", "Стоимость бутылки", true, Best::Lowest},
        {"Label62", "Стоимость ящика", true, Best::Lowest},
        {"Label64", "Стоимость решётки", true, Best::Lowest},
        {"Label66", "Трансп.-скл. расходы", true, Best::Lowest},
        {"Label68", "Итоговая стоимость (на 1 л. продукта)", true, Best::Lowest},
        {"UpDown3", "Число слоёв в укладке", true, Best::Highest},
        {"Edit29", "Высота укладки (с учётом поддона)", true},
        {"Label109", "Масса нетто на поддоне", true, Best::Highest},
        {"Label107", "Масса брутто поддона", true},
    };
    return rows;
}

bool DesignComparison::Add(const QString& name, const DesignParameters& parameters) {
    if (Full()) return false;
    // The result is calculated here, once; number 0 marks a column named after a file, which
    // SetLanguage never renames.
    columns_.push_back({name, 0, parameters, Calculate(parameters)});
    return true;
}

FullCalculationResult DesignComparison::Calculate(const DesignParameters& parameters) const {
    UnitLanguage units(language_);
    return FullCalculation(parameters, {}, &units);
}

// Add gives the column its name first; the number is stored afterwards so that SetLanguage can
// rebuild the name in another language.
bool DesignComparison::AddNumbered(int number, const DesignParameters& parameters) {
    if (!Add(NumberedName(number), parameters)) return false;
    columns_.back().number = number;
    return true;
}

QString DesignComparison::NumberedName(int number) const {
    const QString design = QStringLiteral("Вариант");
    return (language_ ? language_(design) : design) + QLatin1Char(' ') + QString::number(number);
}

// Every column is recalculated because result texts hold units in the language of their
// calculation; only numbered columns are renamed, and file names stay as they are.
void DesignComparison::SetLanguage(Translate language) {
    language_ = std::move(language);
    for (ComparedDesign& design : columns_) {
        design.result = Calculate(design.parameters);
        if (design.number > 0) design.name = NumberedName(design.number);
    }
}

bool DesignComparison::AddFile(const QString& fileName) {
    // Checked before the file is read, so a full table reads nothing; an exception from
    // ReadDesignFile also leaves the columns unchanged, since Add is never reached.
    if (Full()) return false;
    const DesignParameters parameters = ReadDesignFile(fileName);
    // The column is named by the file name without its folder.
    return Add(QFileInfo(fileName).fileName(), parameters);
}

void DesignComparison::Remove(int column) {
    // An out-of-range column is ignored rather than rejected.
    if (column >= 0 && column < static_cast<int>(columns_.size())) columns_.erase(columns_.begin() + column);
}

// Indexes outside the table, or a move onto itself, change nothing.
void DesignComparison::Move(int column, int to) {
    const int n = static_cast<int>(columns_.size());
    if (column < 0 || column >= n || to < 0 || to >= n || column == to) return;
    ComparedDesign moved = std::move(columns_[static_cast<std::size_t>(column)]);
    columns_.erase(columns_.begin() + column);
    // The insert happens after the erase, so `to` is the column's final index: with A B C D,
    // Move(0, 2) gives B C A D.
    columns_.insert(columns_.begin() + to, std::move(moved));
}

QString DesignComparison::Text(int column, const ComparisonRow& row) const {
    const ComparedDesign& design = columns_[static_cast<std::size_t>(column)];
    // Checked before row.result because this key is no control; it is derived from the design's
    // diameters.
    if (qstrcmp(row.key, kLargestDiameter) == 0) return LargestDiameterText(design.parameters);
    // Inputs come from the parameters, so they show even when the calculation failed.
    if (!row.result) return InputText(design.parameters, row.key);
    // An error before the costs leaves every result unknown: what the inputs hold is no result.
    if (!HasShares(column)) return {};
    return ResultText(design.result, row.key);
}

bool DesignComparison::HasShares(int column) const {
    return columns_[static_cast<std::size_t>(column)].result.Reached(CalculationStep::CostsShown);
}

std::vector<int> DesignComparison::Best(const ComparisonRow& row) const {
    std::vector<int> best;
    if (row.best == Best::None) return best;
    std::optional<double> bestValue;
    // Columns whose text gives no number are skipped, so an unreached result never wins.
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        const std::optional<double> value = JudgedNumber(Text(c, row));
        if (!value) continue;
        const bool better = !bestValue || (row.best == Best::Lowest ? *value < *bestValue : *value > *bestValue);
        if (better) {
            bestValue = value;
            best.clear();
        }
        // A tie keeps all tied columns in order: with Lowest and values 3, 2, 2, best goes [0],
        // then [1], then [1, 2].
        if (better || *value == *bestValue) best.push_back(c);
    }
    return best;
}

QString DisplayText(const DesignComparison& comparison, int column, const ComparisonRow& row,
                    const Translate& translate) {
    const QString text = comparison.Text(column, row);
    // Only these two radio groups have item captions; every other key keeps its raw text.
    const std::vector<const char*>* items = qstrcmp(row.key, "RadioGroup4") == 0   ? &kShapeItems
                                            : qstrcmp(row.key, "RadioGroup5") == 0 ? &kOrientationItems
                                                                                   : nullptr;
    bool isIndex = false;
    const int index = text.toInt(&isIndex);
    // An index outside the items, or a text that is no integer, falls through and shows unchanged.
    if (items && isIndex && index >= 0 && index < static_cast<int>(items->size()))
        return translate(QString::fromUtf8((*items)[static_cast<std::size_t>(index)]));
    return text;
}

// Every row has n + 2 cells: the caption, one cell per column and the best names.
QByteArray ComparisonCsv(const DesignComparison& comparison, const Translate& translate) {
    const int n = static_cast<int>(comparison.Columns().size());
    std::vector<QStringList> rows{ComparisonHeader(comparison, translate)};
    for (const ComparisonRow& row : DesignComparison::Rows()) {
        const QString caption = translate(QString::fromUtf8(row.caption));
        QStringList cells{caption};
        for (int c = 0; c < n; ++c) cells << DisplayText(comparison, c, row, translate);
        cells << BestNames(comparison, row);
        rows.push_back(cells);
        // Each figure of a text with words as a plain number, its unit in the caption.
        if (!ShowsWords(row.key)) continue;
        for (const ResultFigure& figure : FiguresOf(row.key)) {
            QStringList figures{FigureName(caption, figure, translate)};
            for (int c = 0; c < n; ++c) figures << FigureText(comparison.Text(c, row), figure.number);
            // Figure rows get an empty best cell; best names appear only on the row's own line.
            rows.push_back(figures << QString());
        }
    }
    return CsvContent(rows);
}

void WriteComparisonWorkbook(const DesignComparison& comparison, const Translate& translate, const QString& fileName) {
    const int n = static_cast<int>(comparison.Columns().size());
    // The sheet writes to the temporary path; an exception before Commit leaves any existing file
    // at fileName untouched.
    AtomicSave save(fileName);
    {
        // The inner scope ends the sheet's lifetime before Commit.
        XlsxSheet sheet(save.temporaryPath(), fileName, translate(QStringLiteral("Сравнение вариантов")));
        sheet.Header(ComparisonHeader(comparison, translate));
        for (const ComparisonRow& row : DesignComparison::Rows()) {
            const QString caption = translate(QString::fromUtf8(row.caption));
            const std::vector<ResultFigure>& figures = FiguresOf(row.key);
            // A text with words shows as its figures; another as itself, its unit in the caption.
            const bool asFigures = ShowsWords(row.key);
            // A row with words spreads over one line per figure; any other row takes one line.
            const std::size_t lines = asFigures ? figures.size() : 1;
            for (std::size_t line = 0; line < lines; ++line) {
                std::vector<XlsxCell> cells;
                // With one figure, a plain row still gets its unit in the caption through
                // FigureName on figures[0].
                cells.push_back(XlsxCell::Text(figures.empty() ? caption : FigureName(caption, figures[line], translate)));
                for (int c = 0; c < n; ++c) {
                    const QString text = asFigures ? FigureText(comparison.Text(c, row), figures[line].number)
                                                   : DisplayText(comparison, c, row, translate);
                    cells.push_back(XlsxCell::Of(text));
                }
                // The best names go only on a row's first line, so a row spread over figures names
                // them once.
                cells.push_back(line == 0 ? XlsxCell::Of(BestNames(comparison, row)) : XlsxCell());
                sheet.Row(cells);
            }
        }
        sheet.Close();
    }
    save.Commit();
}

void WriteComparisonFile(const DesignComparison& comparison, const Translate& translate, const QString& fileName) {
    // The check ignores case, so "a.XLSX" also gives a workbook; any other name is written as CSV.
    if (fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        WriteComparisonWorkbook(comparison, translate, fileName);
    else
        WriteFileAtomically(fileName, ComparisonCsv(comparison, translate));
}

QJsonObject ComparisonJson(const DesignComparison& comparison) {
    QJsonArray columns;
    for (int c = 0; c < static_cast<int>(comparison.Columns().size()); ++c) {
        QJsonObject controls;
        for (const ComparisonRow& row : DesignComparison::Rows())
            controls.insert(QLatin1String(row.key), comparison.Text(c, row));
        columns.append(QJsonObject{{QStringLiteral("name"), comparison.Columns()[static_cast<std::size_t>(c)].name},
                                   {QStringLiteral("controls"), controls}});
    }
    QJsonObject best;
    for (const ComparisonRow& row : DesignComparison::Rows()) {
        const std::vector<int> columnsOfBest = comparison.Best(row);
        // Only the first best column is kept, and rows with no best, whether without a direction
        // or with no numbers, are left out.
        if (!columnsOfBest.empty()) best.insert(QLatin1String(row.key), columnsOfBest.front());
    }
    return QJsonObject{{QStringLiteral("columns"), columns}, {QStringLiteral("best"), best}};
}

}  // namespace rz
