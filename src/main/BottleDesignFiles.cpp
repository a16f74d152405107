// Design files: opening, saving and the question before unsaved changes of the open design are
// lost. bottle.ini goes on as before beside them; a user who never opens a file meets none of this.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "bottle/DesignFile.h"
#include "main/BottleWindow.h"
#include "main/FitMainWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"
#include "platform/Localization.h"
#include "platform/RecentDesigns.h"

using namespace rz;

namespace {

QString DesignFilter() { return LocalizedText(QStringLiteral("Варианты")) + QStringLiteral(" (*.ini)"); }

}  // namespace

void TFBottle::WatchDesignChanges() {
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, [this] { ShowDesignModified(); });
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, [this] { ShowDesignModified(); });
    for (RadioGroup* group : findChildren<RadioGroup*>())
        connect(group, &RadioGroup::changed, this, [this] { ShowDesignModified(); });
}

bool TFBottle::DesignModified() const {
    return !designFile_.isEmpty() && DesignFileContent(ReadParameters()) != savedDesign_;
}

void TFBottle::ShowDesignModified() {
    if (!designFile_.isEmpty()) setWindowModified(DesignModified());
}

void TFBottle::ShowDesignCaption() {
    // The "[*]" shows the mark of unsaved changes.
    setProperty(DesignCaptionProperty, designFile_.isEmpty() ? QString() : QFileInfo(designFile_).fileName() + "[*]");
    setWindowTitle(MainWindowTitle(this));
    setWindowModified(DesignModified());
}

void TFBottle::DesignSaved(const QString& fileName, const QByteArray& content) {
    designFile_ = QFileInfo(fileName).absoluteFilePath();
    savedDesign_ = content;
    try {
        NoteRecentDesignFile(designFile_);
    } catch (const AppError&) {
        // The list of recent files is a convenience: a settings file that cannot be written does
        // not undo a save or an opening that succeeded.
    }
    ShowDesignCaption();
    emit designFilesChanged();
}

void TFBottle::OpenDesignClick() {
    if (!ConfirmDesignClose()) return;
    const QString fileName = services().AskOpenFileName(this, LocalizedText(QStringLiteral("Открыть")), DesignFilter());
    if (!fileName.isEmpty()) OpenDesignFile(fileName, false);
}

void TFBottle::OpenDesignFile(const QString& fileName, bool confirm) {
    if (confirm && !ConfirmDesignClose()) return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("I/O error: cannot read %1 (%2)").arg(fileName, file.errorString()));
    DesignParameters p = ReadParameters();
    try {
        EnterDesignFileContent(file.readAll(), p);
    } catch (const EConvertError&) {
        // A file that is no design changes nothing.
        ShowMessage(LocalizedText(QStringLiteral("Ошибка в файле bottle.ini")), this);
        return;
    }
    // A design's box size is the calculated one until the user types another.
    p.manualBoxSize = false;
    ApplyParameters(p);
    Guarded([this] { Button2Click(nullptr); });
    // What the calculation writes back is no change of the user's.
    DesignSaved(fileName, DesignFileContent(ReadParameters()));
}

bool TFBottle::SaveDesignClick() {
    if (designFile_.isEmpty()) return SaveDesignAsClick();
    SaveDesign(designFile_);
    return true;
}

bool TFBottle::SaveDesignAsClick() {
    const QString suggested = designFile_.isEmpty() ? QStringLiteral("design.ini") : designFile_;
    const QString fileName = services().AskSaveFileName(this, LocalizedText(QStringLiteral("Сохранить как")), suggested,
                                                        DesignFilter(), QStringLiteral("ini"));
    if (fileName.isEmpty()) return false;
    SaveDesign(fileName);
    return true;
}

void TFBottle::SaveDesign(const QString& fileName) {
    const QByteArray content = DesignFileContent(ReadParameters());
    WriteFileAtomically(fileName, content);
    DesignSaved(fileName, content);
}

bool TFBottle::ConfirmDesignClose() {
    if (!DesignModified()) return true;
    const QString question =
        LocalizedText(QStringLiteral("Сохранить изменения в файле %1?")).arg(QFileInfo(designFile_).fileName());
    switch (services().AskYesNoCancel(this, question)) {
        case Answer::Yes: {
            bool saved = false;
            // A failed save is shown and keeps the window open.
            Guarded([&] { saved = SaveDesignClick(); });
            return saved;
        }
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}
