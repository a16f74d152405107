#pragma once
// The palletizer window: how the boxes of the current design lie on the pallet. The plan of one
// layer, the three-dimensional picture of the whole stack, and a summary of pallet, box, board and
// counts. Counts and placements are worked out once, when the window is created; resizing only
// repaints. A right click on the drawing copies it, saves the layer pattern for a palletizing
// robot, or opens the densest layer pattern found beside the three-block one.
#include <QDialog>
#include <optional>
#include <vector>

#include "packing/BestLayer.h"

#include "packing/LayerPattern.h"
#include "packing/PalletizerLayout.h"
#include "packing/PalletizerScheme.h"
#include "platform/InspectableWindow.h"

class QAction;
class QLabel;
class QMenu;

class TPalletizerPreviewForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    // All sizes in millimetres, the board grammage in g/m². The stack height includes the pallet.
    // ADensestLayer: the layer is the densest one found (as the cost counts it then), not the
    // three-block pattern. A count that does not fit its field raises AppError with its message.
    TPalletizerPreviewForm(QWidget* AOwner, double ABoxInnerLength, double ABoxInnerWidth, double ABoxInnerHeight,
                           double ABoardThickness, double ABoardDensity, double APalletLength, double APalletWidth,
                           double AStackHeight, double APalletHeight, bool ADensestLayer = false);
    ~TPalletizerPreviewForm() override;

    QJsonObject Inspect() const override;
    QImage Picture() const override;
    // "pattern": the layer pattern, CSV for a name ending in ".csv", JSON otherwise.
    bool Export(const QString& kind, const QString& fileName) override;
    // "best": the description gets the densest layer found, searched now on this thread.
    bool TakeOption(const QString& option) override;

    // The commands of the drawing's context menu; they raise file errors to the caller.
    void CopyPictureClick();
    void SavePatternClick();
    // Opens the best layer window for this pallet and box.
    void BestLayerClick();

    rz::LayerPattern Pattern() const;
    const std::vector<rz::TBoxPlacement>& Placements() const { return FPlacements; }
    // The pallet, the box and the three-block pattern, for the search of the best layer.
    rz::BestLayerRequest BestRequest() const;

    QWidget* FPaint = nullptr;
    QLabel* FInfo = nullptr;
    QMenu* FPopupMenu = nullptr;
    QAction* FCopyItem = nullptr;
    QAction* FSavePatternItem = nullptr;
    QAction* FBestItem = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RecalculateLayout();
    void BuildControls();
    rz::PalletizerScene Scene() const;
    double UsableHeight() const;
    // FPaint's paint handler: the plan and the stack at the paint box's size.
    void PaintBoxPaint(QPainter& painter) const;

    double FBoxInnerLength = 0, FBoxInnerWidth = 0, FBoxInnerHeight = 0;
    double FBoxLength = 0, FBoxWidth = 0, FBoxHeight = 0;
    double FBoardThickness = 0;
    double FBoardDensity = 0;
    double FPalletLength = 0, FPalletWidth = 0;
    double FStackHeight = 0;
    double FPalletHeight = 0;
    double FRenderPalletLength = 0, FRenderPalletWidth = 0;
    double FOpt = 0;
    int FPerLayer = 0;
    int FLayers = 0;
    int FTotal = 0;
    std::vector<rz::TBoxPlacement> FPlacements;
    int FLengthwiseCount = 0;            // the first placements, not turned
    std::optional<rz::BestLayer> FBest;  // asked for by the "best" option
    bool FDensestLayer = false;
    bool FSearchedPattern = false;  // the placements are the densest layer's, not the three-block ones
};

// Creates the window without an owner, shows it modally and frees it when it closes.
void ShowPalletizerPreview(double ABoxInnerLength, double ABoxInnerWidth, double ABoxInnerHeight,
                           double ABoardThickness, double ABoardDensity, double APalletLength, double APalletWidth,
                           double AStackHeight, double APalletHeight, bool ADensestLayer = false);
