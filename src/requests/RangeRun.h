#pragma once
// The range run: a table of designs (a header row of control names, one design a row) calculated
// on worker threads with the calculation library, without a window. Each design starts from the
// defaults and takes its row's values as a request file's lines; its output row holds its values,
// the text of every result control as the main window would show it, and the error that stopped
// it. Output rows come in input order whatever the threads' order.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace rz {

struct RangeTable {
    QStringList columns;            // control names
    std::vector<QStringList> rows;  // one design each; a missing or empty cell keeps the default
};

// The table of a CSV file (see ParseCsv). Raises EConvertError for a file without a header row.
RangeTable ParseRangeTable(const QByteArray& content);
// The header's names that name no input control: their cells change nothing.
QStringList UnknownRangeColumns(const QStringList& columns);

// The output header: the input columns, the result controls (the search's too with `search`),
// each followed by its figures when its text holds words ("Label109 [кг.]" beside "Label109",
// see ResultFigures), "error" (the fault or the message that stopped the design, and the values a
// later column reset) and "messages" (the others).
QStringList RangeHeader(const QStringList& columns, bool search);
// The columns of the output a workbook for people shows, by their index in the output row, with
// their names: the inputs, each result as its figures (units in the names), "error" and
// "messages"; a result text whose figures stand beside it is left out.
struct RangeWorkbookColumn {
    int output;
    QString name;
};
std::vector<RangeWorkbookColumn> RangeWorkbookColumns(const QStringList& columns, bool search);

class RangeDesigns {
public:
    RangeDesigns(const QStringList& columns, bool search);
    // The output row of one design. Its cells take effect left to right, as a request's lines do,
    // handlers included: a later column may reset what an earlier one set (a shape's radio group
    // resets the compression factor). Each such reset is said in the error cell, and in resets
    // when it is given ("RadioGroup4 resets Edit48 of an earlier column").
    QStringList Run(const QStringList& values, QStringList* resets = nullptr) const;

private:
    struct Resolved;
    std::shared_ptr<const Resolved> resolved_;
};

// Every design on `jobs` threads (at least one; see RunRangeStream); row i of the result belongs to
// design i. `progress` is called on the calling thread with the number of designs done, about five
// times a second and once at the end.
std::vector<QStringList> RunRange(const RangeTable& table, bool search, int jobs,
                                  const std::function<void(std::size_t done)>& progress = {});

// The output file's content: the header and the rows, as CsvContent writes them.
QByteArray RangeOutput(const RangeTable& table, bool search, const std::vector<QStringList>& results);

}  // namespace rz
