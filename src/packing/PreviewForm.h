#pragma once
// The drawing window of the box lattice: both kinds of partition strips with their slots, and
// under them the lattice size, its cells and how many partitions of each kind it takes.
#include <QDialog>

#include "platform/InspectableWindow.h"

class QLabel;

namespace rz {
class PaintBox;
}

// What the window shows; the program opens it as a lattice drawing only, and draws nothing for
// a box.
enum TPreviewKind { pkBox, pkLattice };

class TPreviewForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    // Sizes in mm: AL the longitudinal partitions, AB the transverse ones, AH their height, AW the
    // board thickness; AN cells along the box length, AM along its width.
    TPreviewForm(QWidget* AOwner, TPreviewKind AKind, double AL, double AB, double AH, double AW, int AN, int AM);

    QJsonObject Inspect() const override;
    QImage Picture() const override;

    rz::PaintBox* FPaint = nullptr;
    QLabel* PanelText = nullptr;  // the bottom panel's label

private:
    void PaintDrawing(QImage& picture) const;

    TPreviewKind FKind;
    double FL, FB, FH, FW;
    int FN, FM;
};

// Opens the lattice drawing (board thickness 0) modally without an owner and frees it.
void ShowLatticeDrawing(double AL, double AB, double AH, int AN, int AM);
