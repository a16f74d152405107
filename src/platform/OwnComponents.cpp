/*
 * Indexes a window's components once, at construction, by lowercased name; the first of a name
 * wins. findChildren visits every descendant, so each widget is tested on its own: one belonging
 * to another window is skipped, while objects that are not widgets are always kept.
 */
#include "platform/OwnComponents.h"

#include <QWidget>

namespace rz {

OwnComponents::OwnComponents(QWidget* window) {
    if (!window) return;
    for (QObject* child : window->findChildren<QObject*>()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->window() != window->window()) continue;
        if (widget) inOrder_ << widget;
        if (child->objectName().isEmpty()) continue;
        const QString key = child->objectName().toLower();
        if (!objects_.contains(key)) objects_.insert(key, child);
        if (widget && !controls_.contains(key)) controls_.insert(key, widget);
    }
}

// Builds the whole index for this one lookup.
QWidget* FindOwnControl(QWidget* window, const QString& name) { return OwnComponents(window).FindControl(name); }

}  // namespace rz
