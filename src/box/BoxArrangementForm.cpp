/*
 * Runs the box arrangement window. The constructor builds the controls and starts an
 * ArrangementJob at once. The job calls back from its own threads: each progress or completion
 * call is queued onto the window's thread. Progress is checked against FGeneration, and ShowResult
 * takes the finished rows into FRows once per job, fills the table and selects the first priced
 * row. FHasResult separates the calculating state from the shown one and gates apply, progress and
 * inspection. Recalculate replaces the job with a new generation, and closing cancels it.
 */
#include "box/BoxArrangementForm.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "box/BoxArrangementTexts.h"
#include "box/Gost9142Texts.h"
#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/NumberFormat.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

constexpr int kClientWidth = 1060;
constexpr int kClientHeight = 560;
constexpr int kMinWidth = 720;
constexpr int kMinHeight = 360;
// Upper bound on the threads handed to one job.
constexpr int kMaxThreads = 4;

// The table's columns, in order.
enum Column {
    CellsColumn,
    BoxColumn,
    PerLayerColumn,
    PerPalletColumn,
    TotalColumn,
    GlassColumn,
    BoxShareColumn,
    LatticeColumn,
    PalletColumn,
    ForceColumn,
    GradeColumn,
    NoteColumn,
    ColumnCount
};

// Two lines each, so that the columns stay narrow; each line is translated on its own.
const char* const kHeadings[ColumnCount][2] = {
    {"Ячейки", "дл. × шир."}, {"Ящик внутри,", "мм"},  {"В слое", ""},     {"На", "поддоне"},
    {"Итого", "на 1 л"},      {"Стекло", "на 1 л"},    {"Ящик", "на 1 л"}, {"Решётка", "на 1 л"},
    {"Поддон", "на 1 л"},     {"Усилие", "сжатия, Н"}, {"Марка", ""},      {"Примечание", ""},
};

// Row backgrounds: priced rows no grade carries are light red, rows without figures are grey, and
// other rows keep the table's own background.
const QColor kNotCarried{255, 214, 214};  // light red: no board grade carries the stack
const QColor kNotPriced{224, 224, 224};   // grey: the calculation stopped

QString Tr(const char* source) { return LocalizedText(QString::fromUtf8(source)); }

QString CellsText(CellArrangement cells) {
    return QStringLiteral("%1 × %2").arg(cells.alongLength).arg(cells.alongWidth);
}

QString BoxText(const std::array<double, 3>& box) {
    return FloatToStr(box[0]) + QStringLiteral(" × ") + FloatToStr(box[1]) + QStringLiteral(" × ") + FloatToStr(box[2]);
}

// hardware_concurrency may report 0, so the count is clamped to 1..4: 0 gives 1, 8 gives 4.
int Threads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads); }

// The grade column: the weakest grade that carries the stack, or why there is none.
QString GradeColumnText(const ArrangementRow& row) {
    if (row.carried) return GradeText(row.strength.board.grade);
    if (row.strength.board.grade == ExperimentalGrade) return ExperimentalText();
    return Tr("нет марки");
}

}  // namespace

// Pricing begins before the window is shown. The window is resized before it is centred, so the
// centring uses the final size.
TBoxArrangementForm::TBoxArrangementForm(QWidget* AOwner, const DesignParameters& ADesign,
                                         const Gost9142Scenario& AScenario, const std::vector<int>& ACounts)
    : QDialog(AOwner), FDesign(ADesign), FScenarioValue(AScenario), FCounts(ACounts) {
    SetUpSizeableWindow(this, "BoxArrangementForm", LocalizedText(QStringLiteral("Подбор ящика")));
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    BuildControls();
    Start();
    const QRect area = services().ScreenWorkArea(this);
    move(area.center() - rect().center());
}

TBoxArrangementForm::~TBoxArrangementForm() {
    // Before any member the pricing reads goes.
    FJob.reset();
}

void TBoxArrangementForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    FScenario = Named(new QLabel(ArrangementScenarioText(FScenarioValue), this), "FScenario");
    FScenario->setWordWrap(true);
    layout->addWidget(FScenario);

    auto* countsRow = new QHBoxLayout;
    countsRow->addWidget(Named(new QLabel(Tr("Числа бутылок в ящике:"), this), "FCountsLabel"));
    FCountsEdit = Named(new QLineEdit(ArrangementCountsText(FCounts), this), "FCountsEdit");
    countsRow->addWidget(FCountsEdit, 1);
    FRecalculateButton = Named(new QPushButton(Tr("Пересчитать"), this), "FRecalculateButton");
    connect(FRecalculateButton, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { RecalculateClick(); }); });
    connect(FCountsEdit, &QLineEdit::returnPressed, FRecalculateButton, &QPushButton::click);
    countsRow->addWidget(FRecalculateButton);
    layout->addLayout(countsRow);

    FTable = Named(new QTableWidget(0, ColumnCount, this), "FTable");
    QStringList headings;
    for (const auto& heading : kHeadings)
        headings << (*heading[1] ? Tr(heading[0]) + QLatin1Char('\n') + Tr(heading[1]) : Tr(heading[0]));
    FTable->setHorizontalHeaderLabels(headings);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FTable->verticalHeader()->setVisible(false);
    FTable->horizontalHeader()->setStretchLastSection(true);
    FTable->setWordWrap(false);
    // Any change of selection decides again whether apply is allowed.
    connect(FTable, &QTableWidget::itemSelectionChanged, this, [this] { UpdateApplyButton(); });
    layout->addWidget(FTable, 1);

    auto* bottom = new QHBoxLayout;
    FStatus = Named(new QLabel(this), "FStatus");
    bottom->addWidget(FStatus);
    FProgress = Named(new QProgressBar(this), "FProgress");
    FProgress->setFixedHeight(12);
    FProgress->setTextVisible(false);
    bottom->addWidget(FProgress, 1);
    bottom->addStretch();  // the buttons keep their size when the progress bar goes
    FApplyButton = Named(new QPushButton(Tr("Применить к расчёту"), this), "FApplyButton");
    connect(FApplyButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { ApplyClick(); }); });
    bottom->addWidget(FApplyButton);
    FCloseButton = Named(new QPushButton(Tr("Закрыть"), this), "FCloseButton");
    connect(FCloseButton, &QPushButton::clicked, this, [this] { reject(); });
    bottom->addWidget(FCloseButton);
    layout->addLayout(bottom);
    layout->activate();
}

void TBoxArrangementForm::Start() {
    // The old job is dropped and the rows and table cleared before the new request is built. The
    // progress range is at least 0..1, so an empty list of arrangements still gets a valid range.
    FJob.reset();
    FHasResult = false;
    FRows.clear();
    FTable->setRowCount(0);
    ArrangementRequest request{FDesign, ArrangementsOfCounts(FCounts), FScenarioValue, Threads()};
    const auto total = static_cast<int>(request.arrangements.size());
    FProgress->setRange(0, std::max(total, 1));
    FProgress->setValue(0);
    FProgress->setVisible(true);
    FStatus->setText(Tr("Расчёт вариантов…"));
    UpdateApplyButton();
    // The job tells the window from its own threads; each call is queued to this window's thread and
    // dropped if the window is gone by then. Progress of an earlier job finds another generation in place.
    const int generation = ++FGeneration;
    FJob = std::make_unique<ArrangementJob>(
        std::move(request),
        [this, generation](std::size_t done, std::size_t all) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, done, all] {
                    if (generation == FGeneration) ShowProgress(done, all);
                },
                Qt::QueuedConnection);
        },
        [this] {
            // The completion call carries no generation; ShowResult's own checks turn away a late
            // call, because the job then in place is not done or its result is already shown.
            QMetaObject::invokeMethod(
                this, [this] { ShowResult(); }, Qt::QueuedConnection);
        });
}

void TBoxArrangementForm::ShowProgress(std::size_t done, std::size_t total) {
    // Progress after the result is ignored. The value only grows, so a queued 7 arriving after 9
    // leaves the bar at 9.
    if (FHasResult) return;
    FProgress->setRange(0, static_cast<int>(std::max<std::size_t>(total, 1)));
    FProgress->setValue(std::max(FProgress->value(), static_cast<int>(done)));
}

void TBoxArrangementForm::ShowResult() {
    // Runs once per job, and only when the job in place has finished; Wait is still called before
    // its rows are read.
    if (FHasResult || !FJob || !FJob->Done()) return;
    FJob->Wait();
    FRows = FJob->Result();
    FHasResult = true;
    FProgress->setVisible(false);
    const auto carried = std::count_if(FRows.begin(), FRows.end(), [](const ArrangementRow& r) { return r.carried; });
    FStatus->setText(
        LocalizedText(QStringLiteral("Вариантов: %1; выдерживают штабель: %2")).arg(FRows.size()).arg(carried));
    FillTable();
    // The first row is selected only when it has figures, so apply never starts enabled on an
    // error row.
    if (!FRows.empty() && FRows.front().Priced()) SelectRow(0);
    UpdateApplyButton();
}

// Relies on a job being in place whenever there is no result, which the constructor's Start
// ensures.
void TBoxArrangementForm::WaitForResult() {
    if (FHasResult) return;
    FJob->Wait();
    ShowResult();
}

// Rows without figures show only their cells and the error note on grey. Priced rows no grade
// carries get a note and a light red background.
void TBoxArrangementForm::FillTable() {
    FTable->setRowCount(static_cast<int>(FRows.size()));
    for (int i = 0; i < static_cast<int>(FRows.size()); ++i) {
        const ArrangementRow& row = FRows[static_cast<std::size_t>(i)];
        QString texts[ColumnCount];
        texts[CellsColumn] = CellsText(row.cells);
        if (row.Priced()) {
            texts[BoxColumn] = BoxText(row.box);
            texts[PerLayerColumn] = QString::number(row.perLayer);
            texts[PerPalletColumn] = QString::number(row.perPallet);
            texts[TotalColumn] = FormatDecimals(row.shares.total, 3);
            texts[GlassColumn] = FormatDecimals(row.shares.glass, 3);
            texts[BoxShareColumn] = FormatDecimals(row.shares.box, 3);
            texts[LatticeColumn] = FormatDecimals(row.shares.lattice, 3);
            texts[PalletColumn] = FormatDecimals(row.shares.pallet, 3);
            texts[ForceColumn] = ShownTexts(row.strength.load).forceText;
            texts[GradeColumn] = GradeColumnText(row);
            if (!row.carried) texts[NoteColumn] = Tr("ни одна марка гофрокартона не выдерживает штабель");
        } else {
            texts[NoteColumn] = ArrangementErrorText(row);
        }
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Numeric columns are right-aligned; cells, box and note stay left.
            if (c != NoteColumn && c != BoxColumn && c != CellsColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!row.Priced())
                item->setBackground(kNotPriced);
            else if (!row.carried)
                item->setBackground(kNotCarried);
            FTable->setItem(i, c, item);
        }
    }
    FTable->resizeColumnsToContents();
}

void TBoxArrangementForm::SelectRow(int row) {
    if (row >= 0 && row < FTable->rowCount()) FTable->selectRow(row);
}

// Apply is enabled only once the result is shown, a row is selected and the current row has
// figures.
void TBoxArrangementForm::UpdateApplyButton() {
    const int row = FTable->currentRow();
    const bool selectable = FHasResult && !FTable->selectedItems().isEmpty() && row >= 0 &&
                            row < static_cast<int>(FRows.size()) && FRows[static_cast<std::size_t>(row)].Priced();
    FApplyButton->setEnabled(selectable);
}

// If parsing throws, FCounts and the table stay as they were. A valid list is written back in
// normal form: "12;6  20" becomes "12, 6, 20".
void TBoxArrangementForm::RecalculateClick() {
    FCounts = ParseArrangementCounts(FCountsEdit->text());
    FCountsEdit->setText(ArrangementCountsText(FCounts));
    Start();
}

// Repeats the button's checks because the command can be called without the button.
void TBoxArrangementForm::ApplyClick() {
    const int row = FTable->currentRow();
    if (!FHasResult || row < 0 || row >= static_cast<int>(FRows.size())) return;
    const ArrangementRow& chosen = FRows[static_cast<std::size_t>(row)];
    if (!chosen.Priced()) return;
    FChosen = chosen.cells;
    accept();
}

// Cancels first, then shows a result only if the job already finished, so a closed window can
// still report its rows.
void TBoxArrangementForm::done(int result) {
    if (FJob) FJob->Cancel();
    ShowResult();
    QDialog::done(result);
}

// grab is not const, hence the cast.
QImage TBoxArrangementForm::Picture() const { return const_cast<TBoxArrangementForm*>(this)->grab().toImage(); }

// Const and without an event loop, so it cannot run ShowResult; it reads the job's result directly
// when the rows are not yet shown.
QJsonObject TBoxArrangementForm::Inspect() const {
    // Described once every row is priced: the batch has no event loop to wait in.
    if (FJob) FJob->Wait();
    const std::vector<ArrangementRow>& rows = FHasResult ? FRows : FJob->Result();
    QJsonObject texts;
    texts.insert(QStringLiteral("FScenario"), FScenario->text());
    texts.insert(QStringLiteral("FCountsEdit"), FCountsEdit->text());
    QJsonObject values;
    QJsonArray counts;
    for (const int count : FCounts) counts.append(count);
    values.insert(QStringLiteral("counts"), counts);
    QJsonObject window = WindowDescription(this, texts, values);
    QJsonArray described;
    for (const ArrangementRow& row : rows) described.append(ArrangementRowDescription(row));
    window.insert(QStringLiteral("rows"), described);
    return window;
}
