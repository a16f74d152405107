#include "shell/DutySettingsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/FormKit.h"
#include "platform/RadioGroup.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

constexpr int kClientWidth = 595;
constexpr int kClientHeight = 350;

// A caption and its edit on one row starting at top: the caption sits 4 pixels lower so that its
// text lines up with the edit's.
QLineEdit* AddDutyField(QWidget* window, const char* labelName, const char* caption, const char* editName, int top) {
    layout::Kit kit(window);
    kit.Label(labelName, caption, QRect(16, top + 4, 185, 20));
    return kit.Edit(editName, "", QRect(205, top, 370, 24));
}

}  // namespace

TDutySettingsDialog::TDutySettingsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("DutySettingsDialog"));
    setWindowTitle(LocalizedText(QStringLiteral("Режим дежурства")));
    setFixedSize(kClientWidth, kClientHeight);
    if (owner) {
        QRect client = geometry();
        client.moveCenter(owner->frameGeometry().center());
        setGeometry(client);
    }

    layout::Kit kit(this);
    EnabledCheckBox = kit.Check("EnabledCheckBox", "Включить автоматическую обработку", false, QRect(16, 12, 400, 22));
    InputDirEdit = AddDutyField(this, "InputDirLabel", "Входная папка:", "InputDirEdit", 45);
    FileNameEdit = AddDutyField(this, "FileNameLabel", "Имя INI-файла:", "FileNameEdit", 77);
    OutputDirEdit = AddDutyField(this, "OutputDirLabel", "Папка отчётов:", "OutputDirEdit", 109);
    ArchiveDirEdit = AddDutyField(this, "ArchiveDirLabel", "Архивная папка:", "ArchiveDirEdit", 141);
    IntervalSecEdit = AddDutyField(this, "IntervalSecLabel", "Интервал, сек.:", "IntervalSecEdit", 173);
    IntervalSecEdit->resize(80, IntervalSecEdit->height());
    AfterActionGroup = kit.Radio("AfterActionGroup", "После расчёта", {"Переместить в архив", "Удалить входной файл"},
                                 -1, QRect(16, 207, 559, 70));
    SaveButton = kit.Button("SaveButton", "Сохранить", QRect(385, 303, 90, 30));
    CancelButton = kit.Button("CancelButton", "Отмена", QRect(485, 303, 90, 30));
    // Enter saves; Esc (QDialog's own) and the Cancel button close without writing.
    SaveButton->setDefault(true);
    CancelButton->setAutoDefault(false);
    connect(SaveButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TDutySettingsDialog::Fill(const DutySettings& duty) {
    EnabledCheckBox->setChecked(duty.enabled);
    InputDirEdit->setText(duty.inputDir);
    FileNameEdit->setText(duty.fileName);
    OutputDirEdit->setText(duty.outputDir);
    ArchiveDirEdit->setText(duty.archiveDir);
    IntervalSecEdit->setText(QString::number(duty.intervalSec));
    // The items show what processing does: 1 deletes, every other value archives. (Selecting the
    // last item for a value beyond it would turn an archiving setting into deleting on the next
    // save.)
    AfterActionGroup->setItemIndex(duty.afterAction == 1 ? 1 : 0);
}

DutySettings TDutySettingsDialog::Entered() const {
    DutySettings duty;
    duty.enabled = EnabledCheckBox->isChecked();
    duty.inputDir = InputDirEdit->text();
    duty.fileName = FileNameEdit->text();
    duty.outputDir = OutputDirEdit->text();
    duty.archiveDir = ArchiveDirEdit->text();
    duty.intervalSec = IntervalSecFromText(IntervalSecEdit->text(), kDefaultIntervalSec);
    duty.afterAction = AfterActionGroup->itemIndex();
    return duty;
}
