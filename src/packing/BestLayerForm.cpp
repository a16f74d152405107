/*
 * Shows the best-layer search in a dialog while a BestLayerJob runs it. The constructor builds the
 * plan and the search row, shows the searching state and starts the job, whose callback queues
 * ShowResult onto the window's thread. ShowResult copies the job's result into FBest once and sets
 * FHasResult; from then on the picture, pattern saving and Inspect use it, while before that the
 * plan shows an empty pallet. StopClick asks the job to stop, closing cancels it, and Export and
 * WaitForResult block on it for callers without an event loop.
 */
#include "packing/BestLayerForm.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "packing/BestLayerDrawing.h"
#include "packing/BestLayerTexts.h"
#include "packing/LayerWindowShell.h"
#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/PaintBox.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

// The initial client size and the smallest size the user can shrink to; kPanelHeight is passed to
// the shell as the summary panel's height.
constexpr int kClientWidth = 720;
constexpr int kClientHeight = 620;
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 420;
constexpr int kPanelHeight = 64;

}  // namespace

TBestLayerForm::TBestLayerForm(QWidget* AOwner, const BestLayerRequest& ARequest, const BestLayerStack& AStack,
                               const LayerOptions& AOptions)
    : QDialog(AOwner), FRequest(ARequest), FStack(AStack) {
    SetUpSizeableWindow(this, "BestLayerForm", LocalizedText(QStringLiteral("Лучшая схема слоя")));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    PaintWhite(this);
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kMinWidth, kMinHeight);

    // ShowSearching writes into the controls, so they must be built first.
    BuildControls();
    ShowSearching();

    // The job tells the window from its own thread; the call is queued to this window's thread and
    // dropped if the window is gone by then.
    FJob = std::make_unique<BestLayerJob>(FRequest, AOptions, [this] {
        QMetaObject::invokeMethod(
            this, [this] { ShowResult(); }, Qt::QueuedConnection);
    });

    const QRect area = services().ScreenWorkArea(this);
    move(area.center() - rect().center());
}

TBestLayerForm::~TBestLayerForm() {
    // Before any member the search reads goes.
    FJob.reset();
}

void TBestLayerForm::BuildControls() {
    FPaint = Named(new PaintBox(this), "FPaint");
    // The paint box asks for the picture on each paint, so a resize redraws at the new size and
    // ShowResult's update brings in the boxes.
    FPaint->setDrawing([this](QImage& picture) { picture = Picture(); });
    FPaint->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FPaint, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FPopupMenu->popup(FPaint->mapToGlobal(at)); });
    const LayerWindowShell shell = BuildLayerWindowShell(
        this, FPaint, "FCount", kPanelHeight, QMargins(8, 4, 8, 4), [this] { CopyPictureClick(); },
        [this] { SavePatternClick(); });
    FCount = shell.summary;
    FPopupMenu = shell.menu;
    FCopyItem = shell.copyItem;
    FSavePatternItem = shell.savePatternItem;

    auto* searchRow = new QHBoxLayout;
    // The progress bar and stop button share the summary label's parent and are added as one row
    // under it.
    FProgress = Named(new QProgressBar(FCount->parentWidget()), "FProgress");
    FProgress->setRange(0, 0);  // no end known: it only shows that the search runs
    FProgress->setTextVisible(false);
    FProgress->setFixedHeight(12);
    searchRow->addWidget(FProgress, 1);
    FStopButton = Named(new QPushButton(LocalizedText(QStringLiteral("Остановить поиск")), FCount->parentWidget()),
                        "FStopButton");
    connect(FStopButton, &QPushButton::clicked, this, [this] { StopClick(); });
    searchRow->addWidget(FStopButton);
    shell.panelLayout->addLayout(searchRow);
    layout()->activate();
}

void TBestLayerForm::ShowSearching() {
    FCount->setText(SearchingText());
    FProgress->setVisible(true);
    FStopButton->setVisible(true);
    // Saving stays disabled until a result exists; ShowResult enables it.
    FSavePatternItem->setEnabled(false);
}

void TBestLayerForm::ShowResult() {
    // A second queued call, a call from done before the job has finished, and a call with no job
    // all return without changing anything. Wait joins the job before its result is read.
    if (FHasResult || !FJob || !FJob->Done()) return;
    FJob->Wait();
    FBest = FJob->Result();
    FHasResult = true;
    FCount->setText(BestLayerCountText(FBest));
    FProgress->setVisible(false);
    FStopButton->setVisible(false);
    FSavePatternItem->setEnabled(true);
    FPaint->update();
}

void TBestLayerForm::WaitForResult() {
    if (FHasResult) return;
    // FJob must be set here, which the constructor ensures; after the wait, ShowResult takes the
    // result.
    FJob->Wait();
    ShowResult();
}

void TBestLayerForm::StopClick() {
    // Returns at once; the window changes only when ShowResult takes the job's result.
    if (FJob) FJob->RequestCancel();
}

void TBestLayerForm::done(int result) {
    // ShowResult below takes a result only if the job reports done by then.
    if (FJob) FJob->Cancel();
    ShowResult();  // what the search had when it stopped, should the window be looked at again
    QDialog::done(result);
}

QImage TBestLayerForm::Picture() const {
    // Static, so the reference passed below outlives the call; before a result, the plan shows the
    // pallet and legend with no boxes.
    static const std::vector<BestLayerBox> kNone;
    return BestLayerPicture(FPaint->width(), FPaint->height(), FRequest.palletLength, FRequest.palletWidth,
                            FHasResult ? FBest.boxes : kNone);
}

void TBestLayerForm::CopyPictureClick() { QApplication::clipboard()->setImage(Picture()); }

LayerPattern TBestLayerForm::Pattern() const { return BestLayerPattern(FBest, FRequest, FStack); }

void TBestLayerForm::SavePatternClick() {
    // The method is public as well as a menu command, so it checks for a result itself.
    if (!FHasResult) return;
    const QString filter = LocalizedText(QStringLiteral("Схема укладки JSON (*.json)")) + QStringLiteral(";;") +
                           LocalizedText(QStringLiteral("Схема укладки CSV (*.csv)"));
    const QString fileName =
        services().AskSaveFileName(this, LocalizedText(QStringLiteral("Сохранить схему укладки")),
                                   QStringLiteral("best-layer-pattern.json"), filter, QStringLiteral("json"));
    // An empty name ends the command without writing anything.
    if (fileName.isEmpty()) return;
    WriteLayerPattern(fileName, Pattern());
}

bool TBestLayerForm::Export(const QString& kind, const QString& fileName) {
    // Any other kind returns false, leaving it to the caller.
    if (kind != QLatin1String("pattern")) return false;
    // Blocks so that Pattern reads a FBest the search has filled.
    WaitForResult();
    WriteLayerPattern(fileName, Pattern());
    return true;
}

QJsonObject TBestLayerForm::Inspect() const {
    QJsonObject texts;
    texts.insert(QStringLiteral("FCount"), FCount->text());
    QJsonObject values;
    // Stays true until ShowResult has run.
    values.insert(QStringLiteral("searching"), Searching());
    values.insert(QStringLiteral("threeBlock"), FRequest.threeBlock);
    QJsonObject window = WindowDescription(this, texts, values);
    // The "best" member appears only once a result exists.
    if (FHasResult) window.insert(QStringLiteral("best"), BestLayerDescription(FBest));
    return window;
}

QJsonObject BestLayerDescription(const BestLayer& best) {
    QJsonArray placements;
    // Each placement is [X, Y, W, H], in the order of the boxes.
    for (const BestLayerBox& box : best.boxes) placements.append(QJsonArray{box.at.X, box.at.Y, box.at.W, box.at.H});
    QJsonObject description;
    description.insert(QStringLiteral("perLayer"), best.perLayer);
    description.insert(QStringLiteral("upperBound"), static_cast<qint64>(best.upperBound));
    description.insert(QStringLiteral("complete"), best.complete);
    description.insert(QStringLiteral("stop"), QString::fromLatin1(LayerStopName(best.stop)));
    description.insert(QStringLiteral("placements"), placements);
    return description;
}

LayerPattern BestLayerPattern(const BestLayer& best, const BestLayerRequest& request, const BestLayerStack& stack) {
    LayerPattern pattern;
    pattern.palletLength = request.palletLength;
    pattern.palletWidth = request.palletWidth;
    pattern.boxLength = request.boxLength;
    pattern.boxWidth = request.boxWidth;
    pattern.boxHeight = stack.boxHeight;
    pattern.boxesPerLayer = best.perLayer;
    pattern.layers = stack.layers;
    // Multiplies in 64 bits, counts negative layers as zero and clamps to the int maximum.
    // Example: 40 per layer × 100000 layers gives 4000000, while 100000 × 50000 gives 5000000000
    // and is clamped to 2147483647.
    pattern.total = static_cast<int>(std::min<std::int64_t>(
        static_cast<std::int64_t>(best.perLayer) * std::max(0, stack.layers), std::numeric_limits<int>::max()));
    pattern.boxes.reserve(best.boxes.size());
    for (const BestLayerBox& box : best.boxes)
        pattern.boxes.push_back({box.at.X, box.at.Y, box.at.W, box.at.H, box.turned});
    return pattern;
}
