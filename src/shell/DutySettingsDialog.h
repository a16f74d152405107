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
    // A dialog owned by the main window, centred on it; its title and its messages are
    // translated, its other texts are not.
    explicit TDutySettingsDialog(QWidget* owner);

    // Shows the settings in the controls.
    void Fill(const rz::DutySettings& duty);
    // What keeps the entries from being saved: an interval that is no whole number of seconds from
    // 1 to the timer's longest, or a request file name that is no plain name. Empty when they can be.
    QString Problem() const;
    // The settings as entered: folders and file name exactly as typed, the action -1 when no item is
    // selected. Meant for entries without a Problem().
    rz::DutySettings Entered() const;
    // Saving: entries with a problem are not taken; the problem is shown and the dialog stays open.
    void accept() override;

    QCheckBox* EnabledCheckBox = nullptr;
    QLineEdit* InputDirEdit = nullptr;
    QPushButton* InputDirButton = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QLineEdit* OutputDirEdit = nullptr;
    QPushButton* OutputDirButton = nullptr;
    QLineEdit* ArchiveDirEdit = nullptr;
    QPushButton* ArchiveDirButton = nullptr;
    QLineEdit* IntervalSecEdit = nullptr;
    rz::RadioGroup* AfterActionGroup = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    // A folder row: the edit leaves room for a button beside it that picks the folder.
    QPushButton* AddBrowseButton(QLineEdit* edit, const char* name);
};
