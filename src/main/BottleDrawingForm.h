#pragma once
// "Чертёж бутылки": the bottle drawing for the glassworks on an A4 page, fitted to the window and
// drawn anew at every size, saved as DXF or PDF, and the bottle's STL model.
#include <QDialog>

#include "bottle/BottleSheet.h"
#include "platform/InspectableWindow.h"

class QAction;
class QMenuBar;

namespace rz {
class ImageView;
}  // namespace rz

class TBottleDrawingForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    // Raises ENoBottleSolid for measures that give no solid.
    TBottleDrawingForm(QWidget* owner, const rz::BottleDesign& design);
    ~TBottleDrawingForm() override;

    void RedrawSheet();
    // Menu commands.
    void SaveDxfClick();
    void SavePdfClick();
    void ModelClick();
    void ExitClick();

    QJsonObject Inspect() const override;
    QImage Picture() const override;
    // "dxf", "pdf", and "stl" (the glass body: the outer surface and the cavity in one file).
    bool Export(const QString& kind, const QString& fileName) override;

    const rz::BottleSheet& Sheet() const { return FSheet; }

    rz::ImageView* FImage = nullptr;
    QMenuBar* FMenu = nullptr;
    QAction* FSaveDxfItem = nullptr;
    QAction* FSavePdfItem = nullptr;
    QAction* FModelItem = nullptr;
    QAction* FExitItem = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    rz::BottleDesign FDesign;
    rz::BottleSheet FSheet;
};

// Creates the window, shows it modally and frees it when it closes.
void ShowBottleDrawing(QWidget* owner, const rz::BottleDesign& design);
