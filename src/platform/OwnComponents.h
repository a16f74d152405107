#pragma once
// The named components of a window that are its own, looked up by name as request files, reports
// and duty mode name them: compared without case, the first of a name in creation order. A window
// opened from it (a dialog it owns) has its own components, which are not this window's.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace rz {

class OwnComponents {
public:
    explicit OwnComponents(QWidget* window);

    // Any named component (controls, images, actions, menus); null when there is none.
    QObject* Find(const QString& name) const { return objects_.value(name.toLower()); }
    // The control (a widget) of that name; null when there is none.
    QWidget* FindControl(const QString& name) const { return controls_.value(name.toLower()); }
    // Every control in creation order.
    const QList<QPointer<QWidget>>& Controls() const { return inOrder_; }

private:
    // A handler that deletes a component leaves a null pointer, never a dangling one.
    QHash<QString, QPointer<QObject>> objects_;
    QHash<QString, QPointer<QWidget>> controls_;
    QList<QPointer<QWidget>> inOrder_;
};

// The window's own control of that name; null when there is none.
QWidget* FindOwnControl(QWidget* window, const QString& name);

}  // namespace rz
