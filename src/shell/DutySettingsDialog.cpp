#include "shell/DutySettingsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>

#include "platform/FormKit.h"
#include "platform/RadioGroup.h"
#include "platform/Localization.h"
#include "platform/Services.h"

using namespace rz;

namespace {

constexpr int kClientWidth = 595;
constexpr int kClientHeight = 350;
// The browse button beside a folder's edit, which gives it this much of its width.
constexpr int kBrowseWidth = 30;
constexpr int kBrowseGap = 5;

// The interval as a whole number of seconds the timer takes; nothing for any other text.
std::optional<int> IntervalSeconds(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    const int seconds = text.trimmed().toInt();
    if (seconds < 1 || seconds > kMaxIntervalSec) return std::nullopt;
    return seconds;
}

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
    InputDirButton = AddBrowseButton(InputDirEdit, "InputDirButton");
    FileNameEdit = AddDutyField(this, "FileNameLabel", "Имя INI-файла:", "FileNameEdit", 77);
    OutputDirEdit = AddDutyField(this, "OutputDirLabel", "Папка отчётов:", "OutputDirEdit", 109);
    OutputDirButton = AddBrowseButton(OutputDirEdit, "OutputDirButton");
    ArchiveDirEdit = AddDutyField(this, "ArchiveDirLabel", "Архивная папка:", "ArchiveDirEdit", 141);
    ArchiveDirButton = AddBrowseButton(ArchiveDirEdit, "ArchiveDirButton");
    IntervalSecEdit = AddDutyField(this, "IntervalSecLabel", "Интервал, сек.:", "IntervalSecEdit", 173);
    IntervalSecEdit->resize(80, IntervalSecEdit->height());
    AfterActionGroup = kit.Radio("AfterActionGroup", "После расчёта", {"Переместить в архив", "Удалить входной файл"},
                                 -1, QRect(16, 207, 559, 70));
    SaveButton = kit.Button("SaveButton", "Сохранить", QRect(385, 303, 90, 30));
    CancelButton = kit.Button("CancelButton", "Отмена", QRect(485, 303, 90, 30));
    // Enter saves (when the entries can be saved); Esc (QDialog's own) and the Cancel button close
    // without writing.
    SaveButton->setDefault(true);
    CancelButton->setAutoDefault(false);
    connect(SaveButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* TDutySettingsDialog::AddBrowseButton(QLineEdit* edit, const char* name) {
    edit->resize(edit->width() - kBrowseWidth - kBrowseGap, edit->height());
    layout::Kit kit(this);
    QPushButton* button = kit.Button(
        name, "…", QRect(edit->geometry().right() + 1 + kBrowseGap, edit->y(), kBrowseWidth, edit->height()));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, edit] {
        const QString folder =
            services().AskFolder(this, LocalizedText(QStringLiteral("Выберите папку")), edit->text());
        if (!folder.isEmpty()) edit->setText(folder);
    });
    return button;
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
    duty.intervalSec = IntervalSeconds(IntervalSecEdit->text()).value_or(kDefaultIntervalSec);
    duty.afterAction = AfterActionGroup->itemIndex();
    return duty;
}

QString TDutySettingsDialog::Problem() const {
    if (!IntervalSeconds(IntervalSecEdit->text()))
        return LocalizedText(QStringLiteral("Интервал должен быть целым числом секунд от 1 до %1: «%2» не подходит."))
            .arg(kMaxIntervalSec)
            .arg(IntervalSecEdit->text());
    return DutyFileNameProblem(FileNameEdit->text());
}

void TDutySettingsDialog::accept() {
    const QString problem = Problem();
    if (problem.isEmpty()) return QDialog::accept();
    ShowErrorMessage(problem, this);
    QLineEdit* wrong = IntervalSeconds(IntervalSecEdit->text()) ? FileNameEdit : IntervalSecEdit;
    wrong->setFocus();
    wrong->selectAll();
}
