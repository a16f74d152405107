#pragma once
// The program's save dialog: asks before replacing a file and does not close on a folder that does
// not exist, since nothing could be written there.
#include <QFileDialog>

namespace rz {

class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter,
                   const QString& defaultExtension);

    // The chosen file, or the empty text when the dialog was cancelled.
    QString ChosenFile() const;

public slots:
    void accept() override;
};

}  // namespace rz
