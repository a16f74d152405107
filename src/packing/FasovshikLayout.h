#pragma once
// The bottles-in-a-box window: the box's inner size and the bottle's size as shown values, the
// counts per tier and in the box with the floor and volume efficiencies, and the plan of the
// floor with every bottle. It shows the values it was given; nothing is edited here.
#include <QDialog>
#include <QString>

#include "platform/InspectableWindow.h"

class QLabel;

namespace rz {
class PaintBox;
}

class TFasovshikLayoutForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    explicit TFasovshikLayoutForm(QWidget* parent = nullptr);

    // Shows the five sizes (mm) in the value labels as "0.###", keeps the lattice switch and
    // recalculates; a size that is not positive is reported in an error box, the window stays.
    void SetParameters(double ABoxLength, double ABoxWidth, double ABoxHeight, double ABottleDiameter,
                       double ABottleHeight, bool AUseGrid);

    QJsonObject Inspect() const override;
    QImage Picture() const override;

    // Read back from the value labels by each recalculation.
    double boxLength() const { return FBoxLength; }
    double boxWidth() const { return FBoxWidth; }
    double boxHeight() const { return FBoxHeight; }
    double bottleDiameter() const { return FBottleDiameter; }
    double bottleHeight() const { return FBottleHeight; }
    int columns() const { return FColumns; }
    int rows() const { return FRows; }
    int layers() const { return FLayers; }

    // Controls (object names equal the member names).
    QLabel *FBoxLengthValue = nullptr, *FBoxWidthValue = nullptr, *FBoxHeightValue = nullptr;
    QLabel *FBottleDiameterValue = nullptr, *FBottleHeightValue = nullptr;
    QLabel* FSummary = nullptr;
    rz::PaintBox* FPaint = nullptr;

    // Reads the five labels, counts the bottles and writes the summary; raises the error of the
    // first label that holds no positive number, with the fields read before it kept.
    void RecalculateBottleLayout();

private:
    void BuildControls();
    double ReadPositiveField(const QLabel* label, const QString& fieldName) const;
    void PaintPlan(QImage& picture) const;

    bool FUseGrid = false;
    double FBoxLength = 0, FBoxWidth = 0, FBoxHeight = 0;
    double FBottleDiameter = 0, FBottleHeight = 0;
    int FColumns = 0, FRows = 0, FLayers = 0;
};

// Creates the window, gives it the sizes, shows it modally and frees it.
void ShowFasovshikLayout(double ABoxLength, double ABoxWidth, double ABoxHeight, double ABottleDiameter,
                         double ABottleHeight, bool AUseGrid);
