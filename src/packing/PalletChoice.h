#pragma once
// The choice of a standard pallet: a small dialog offering 1200 x 1000, 1200 x 800 (EUR) and
// 1140 x 1140 mm. The opener writes the chosen sides into its own fields.
#include <QDialog>
#include <optional>

class QPushButton;

namespace rz {
class RadioGroup;
}

struct PalletSides {
    double length = 0;  // mm
    double width = 0;   // mm
};

class TPalletChoiceForm : public QDialog {
    Q_OBJECT
public:
    explicit TPalletChoiceForm(QWidget* parent = nullptr);

    // The sides of the selected item (the first item when none is selected).
    PalletSides Selected() const;

    rz::RadioGroup* PalletSizes = nullptr;
    QPushButton* ChooseButton = nullptr;
};

// Shows the dialog; the chosen sides when it is closed with its button, nothing otherwise.
std::optional<PalletSides> ChoosePallet(QWidget* parent = nullptr);
