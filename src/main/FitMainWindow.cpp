/*
 * Sets the main window's title and grows its client to the lowest visible control plus an 8-pixel
 * margin, with a DPI-scaled floor, capped by the screen's work area. The content widget of
 * "ClientScroll" is measured when it exists, otherwise the window itself.
 */
#include "main/FitMainWindow.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>

#include "platform/Services.h"

namespace rz {

QString MainWindowTitle(const QWidget* window) {
    const QString design = window->property(DesignCaptionProperty).toString();
    return design.isEmpty() ? QStringLiteral("Rurozorer") : QStringLiteral("Rurozorer — ") + design;
}

void FitMainWindow(QWidget* window) {
    if (!window) return;
    window->setWindowTitle(MainWindowTitle(window));
    auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("ClientScroll"));
    QWidget* content = scroll && scroll->widget() ? scroll->widget() : window;

    int needed = 0;
    for (QObject* child : content->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && !control->isHidden() && !control->isWindow())
            needed = std::max(needed, control->y() + control->height());
    }
    needed += 8;
    // The floor is 521 pixels at 96 dpi, scaled by integer arithmetic: at 144 dpi, 521 * 144 / 96
    // = 781.
    needed = std::max(needed, 521 * services().ScreenDpi(window) / 96);

    const int client = scroll ? scroll->height() : window->height();
    const int frame = window->frameGeometry().height() - window->geometry().height();
    // Chrome is everything outside the client: the window's own height beyond the client plus the
    // frame's title bar and borders.
    const int chrome = window->height() - client + frame;
    const int available = services().ScreenWorkArea(window).height() - chrome;

    if (scroll) {
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The content grows to the needed height even when the window cannot, so the vertical
        // scroll bar can reach the lowest control.
        content->resize(content->width(), std::max(content->height(), needed));
    }
    // A client that is already tall enough is left as is, so this never shrinks the window.
    if (client >= needed) return;
    // If the content needs more than the work area leaves, the window stops there and the scroll
    // bars cover the rest.
    const int newClient = std::min(needed, available);
    const int newHeight = window->height() - client + newClient;
    // The fitted height is the window's minimum: the border cannot make it smaller.
    window->setMinimumHeight(newHeight);
    window->resize(window->width(), newHeight);
}

}  // namespace rz
