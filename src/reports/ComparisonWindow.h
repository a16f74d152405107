#pragma once
// The window "Сравнение вариантов": the compared designs in columns, the best value of each
// result row marked, the cost per litre of each as a stacked bar; a column can be removed, moved,
// or applied back to the main window; the table goes out as CSV or as a PDF page.
#include <QDialog>
#include <functional>

#include "reports/DesignComparison.h"

class QPushButton;
class QTableWidget;

namespace rz {

class TComparisonForm : public QDialog {
    Q_OBJECT
public:
    using Apply = std::function<void(const DesignParameters&)>;
    // The columns live in `comparison` (the main window keeps them between showings); `apply`
    // enters a design into the main window.
    TComparisonForm(QWidget* parent, DesignComparison& comparison, Apply apply);

    void AddFileClick();
    void RemoveClick();
    void MoveClick(int by);  // -1 left, +1 right
    void ApplyClick();       // the selected design into the main window; the window then closes
    void CsvClick();
    void PdfClick();
    // Fills the table and redraws the chart from the comparison.
    void Refill();
    int SelectedColumn() const;

    QTableWidget* Table = nullptr;
    QWidget* Chart = nullptr;
    QPushButton *AddFileButton = nullptr, *RemoveButton = nullptr, *MoveLeftButton = nullptr,
                *MoveRightButton = nullptr, *ApplyButton = nullptr, *CsvButton = nullptr, *PdfButton = nullptr,
                *CloseButton = nullptr;

private:
    template <class F>
    void Guarded(F&& command);

    DesignComparison& comparison_;
    Apply apply_;
};

// The PDF page of the comparison: the table and the chart on a 595 x 842 picture.
QImage ComparisonPage(const DesignComparison& comparison, const Translate& translate);

}  // namespace rz
