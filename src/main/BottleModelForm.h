#pragma once
// "Модель бутылки (STL)…": where the cavity goes and how closely the mesh follows the surface,
// then the file.
#include <QDialog>

#include "main/BottleDrawingFiles.h"

class QLineEdit;
class QPushButton;

namespace rz {
class RadioGroup;
}  // namespace rz

class TBottleModelForm : public QDialog {
    Q_OBJECT
public:
    explicit TBottleModelForm(QWidget* owner);

    rz::CavityChoice Cavity() const;
    // The chord error typed, mm; raises EConvertError for a text that is no number.
    double ChordError() const;

    rz::RadioGroup* CavityGroup = nullptr;
    QLineEdit* ChordEdit = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

namespace rz {

// Asks for the cavity choice and the file, then writes the model of the profile; cancelling
// either does nothing. Errors are raised to the caller's guard.
void SaveBottleModel(QWidget* parent, const BottleProfile& profile);

}  // namespace rz
