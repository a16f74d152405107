/*
 * Reads values and the graph from the main window's own components by name, and clicks a named
 * button so that errors from its command reach the caller.
 */
#include "reports/MainWindowValues.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/CommandGuard.h"
#include "platform/ImageView.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

namespace rz {

MainWindowValues::MainWindowValues(QWidget* window) : components_(window) {}

QObject* MainWindowValues::Component(const QString& name) const { return components_.Find(name); }

QString MainWindowValues::ControlValueText(const QString& name) const {
    QObject* component = Component(name);
    // Edits are tried first, then labels, then UpDown, whose position comes back as a decimal
    // number; any other component, or none, gives empty text.
    if (auto* edit = qobject_cast<QLineEdit*>(component)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(component)) return label->text();
    if (auto* upDown = qobject_cast<UpDown*>(component)) return QString::number(upDown->position());
    return QString();
}

QString MainWindowValues::RadioGroupItemText(const QString& name) const {
    auto* group = qobject_cast<RadioGroup*>(Component(name));
    // An index outside 0..count-1, such as -1, gives empty text rather than an item.
    if (!group || group->itemIndex() < 0 || group->itemIndex() >= group->count()) return QString();
    return group->itemText(group->itemIndex());
}

QImage MainWindowValues::GraphPicture() const {
    auto* image = qobject_cast<ImageView*>(Component(QStringLiteral("Image4")));
    if (!image || image->picture().isNull() || image->picture().size().isEmpty()) return QImage();
    return image->picture();
}

void ClickNamedButton(QWidget* window, const QString& name) {
    // A temporary MainWindowValues serves only for the lookup.
    auto* button = qobject_cast<QAbstractButton*>(MainWindowValues(window).Component(name));
    if (!button) return;
    // The capture spans the click, so errors from the command it runs are rethrown after the click
    // returns.
    CommandErrorCapture capture;
    button->click();
    capture.RethrowIfFailed();
}

}  // namespace rz
