/*
 * Turns a table of control names and values into output rows. RangeDesigns resolves the columns
 * once; Run then enters one row's values into default parameters, notes any value a later column
 * reset, and calculates, either fully or with the diameter search. RunRange streams the table's
 * rows through RunRangeStream and collects the results in order. RangeHeader, RangeWorkbookColumns
 * and RangeOutput describe the same layout Run produces: inputs, results with their figures, error
 * and messages.
 */
#include "requests/RangeRun.h"

#include <algorithm>

#include "bottle/ControlValues.h"
#include "bottle/DesignResults.h"
#include "bottle/ResultFigures.h"
#include "main/DrawingChecks.h"
#include "platform/CsvTable.h"
#include "platform/Errors.h"
#include "requests/RangeStream.h"

namespace rz {
namespace {

const QString kMessageSeparator = QStringLiteral(" | ");

// The error cell and the messages cell of a calculation; the error cell also warns of a value
// that a later column reset.
QStringList Outcome(const FullCalculationResult& r, const std::exception_ptr& error, const QStringList& resets) {
    QStringList messages(r.messages.begin(), r.messages.end());
    QString stop = ErrorText(error);
    // A stop at the lattice cost becomes the error only when no fault was raised; its message then
    // leaves the messages cell so it is not said twice.
    if (stop.isEmpty() && r.stoppedAtLatticeCost) {
        stop = LatticeBelowWorkMessage;
        messages.removeOne(LatticeBelowWorkMessage);
    }
    QStringList errors = resets;
    if (!stop.isEmpty()) errors.prepend(stop);
    return {errors.join(kMessageSeparator), messages.join(kMessageSeparator)};
}

// What the error cell says of a value a later column reset.
QString ResetWarning(const QString& later, const QString& earlier) {
    return QStringLiteral("%1 resets %2 of an earlier column").arg(later, earlier);
}

// The result controls of a full calculation, or of the search.
std::vector<const char*> ResultControlsOf(bool search) {
    std::vector<const char*> results = FullCalculationResultControls();
    // Search results follow the full calculation's results, in the same order that RangeHeader and
    // RangeWorkbookColumns use.
    if (search) results.insert(results.end(), SearchResultControls().begin(), SearchResultControls().end());
    return results;
}

// A result's cell, and its figures beside it when its text holds words ("540 кг.": 540).
void AddResult(QStringList& row, const ResultControl& control, const QString& shown) {
    row << shown;
    // Figures are added only for controls whose text holds words, which matches the extra columns
    // in the header.
    if (ShowsWords(control.control))
        for (const ResultFigure& figure : FiguresOf(control.control)) row << FigureText(shown, figure.number);
}

// The value an input control shows.
QString ShownText(const DesignParameters& parameters, const InputControl& control) {
    return control.field ? InputText(parameters, *control.field) : PositionEditText(parameters, control.positionEdit);
}

}  // namespace

struct RangeDesigns::Resolved {
    QStringList columns;
    std::vector<InputControl> inputs;
    std::vector<ResultControl> results;
    bool search = false;
};

RangeTable ParseRangeTable(const QByteArray& content) {
    std::vector<QStringList> rows = ParseCsv(content);
    // An empty file is the only error; a header with no data rows gives a table with no rows.
    if (rows.empty()) throw EConvertError(QStringLiteral("the table has no header row"));
    RangeTable table;
    table.columns = rows.front();
    for (QString& column : table.columns) column = column.trimmed();
    table.rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    return table;
}

QStringList UnknownRangeColumns(const QStringList& columns) {
    QStringList unknown;
    for (const QString& column : columns)
        if (!FindInputControl(column).Found()) unknown << column;
    return unknown;
}

std::vector<RangeWorkbookColumn> RangeWorkbookColumns(const QStringList& columns, bool search) {
    std::vector<RangeWorkbookColumn> shown;
    int output = 0;
    for (const QString& column : columns) shown.push_back({output++, column});
    for (const char* control : ResultControlsOf(search)) {
        const QString name = QLatin1String(control);
        const std::vector<ResultFigure>& figures = FiguresOf(control);
        if (!ShowsWords(control)) {
            // A result without words shows as itself, or under its first figure's name when it has
            // figures.
            shown.push_back({output++, figures.empty() ? name : FigureName(name, figures.front())});
            continue;
        }
        // Skipping this index keeps the indexes aligned with RangeHeader, where the text column
        // comes before its figures.
        ++output;  // the text: its figures follow
        for (const ResultFigure& figure : figures) shown.push_back({output++, FigureName(name, figure)});
    }
    shown.push_back({output++, QStringLiteral("error")});
    shown.push_back({output++, QStringLiteral("messages")});
    return shown;
}

QStringList RangeHeader(const QStringList& columns, bool search) {
    QStringList header = columns;
    const auto add = [&header](const char* control) {
        header << QLatin1String(control);
        if (ShowsWords(control))
            for (const ResultFigure& figure : FiguresOf(control)) header << FigureName(QLatin1String(control), figure);
    };
    for (const char* control : ResultControlsOf(search)) add(control);
    header << QStringLiteral("error") << QStringLiteral("messages");
    return header;
}

RangeDesigns::RangeDesigns(const QStringList& columns, bool search) {
    // Resolved once and held as const, so one designs object serves every worker thread, which
    // only reads it.
    auto resolved = std::make_shared<Resolved>();
    resolved->columns = columns;
    for (const QString& column : columns) resolved->inputs.push_back(FindInputControl(column));
    resolved->results = ResolveResultControls(ResultControlsOf(search));
    resolved->search = search;
    resolved_ = std::move(resolved);
}

QStringList RangeDesigns::Run(const QStringList& values, QStringList* resets) const {
    const Resolved& r = *resolved_;
    DesignParameters parameters;
    QStringList row;
    row.reserve(static_cast<qsizetype>(r.inputs.size() + r.results.size() + 2));
    // What each column set, to tell when a later column's handler changes it (a shape's radio
    // group resets the compression factor): the cells take effect left to right, as a request's
    // lines do, so the later column wins.
    std::vector<std::pair<std::size_t, QString>> entered;
    QStringList warnings;
    for (std::size_t i = 0; i < r.inputs.size(); ++i) {
        // A short row leaves its remaining columns empty, and those keep their defaults.
        const QString value =
            i < static_cast<std::size_t>(values.size()) ? values[static_cast<qsizetype>(i)] : QString();
        row << value;
        // Empty cells and unknown columns are echoed into the row but never entered or tracked.
        if (value.isEmpty() || !r.inputs[i].Found()) continue;
        EnterControlValue(parameters, r.inputs[i], value);
        // Every column entered earlier is read again after each entry. If its shown text changed,
        // a warning names both columns, and the new text becomes the baseline so the same change
        // is not reported twice.
        for (auto& [column, shown] : entered) {
            const QString now = ShownText(parameters, r.inputs[column]);
            if (now == shown) continue;
            warnings << ResetWarning(r.columns[static_cast<qsizetype>(i)], r.columns[static_cast<qsizetype>(column)]);
            shown = now;
        }
        entered.emplace_back(i, ShownText(parameters, r.inputs[i]));
    }
    // Identical warnings, such as those from a column name repeated in the header, are kept once.
    warnings.removeDuplicates();
    if (resets) *resets = warnings;
    // The window's drawings of the calculation fault where it would.
    DrawingFaults drawing;
    if (r.search) {
        const DesignSearch run = DiameterSearch(parameters, nullptr, &drawing);
        for (const ResultControl& control : r.results) AddResult(row, control, ResultText(run, control));
        // The search takes its error from run.Error() and the full calculation from result.error;
        // both fill the same two final cells.
        row << Outcome(run.calculation, run.Error(), warnings);
    } else {
        const FullCalculationResult result = FullCalculation(parameters, {}, &drawing);
        for (const ResultControl& control : r.results) AddResult(row, control, ResultText(result, control));
        row << Outcome(result, result.error, warnings);
    }
    return row;
}

std::vector<QStringList> RunRange(const RangeTable& table, bool search, int jobs,
                                  const std::function<void(std::size_t done)>& progress) {
    std::vector<QStringList> results;
    results.reserve(table.rows.size());
    std::size_t next = 0;
    // The temporary RangeDesigns lives until RunRangeStream returns, and that call joins its
    // workers before returning.
    RunRangeStream(
        RangeDesigns(table.columns, search),
        [&](QStringList& row) {
            // The source reads the table by index and reports false once every row has been handed
            // out.
            if (next == table.rows.size()) return false;
            row = table.rows[next++];
            return true;
        },
        [&](QStringList row) { results.push_back(std::move(row)); }, jobs,
        [&](const RangeProgress& done) {
            if (progress) progress(done.done);
        });
    return results;
}

QByteArray RangeOutput(const RangeTable& table, bool search, const std::vector<QStringList>& results) {
    QByteArray content = CsvContent({RangeHeader(table.columns, search)});
    // The header is built from the table's columns, so results must come from the same columns and
    // the same search flag.
    for (const QStringList& row : results) content += CsvRow(row);
    return content;
}

}  // namespace rz
