/*
 * Shows a dialog listing the compared designs as table columns, one row per compared quantity.
 * Each row's best values are bold on a light green background, and a stacked cost chart sits below
 * the table. Every button runs through Guarded, changes the shared DesignComparison, then calls
 * Refill to rebuild the table, chart and button states from it. Apply passes the selected design's
 * parameters to the caller's callback and closes the dialog. ComparisonPage draws the same table
 * and chart on a report-sized image for PDF export.
 */
#include "reports/ComparisonWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/AtomicFile.h"
#include "platform/CommandGuard.h"
#include "platform/Errors.h"
#include "platform/FormKit.h"
#include "platform/Services.h"
#include "reports/ComparisonChart.h"
#include "reports/ImagePdf.h"
#include "reports/JpegEncoder.h"
#include "reports/ReportPage.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// Marks a row's best values both in the window's table and on the exported page.
const QColor kBestBackground(198, 239, 206);

// Localizes a UTF-8 caption literal to the interface language.
QString Tr(const char* text) { return LocalizedText(QString::fromUtf8(text)); }
// The interface's language for the shared drawing and export.
const Translate kInterfaceLanguage = [](const QString& text) { return LocalizedText(text); };

// Computes the row's best columns again on each call; Refill instead computes them once per row.
bool IsBest(const DesignComparison& comparison, const ComparisonRow& row, int column) {
    const std::vector<int> best = comparison.Best(row);
    return std::find(best.begin(), best.end(), column) != best.end();
}

// The chart as a control of the window.
class CostChartView : public QWidget {
public:
    // Holds a reference to the dialog's comparison and paints whatever it holds at paint time;
    // Refill's update call triggers the repaint.
    CostChartView(const DesignComparison& comparison, QWidget* parent) : QWidget(parent), comparison_(comparison) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawCostChart(painter, rect(), comparison_, kInterfaceLanguage);
    }

private:
    const DesignComparison& comparison_;
};

}  // namespace

template <class F>
void TComparisonForm::Guarded(F&& command) {
    RunGuarded(this, std::forward<F>(command));
}

// apply_ receives the chosen design's parameters. The comparison is held by reference, so the
// caller sees the changes made here.
TComparisonForm::TComparisonForm(QWidget* parent, DesignComparison& comparison, Apply apply)
    : QDialog(parent), comparison_(comparison), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("ComparisonForm"));
    setWindowTitle(Tr("Сравнение вариантов"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 820);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    // Creates a named, localized button, routes its click to the handler through Guarded and
    // appends it to the button row. Because buttons are added in creation order, Close ends up
    // right of the stretch.
    auto button = [&](const char* name, const char* caption, auto handler) {
        auto* b = Named(new QPushButton(Tr(caption), this), name);
        connect(b, &QPushButton::clicked, this, [this, handler] { Guarded([&] { handler(); }); });
        buttons->addWidget(b);
        return b;
    };
    AddFileButton = button("AddFileButton", "Добавить файл…", [this] { AddFileClick(); });
    RemoveButton = button("RemoveButton", "Удалить", [this] { RemoveClick(); });
    MoveLeftButton = button("MoveLeftButton", "◀ Влево", [this] { MoveClick(-1); });
    MoveRightButton = button("MoveRightButton", "Вправо ▶", [this] { MoveClick(+1); });
    ApplyButton = button("ApplyButton", "Применить в главном окне", [this] { ApplyClick(); });
    CsvButton = button("CsvButton", "Экспорт CSV…", [this] { CsvClick(); });
    PdfButton = button("PdfButton", "Экспорт PDF…", [this] { PdfClick(); });
    buttons->addStretch();
    // Close rejects the dialog, so the caller can tell it was closed without Apply.
    CloseButton = button("CloseButton", "Закрыть", [this] { reject(); });
    layout->addLayout(buttons);

    Table = Named(new QTableWidget(this), "ComparisonTable");
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicks select one whole column at a time, matching the one-design-per-column layout that
    // SelectedColumn reads.
    Table->setSelectionBehavior(QAbstractItemView::SelectColumns);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->verticalHeader()->setDefaultSectionSize(20);
    // The chosen column stays readable and its best values stay marked.
    Table->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: #dce8f5; color: black; }"));
    layout->addWidget(Table, 3);
    Chart = Named(new CostChartView(comparison_, this), "CostChart");
    Chart->setMinimumHeight(220);
    layout->addWidget(Chart, 2);
    // Fills the table and button states for the comparison as it stands when the dialog opens.
    Refill();
}

void TComparisonForm::Refill() {
    // Read before clear, because clearing the table drops its selection.
    const int selected = SelectedColumn();
    const auto& rows = DesignComparison::Rows();
    const int n = static_cast<int>(comparison_.Columns().size());
    Table->clear();
    Table->setRowCount(static_cast<int>(rows.size()));
    Table->setColumnCount(n);
    QStringList names, captions;
    for (const ComparedDesign& design : comparison_.Columns()) names << design.name;
    for (const ComparisonRow& row : rows) captions << Tr(row.caption);
    Table->setHorizontalHeaderLabels(names);
    Table->setVerticalHeaderLabels(captions);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // Best columns are computed once per row, and a row can mark several columns.
        const std::vector<int> best = comparison_.Best(rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < n; ++c) {
            auto* item = new QTableWidgetItem(
                DisplayText(comparison_, c, rows[static_cast<std::size_t>(r)], kInterfaceLanguage));
            if (std::find(best.begin(), best.end(), c) != best.end()) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(kBestBackground);
            }
            Table->setItem(r, c, item);
        }
    }
    Table->resizeColumnsToContents();
    // Keeps the previous column selected, clamped into range. If the last of 3 columns (index 2)
    // is selected and removed, 2 columns remain and index 1 is selected.
    if (n > 0) Table->selectColumn(std::clamp(selected, 0, n - 1));
    const bool any = n > 0;
    // With no columns there is nothing to remove, move, apply or export.
    for (QPushButton* b : {RemoveButton, MoveLeftButton, MoveRightButton, ApplyButton, CsvButton, PdfButton})
        b->setEnabled(any);
    // Adding stays possible until the comparison reports itself full.
    AddFileButton->setEnabled(!comparison_.Full());
    Chart->update();
}

int TComparisonForm::SelectedColumn() const {
    const QList<QTableWidgetSelectionRange> ranges = Table->selectedRanges();
    // Falls back to the current column, then to 0, so an empty table gives 0; MoveClick and
    // ApplyClick check it against the column count.
    if (!ranges.isEmpty()) return ranges.front().leftColumn();
    return Table->currentColumn() >= 0 ? Table->currentColumn() : 0;
}

void TComparisonForm::AddFileClick() {
    const QString file =
        services().AskOpenFileName(this, Tr("Добавить файл"), Tr("Варианты") + QStringLiteral(" (*.ini)"));
    if (file.isEmpty()) return;
    try {
        comparison_.AddFile(file);
    } catch (const EConvertError&) {
        ShowMessage(Tr("Ошибка в файле bottle.ini"), this);
        return;
    }
    Refill();
    // A new design is added as the last column, so that column is selected.
    Table->selectColumn(static_cast<int>(comparison_.Columns().size()) - 1);
}

void TComparisonForm::RemoveClick() {
    comparison_.Remove(SelectedColumn());
    Refill();
}

void TComparisonForm::MoveClick(int by) {
    const int from = SelectedColumn();
    const int to = from + by;
    // Moving the first column left or the last column right does nothing.
    if (to < 0 || to >= static_cast<int>(comparison_.Columns().size())) return;
    comparison_.Move(from, to);
    Refill();
    // The selection follows the moved design.
    Table->selectColumn(to);
}

void TComparisonForm::ApplyClick() {
    const int column = SelectedColumn();
    // Guards the empty comparison, where SelectedColumn still gives 0.
    if (column >= static_cast<int>(comparison_.Columns().size())) return;
    // Without a callback, the dialog still closes with accept.
    if (apply_) apply_(comparison_.Columns()[static_cast<std::size_t>(column)].parameters);
    accept();
}

void TComparisonForm::CsvClick() {
    // A name ending in .xlsx gives a workbook for people, any other the CSV for programs.
    const QString file = services().AskSaveFileName(this, Tr("Экспорт CSV"), QStringLiteral("comparison.csv"),
                                                    QStringLiteral("CSV (*.csv);;Excel (*.xlsx)"), QStringLiteral("csv"));
    if (!file.isEmpty()) WriteComparisonFile(comparison_, kInterfaceLanguage, file);
}

void TComparisonForm::PdfClick() {
    const QString file = services().AskSaveFileName(this, Tr("Экспорт PDF"), QStringLiteral("comparison.pdf"),
                                                    QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty()) return;
    // The page is encoded as one JPEG at quality 94 and written as a one-page PDF of the report
    // page size.
    WriteImagePdf(EncodeJpeg(ComparisonPage(comparison_, kInterfaceLanguage), 94), file, kReportPageWidth,
                  kReportPageHeight);
}

// Draws on white in Arial: a bold 16-pixel title, a header row of design names, one row per
// compared quantity, and the cost chart in the space left below.
QImage ComparisonPage(const DesignComparison& comparison, const Translate& translate) {
    QImage page(kReportPageWidth, kReportPageHeight, QImage::Format_RGB888);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(kReportLeft, 50, translate(QStringLiteral("Сравнение вариантов")));

    const auto& rows = DesignComparison::Rows();
    const int n = static_cast<int>(comparison.Columns().size());
    const int captionWidth = 170;
    const int left = kReportLeft, right = kReportPageWidth - kReportLeft;
    // Each design column shares what is left after the 170-wide caption column. With 4 designs and
    // 500 units between the margins, each gets 82.
    const int columnWidth = n > 0 ? (right - left - captionWidth) / n : 0;
    const int rowHeight = 16;
    font.setBold(false);
    // More columns get smaller type: up to 4 designs use 10 pixels, 5 to 8 use 8, and more than 8
    // use 7.
    font.setPixelSize(n > 8 ? 7 : n > 4 ? 8 : 10);
    painter.setFont(font);
    int y = 70;
    // Draws one cell at the current y, inset by 2 on each side and elided at the right to fit. y
    // is captured by reference, so the loops below move it down row by row.
    auto cell = [&](int x, int width, const QString& text, bool bold, Qt::Alignment align) {
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        painter.drawText(QRect(x + 2, y, width - 4, rowHeight), align | Qt::AlignVCenter,
                         QFontMetrics(f).elidedText(text, Qt::ElideRight, width - 4));
    };
    for (int c = 0; c < n; ++c)
        cell(left + captionWidth + c * columnWidth, columnWidth, comparison.Columns()[static_cast<std::size_t>(c)].name,
             true, Qt::AlignHCenter);
    y += rowHeight;
    for (const ComparisonRow& row : rows) {
        // A light grey rule above each row separates it from the row before.
        painter.setPen(QColor(210, 210, 210));
        painter.drawLine(left, y, right, y);
        painter.setPen(Qt::black);
        cell(left, captionWidth, translate(QString::fromUtf8(row.caption)), false, Qt::AlignLeft);
        for (int c = 0; c < n; ++c) {
            const int x = left + captionWidth + c * columnWidth;
            const bool best = IsBest(comparison, row, c);
            // The best background starts one unit below the rule, so the rule stays visible.
            if (best) painter.fillRect(QRect(x, y + 1, columnWidth, rowHeight - 1), kBestBackground);
            cell(x, columnWidth, DisplayText(comparison, c, row, translate), best, Qt::AlignHCenter);
        }
        y += rowHeight;
    }
    // Restores the regular font, so the chart's legend and labels use it instead of the last
    // cell's.
    painter.setFont(font);
    // The chart starts 24 below the table and ends 40 above the page bottom.
    DrawCostChart(painter, QRect(left, y + 24, right - left, kReportPageHeight - y - 24 - 40), comparison, translate);
    return page;
}

}  // namespace rz
