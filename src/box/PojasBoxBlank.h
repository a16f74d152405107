#pragma once
// The window of the box blank drawing: the flat blank of a slotted 0201 box or of one of the two
// wrap-around boxes, with cut and crease lines and dimensions, scaled to fill the window and drawn
// anew at every size. The picture can be copied to the clipboard and saved as a DXF file.
#include <QDialog>

#include "box/BlankPicture.h"
#include "box/BoxBlank.h"
#include "platform/InspectableWindow.h"

class QAction;
class QMenuBar;

namespace rz {
class ImageView;
}  // namespace rz

class TPojasBoxBlankForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    // The window for the inner length, width and height, the board thickness and the glue flap of
    // the slotted box (mm; 0 or less stands for 45) and the box type (1 and 2 the wrap-arounds).
    TPojasBoxBlankForm(QWidget* AOwner, double ALength, double AWidth, double AHeight, double ABoard, double AGlueFlap,
                       int ABoxType);
    ~TPojasBoxBlankForm() override;

    // Draws the blank at the current size of FImage; a picture under 100 pixels either way is left
    // as it was.
    void RedrawBlank();
    // Menu commands.
    void CopyClick();     // the picture to the clipboard as a bitmap
    void SaveDxfClick();  // the blank as a DXF file
    void ExitClick();

    QJsonObject Inspect() const override;
    QImage Picture() const override;
    // "dxf": the blank in millimetres; raises AppError when the sizes give no blank.
    bool Export(const QString& kind, const QString& fileName) override;

    rz::BoxBlankValues Values() const;

    rz::ImageView* FImage = nullptr;
    double FL = 0, FB = 0, FH = 0, FW = 0, FGlue = 45;
    int FBoxType = 0;

    QMenuBar* FMenu = nullptr;
    QAction* FCopyItem = nullptr;
    QAction* FSaveDxfItem = nullptr;
    QAction* FExitItem = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    rz::BlankPictureFacts FFacts;
};

// Creates the window without owner, shows it modally and frees it when it closes.
void ShowBoxBlank(double ALength, double AWidth, double AHeight, double ABoard, double AGlueFlap, int ABoxType);
