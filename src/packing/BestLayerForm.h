#pragma once
// The best layer window, opened from the palletizer: the plan of the densest layer found for its pallet
// and box, its count beside the three-block count and the upper bound. The search runs on a thread of
// its own while the window shows that it is searching and offers to stop it; closing the window stops it
// too. A right click on the plan copies it or saves the pattern in the palletizer's pattern formats.
#include <QDialog>
#include <QJsonObject>
#include <memory>

#include "packing/BestLayer.h"
#include "packing/BestLayerJob.h"
#include "packing/LayerPattern.h"
#include "platform/InspectableWindow.h"

class QAction;
class QLabel;
class QPushButton;
class QMenu;
class QProgressBar;

namespace rz {
class PaintBox;
}

// What the saved pattern tells beside the layer: the box height and the stack's layers.
struct BestLayerStack {
    double boxHeight = 0;
    int layers = 0;
};

class TBestLayerForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    // Starts the search at once.
    TBestLayerForm(QWidget* AOwner, const rz::BestLayerRequest& ARequest, const BestLayerStack& AStack,
                   const rz::LayerOptions& AOptions = {});
    ~TBestLayerForm() override;

    QJsonObject Inspect() const override;
    QImage Picture() const override;
    // "pattern": the best layer, CSV for a name ending in ".csv", JSON otherwise; waits for the search.
    bool Export(const QString& kind, const QString& fileName) override;

    bool Searching() const { return !FHasResult; }
    // Blocks until the search ends and shows its result: for callers without an event loop.
    void WaitForResult();
    // Only once the search has ended.
    const rz::BestLayer& Best() const { return FBest; }
    rz::LayerPattern Pattern() const;

    // The commands of the plan's context menu; they raise file errors to the caller.
    void CopyPictureClick();
    void SavePatternClick();
    // Stops the search with the best found so far, which the window then shows as cancelled.
    void StopClick();

    rz::PaintBox* FPaint = nullptr;
    QLabel* FCount = nullptr;
    QProgressBar* FProgress = nullptr;
    QPushButton* FStopButton = nullptr;  // shown while the search runs
    QMenu* FPopupMenu = nullptr;
    QAction* FCopyItem = nullptr;
    QAction* FSavePatternItem = nullptr;

public slots:
    // Closing stops the search first.
    void done(int result) override;

private:
    void BuildControls();
    // Takes the finished job's result into the window; once.
    void ShowResult();
    void ShowSearching();

    rz::BestLayerRequest FRequest;
    BestLayerStack FStack;
    rz::BestLayer FBest;
    bool FHasResult = false;
    std::unique_ptr<rz::BestLayerJob> FJob;
};

// The "best" member of a window description: {"perLayer", "upperBound", "complete", "stop", "placements"};
// "stop" names why the search ended (LayerStopName), complete is false exactly when it is not "finished".
QJsonObject BestLayerDescription(const rz::BestLayer& best);

// The best layer as the pattern file writes it.
rz::LayerPattern BestLayerPattern(const rz::BestLayer& best, const rz::BestLayerRequest& request,
                                  const BestLayerStack& stack);
