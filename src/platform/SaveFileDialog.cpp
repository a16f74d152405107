#include "platform/SaveFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/Services.h"

namespace rz {

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedName,
                               const QString& filter, const QString& defaultExtension)
    : QFileDialog(parent, title, QString(), filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    setDefaultSuffix(defaultExtension);
    // A name typed without its extension takes the one of the kind of file chosen.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& chosen) {
        static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
        if (const QRegularExpressionMatch match = extension.match(chosen); match.hasMatch())
            setDefaultSuffix(match.captured(1));
    });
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
            // Qt's own words for it, in the language of Qt's translations in force.
            ShowErrorMessage(
                QCoreApplication::translate(
                    "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.")
                    .arg(QDir::toNativeSeparators(chosen.absolutePath())),
                this);
            return;
        }
    }
    QFileDialog::accept();
}

}  // namespace rz
