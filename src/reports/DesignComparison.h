#pragma once
// Designs side by side: each column one design (a snapshot of the main window's inputs, or a
// design file) with the results of its full calculation; each row one main input or one result
// of the results panel and the pallet tab, the best value of a result row marked. No window: the
// comparison window, its exports and the batch command's --compare show the same table.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <vector>

#include "bottle/FullCalculation.h"

namespace rz {

// A source text in the interface's language.
using Translate = std::function<QString(const QString&)>;

struct ComparisonRow {
    enum class Best { None, Lowest, Highest };
    const char* key;      // the control that shows the value, or "LargestDiameter"
    const char* caption;  // source text
    bool result;          // a result (false: an input)
    Best best = Best::None;
};

struct ComparedDesign {
    QString name;
    int number = 0;  // a design of no file: its number; its name is "Вариант <number>" in the language in force
    DesignParameters parameters;  // as entered
    FullCalculationResult result;
};

class DesignComparison {
public:
    static constexpr int kMaxColumns = 20;

    // Every row in display order: the inputs, then the results.
    static const std::vector<ComparisonRow>& Rows();

    const std::vector<ComparedDesign>& Columns() const { return columns_; }
    bool Full() const { return static_cast<int>(columns_.size()) >= kMaxColumns; }
    // Calculates the design and adds it as the last column; false when the table is full.
    bool Add(const QString& name, const DesignParameters& parameters);
    // The same for a design of no file, named by its number.
    bool AddNumbered(int number, const DesignParameters& parameters);
    // The design of a file under the file's name: EInOutError when unreadable, EConvertError
    // when it is no design (nothing is added then); false when the table is full.
    bool AddFile(const QString& fileName);
    void Remove(int column);
    // Moves a column to another place; the others keep their order.
    void Move(int column, int to);
    // The language of the units in the results (the source texts until set); every column is
    // calculated again in it.
    void SetLanguage(Translate language);

    // The value as its control shows it (item indexes for radio groups); empty for a result the
    // design's calculation did not reach.
    QString Text(int column, const ComparisonRow& row) const;
    // The columns holding the best value of a result row (every one of them on a tie); none for
    // a row without a better direction.
    std::vector<int> Best(const ComparisonRow& row) const;
    // Whether the column's costs per litre are known (its calculation reached them).
    bool HasShares(int column) const;

private:
    QString NumberedName(int number) const;
    FullCalculationResult Calculate(const DesignParameters& parameters) const;

    std::vector<ComparedDesign> columns_;
    Translate language_;
};

// The table as the window shows it: the caption of each row, the text of each column, a radio
// group's item as its caption; `translate` gives the interface's language.
QString DisplayText(const DesignComparison& comparison, int column, const ComparisonRow& row,
                    const Translate& translate);
// The table as CSV (platform/CsvTable): a header of the design names, one row per table row, and
// a last column naming the best designs of a result row; a row whose text holds words ("540 кг.")
// is followed by a row per figure, plain numbers with the unit in the caption.
QByteArray ComparisonCsv(const DesignComparison& comparison, const Translate& translate);
// The table as a workbook for people: figures as number cells, units in the captions, the texts
// that only repeat them left out. Raises EInOutError; an old file stays unless the new one is
// complete.
void WriteComparisonWorkbook(const DesignComparison& comparison, const Translate& translate, const QString& fileName);
// A workbook for a name that ends in ".xlsx", otherwise the CSV file.
void WriteComparisonFile(const DesignComparison& comparison, const Translate& translate, const QString& fileName);
// {"columns": [{"name", "controls": {key: text}}], "best": {key: first best column}}.
QJsonObject ComparisonJson(const DesignComparison& comparison);

}  // namespace rz
