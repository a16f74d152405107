#include "platform/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Services.h"

namespace rz {

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedName,
                               const QString& filter, const QString& defaultExtension)
    : QFileDialog(parent, title, QString(), filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    setDefaultSuffix(defaultExtension);
    setOption(QFileDialog::DontConfirmOverwrite, false);
    selectFile(suggestedName);
}

QString SaveFileDialog::ChosenFile() const {
    if (result() != QDialog::Accepted || selectedFiles().isEmpty()) return QString();
    return selectedFiles().front();
}

void SaveFileDialog::accept() {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo chosen(files.front());
        // A name that is itself a folder is the dialog's own business: it opens that folder.
        if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
            ShowErrorMessage(QDir::toNativeSeparators(chosen.absolutePath()) +
                                 QStringLiteral("\nThe folder does not exist. Check the path and try again."),
                             this);
            return;
        }
    }
    QFileDialog::accept();
}

}  // namespace rz
