/*
 * Builds the palletizer window. The constructor turns inner box sizes into outer ones, runs the
 * layout once in RecalculateLayout, then builds the controls and fills the summary from the stored
 * counts; nothing is recalculated afterwards. Every paint, copy and export reads those stored
 * fields: Picture renders the whole scene anew at the paint box's current size, Pattern turns the
 * placements into a robot pattern, and Inspect describes them. The best layer window and the
 * "best" option search from a freshly computed three-block layout.
 */
#include "packing/PalletizerPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

#include "packing/BestLayerForm.h"
#include "packing/LayerWindowShell.h"
#include "packing/DensestLayerCount.h"
#include "packing/PalletizerTexts.h"
#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/Services.h"
#include "platform/Localization.h"
#include "platform/TranslatedErrors.h"

using namespace rz;

namespace {

constexpr int kClientWidth = 1080;
constexpr int kClientHeight = 700;
constexpr int kMinWidth = 820;
constexpr int kMinHeight = 560;
constexpr int kPanelHeight = 92;

// A drawing surface that asks its owner to paint it every time, and passes right clicks on.
class DrawingSurface : public QWidget {
public:
    using QWidget::QWidget;
    // Called on every paint with a painter on this widget; when it is left empty, nothing is
    // painted.
    std::function<void(QPainter&)> onPaint;
    std::function<void(const QPoint&)> onContextMenu;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (onPaint) onPaint(painter);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        // The global position, as QMenu::popup expects.
        if (onContextMenu) onContextMenu(event->globalPos());
    }
};

// Clamps board thickness, grammage and pallet height; the box and pallet sides and the stack
// height are passed on as given.
double ZeroIfNegative(double value) { return value < 0 ? 0 : value; }

}  // namespace

TPalletizerPreviewForm::TPalletizerPreviewForm(QWidget* AOwner, double ABoxInnerLength, double ABoxInnerWidth,
                                               double ABoxInnerHeight, double ABoardThickness, double ABoardDensity,
                                               double APalletLength, double APalletWidth, double AStackHeight,
                                               double APalletHeight, bool ADensestLayer)
    : QDialog(AOwner), FDensestLayer(ADensestLayer) {
    SetUpSizeableWindow(this, "PalletizerPreviewForm",
                        LocalizedText(QStringLiteral("Паллетировщик — схема укладки ящиков")));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    PaintWhite(this);
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kMinWidth, kMinHeight);

    FBoxInnerLength = ABoxInnerLength;
    FBoxInnerWidth = ABoxInnerWidth;
    FBoxInnerHeight = ABoxInnerHeight;
    FPalletLength = APalletLength;
    FPalletWidth = APalletWidth;
    FStackHeight = AStackHeight;
    FBoardThickness = ZeroIfNegative(ABoardThickness);
    FBoardDensity = ZeroIfNegative(ABoardDensity);
    FPalletHeight = ZeroIfNegative(APalletHeight);
    // Each board adds its thickness on both sides: an inner 300 x 200 x 150 box with 5 mm board is
    // 310 x 210 x 160 outside.
    FBoxLength = FBoxInnerLength + 2 * FBoardThickness;
    FBoxWidth = FBoxInnerWidth + 2 * FBoardThickness;
    FBoxHeight = FBoxInnerHeight + 2 * FBoardThickness;

    // The layout must come before the summary below, which reads FPerLayer, FLayers and FTotal;
    // when it throws, the window is never built.
    RecalculateLayout();
    BuildControls();

    FInfo->setText(PalletizerSummaryText({FPalletLength, FPalletWidth, FStackHeight, FBoxInnerLength, FBoxInnerWidth,
                                          FBoxInnerHeight, FBoxLength, FBoxWidth, FBoxHeight, FBoardThickness,
                                          FBoardDensity, FPerLayer, FLayers, FTotal}));

    const QRect area = services().ScreenWorkArea(this);
    // Centred on the work area after resize, so rect() already has the final size.
    move(area.center() - rect().center());
}

TPalletizerPreviewForm::~TPalletizerPreviewForm() = default;

void TPalletizerPreviewForm::BuildControls() {
    auto* paintBox = Named(new DrawingSurface(this), "FPaint");
    paintBox->onPaint = [this](QPainter& painter) { PaintBoxPaint(painter); };
    // The menu comes from BuildLayerWindowShell below; this lambda runs only on a right click,
    // after FPopupMenu is set.
    paintBox->onContextMenu = [this](const QPoint& at) { FPopupMenu->popup(at); };
    FPaint = paintBox;
    const LayerWindowShell shell = BuildLayerWindowShell(
        this, FPaint, "FInfo", kPanelHeight, QMargins(1, 1, 1, 1), [this] { CopyPictureClick(); },
        [this] { SavePatternClick(); });
    FInfo = shell.summary;
    FPopupMenu = shell.menu;
    FCopyItem = shell.copyItem;
    FSavePatternItem = shell.savePatternItem;
    // Added after the shell's two items, so it is the third entry of the menu.
    FBestItem = Named(FPopupMenu->addAction(LocalizedText(QStringLiteral("Лучшая схема слоя…"))), "FBestItem");
    connect(FBestItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { BestLayerClick(); }); });

    // Children get their sizes now, so the drawing has its size before the window is first shown.
    layout()->activate();
}

// Qualified, because this member's own name hides the free function.
double TPalletizerPreviewForm::UsableHeight() const { return rz::UsableHeight(FStackHeight, FPalletHeight); }

void TPalletizerPreviewForm::RecalculateLayout() {
    PalletLayout layout;
    try {
        layout =
            FDensestLayer
                ? LayOutDensestPallet(FPalletLength, FPalletWidth, UsableHeight(), FBoxLength, FBoxWidth, FBoxHeight)
                : LayOutPallet(FPalletLength, FPalletWidth, UsableHeight(), FBoxLength, FBoxWidth, FBoxHeight);
    } catch (const EBoxCountOutOfRange& error) {
        // A count that overflows its field leaves as the error TranslatedCountError builds from
        // the original.
        throw TranslatedCountError(error);
    }
    // The fields are set only after the layout succeeds, so a throw leaves them all at their
    // defaults.
    FSearchedPattern = layout.searchedPattern;
    FRenderPalletLength = layout.renderPalletLength;
    FRenderPalletWidth = layout.renderPalletWidth;
    FOpt = layout.opt;
    FPerLayer = layout.perLayer;
    FLayers = layout.layers;
    FTotal = layout.total;
    FPlacements = std::move(layout.placements);
    FLengthwiseCount = layout.lengthwiseCount;
}

PalletizerScene TPalletizerPreviewForm::Scene() const {
    PalletizerScene scene;
    scene.renderPalletLength = FRenderPalletLength;
    scene.renderPalletWidth = FRenderPalletWidth;
    scene.boxLength = FBoxLength;
    scene.boxWidth = FBoxWidth;
    scene.boxHeight = FBoxHeight;
    scene.usableHeight = UsableHeight();
    scene.palletHeight = FPalletHeight;
    scene.opt = FOpt;
    scene.perLayer = FPerLayer;
    scene.layers = FLayers;
    scene.total = FTotal;
    // The scene points into FPlacements rather than holding a copy, so it is valid only while this
    // form lives.
    scene.placements = &FPlacements;
    scene.searchedPattern = FSearchedPattern;
    return scene;
}

// Rendered anew at the paint box's current size, so a copied picture has the size shown on screen.
QImage TPalletizerPreviewForm::Picture() const { return PalletizerPicture(FPaint->width(), FPaint->height(), Scene()); }

void TPalletizerPreviewForm::PaintBoxPaint(QPainter& painter) const { painter.drawImage(0, 0, Picture()); }

void TPalletizerPreviewForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only repaints at the new size; the layout stays as it was.
    FPaint->update();
}

LayerPattern TPalletizerPreviewForm::Pattern() const {
    LayerPattern pattern;
    pattern.palletLength = FRenderPalletLength;
    pattern.palletWidth = FRenderPalletWidth;
    pattern.boxLength = FBoxLength;
    pattern.boxWidth = FBoxWidth;
    pattern.boxHeight = FBoxHeight;
    pattern.boxesPerLayer = FPerLayer;
    pattern.layers = FLayers;
    pattern.total = FTotal;
    pattern.boxes.reserve(FPlacements.size());
    for (std::size_t i = 0; i < FPlacements.size(); ++i) {
        const TBoxPlacement& p = FPlacements[i];
        // Placements before FLengthwiseCount are lengthwise: with 8 of them and 10 placements,
        // boxes 9 and 10 are marked turned.
        pattern.boxes.push_back({p.X, p.Y, p.W, p.H, i >= static_cast<std::size_t>(FLengthwiseCount)});
    }
    return pattern;
}

void TPalletizerPreviewForm::CopyPictureClick() { QApplication::clipboard()->setImage(Picture()); }

void TPalletizerPreviewForm::SavePatternClick() {
    const QString filter = LocalizedText(QStringLiteral("Схема укладки JSON (*.json)")) + QStringLiteral(";;") +
                           LocalizedText(QStringLiteral("Схема укладки CSV (*.csv)"));
    const QString fileName =
        services().AskSaveFileName(this, LocalizedText(QStringLiteral("Сохранить схему укладки")),
                                   QStringLiteral("layer-pattern.json"), filter, QStringLiteral("json"));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (fileName.isEmpty()) return;
    // The format follows the ending of the returned name, through PatternFormatOf.
    WriteLayerPattern(fileName, Pattern());
}

bool TPalletizerPreviewForm::Export(const QString& kind, const QString& fileName) {
    // Any other kind is refused without touching the file.
    if (kind != QLatin1String("pattern")) return false;
    WriteLayerPattern(fileName, Pattern());
    return true;
}

BestLayerRequest TPalletizerPreviewForm::BestRequest() const {
    // The three-block layer, also where the window shows the densest one: the search starts from it.
    return ThreeBlockRequest(
        LayOutPallet(FPalletLength, FPalletWidth, UsableHeight(), FBoxLength, FBoxWidth, FBoxHeight), FBoxLength,
        FBoxWidth);
}

void TPalletizerPreviewForm::BestLayerClick() {
    // The stack gives the best layer window this window's outer box height and layer count.
    TBestLayerForm best(this, BestRequest(), BestLayerStack{FBoxHeight, FLayers});
    services().ShowModal(&best);
}

bool TPalletizerPreviewForm::TakeOption(const QString& option) {
    if (option != QLatin1String("best")) return false;
    // Runs the search on this thread; the result is kept so that Inspect can include it.
    FBest = SolveBestLayer(BestRequest());
    return true;
}

QJsonObject TPalletizerPreviewForm::Inspect() const {
    QJsonObject texts;
    texts.insert(QStringLiteral("FInfo"), FInfo->text());
    QJsonObject values;
    values.insert(QStringLiteral("FPerLayer"), FPerLayer);
    values.insert(QStringLiteral("FLayers"), FLayers);
    values.insert(QStringLiteral("FTotal"), FTotal);
    values.insert(QStringLiteral("FOpt"), FOpt);
    values.insert(QStringLiteral("FRenderPalletLength"), FRenderPalletLength);
    values.insert(QStringLiteral("FRenderPalletWidth"), FRenderPalletWidth);
    values.insert(QStringLiteral("FBoxLength"), FBoxLength);
    values.insert(QStringLiteral("FBoxWidth"), FBoxWidth);
    values.insert(QStringLiteral("FBoxHeight"), FBoxHeight);
    QJsonArray placements;
    // Each placement becomes an [x, y, w, h] array, in placement order.
    for (const TBoxPlacement& p : FPlacements) placements.append(QJsonArray{p.X, p.Y, p.W, p.H});
    QJsonObject window = WindowDescription(this, texts, values);
    window.insert(QStringLiteral("placements"), placements);
    // "best" appears only after TakeOption("best") has run.
    if (FBest) window.insert(QStringLiteral("best"), BestLayerDescription(*FBest));
    return window;
}

void ShowPalletizerPreview(double ABoxInnerLength, double ABoxInnerWidth, double ABoxInnerHeight,
                           double ABoardThickness, double ABoardDensity, double APalletLength, double APalletWidth,
                           double AStackHeight, double APalletHeight, bool ADensestLayer) {
    // Created on the stack, so the window is destroyed when ShowModal returns.
    TPalletizerPreviewForm preview(nullptr, ABoxInnerLength, ABoxInnerWidth, ABoxInnerHeight, ABoardThickness,
                                   ABoardDensity, APalletLength, APalletWidth, AStackHeight, APalletHeight,
                                   ADensestLayer);
    services().ShowModal(&preview);
}
