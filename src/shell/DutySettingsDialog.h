#pragma once
// The duty-mode settings dialog, opened from the "Режим дежурства" item of the menu bar.
#include <QDialog>

#include "reports/DutySettings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace rz {
class RadioGroup;
}

class TDutySettingsDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog owned by the main window, centred on it; its title is translated, its other texts
    // are not.
    explicit TDutySettingsDialog(QWidget* owner);

    // Shows the settings in the controls.
    void Fill(const rz::DutySettings& duty);
    // The settings as entered: folders and file name exactly as typed, the interval 10 when it is
    // not an integer, the action -1 when no item is selected.
    rz::DutySettings Entered() const;

    QCheckBox* EnabledCheckBox = nullptr;
    QLineEdit* InputDirEdit = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QLineEdit* OutputDirEdit = nullptr;
    QLineEdit* ArchiveDirEdit = nullptr;
    QLineEdit* IntervalSecEdit = nullptr;
    rz::RadioGroup* AfterActionGroup = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
};
