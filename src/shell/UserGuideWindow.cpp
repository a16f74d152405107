#include "shell/UserGuideWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/FormKit.h"
#include "platform/Services.h"
#include "platform/Localization.h"

namespace rz {

UserGuideWindow::UserGuideWindow(const QString& guideFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UserGuideWindow"));
    setWindowTitle(LocalizedText(QStringLiteral("Руководство пользователя")));
    resize(900, 650);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = Named(new QTextBrowser(this), "GuideBrowser");
    // Links within the guide and its pictures resolve beside the file; others go to the desktop.
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl::fromLocalFile(guideFile));
    layout->addWidget(browser_);
}

void ShowUserGuideWindow(const QString& guideFile, QWidget* parent) {
    UserGuideWindow window(guideFile, parent);
    services().ShowModal(&window);
}

}  // namespace rz
