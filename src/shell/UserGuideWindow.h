#pragma once
// The user guide in the program's own window, for a system with no application that opens HTML
// files (a bare server, a remote session).
#include <QDialog>

class QTextBrowser;

namespace rz {

class UserGuideWindow : public QDialog {
    Q_OBJECT
public:
    UserGuideWindow(const QString& guideFile, QWidget* parent = nullptr);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// Shows the guide modally through the services.
void ShowUserGuideWindow(const QString& guideFile, QWidget* parent);

}  // namespace rz
