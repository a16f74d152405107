/*
 * Enters a request's key values into a window's input controls and reads the controls back as
 * text. SectionEntries gives every line of a repeated key the value of its first line.
 * ApplyControlValues looks each key up, without regard to case, among the window's own input
 * controls, those of dialogs it owns excluded, and sets the value as each kind of control takes
 * it. ControlValues and FindOwnControl walk the same own controls.
 */
#include "requests/RequestParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

namespace rz {
namespace {

const QString kParametersSection = QStringLiteral("Parameters");

bool IsInputControl(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QCheckBox*>(o) || qobject_cast<RadioGroup*>(o) ||
           qobject_cast<UpDown*>(o) || qobject_cast<QComboBox*>(o);
}

// The window's own controls in creation order: those of a window opened from it (a dialog it
// owns) belong to that window, not to this one.
QList<QWidget*> OwnControls(QWidget* window) {
    QList<QWidget*> own;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->window() == window->window()) own << child;
    return own;
}

// The input controls by lower-case name, the first of each name in creation order. Built once
// per request, so that a request of a million lines costs a million lookups, not a million walks
// over the window. A handler that deletes a control leaves a null pointer, never a dangling one.
QHash<QString, QPointer<QWidget>> InputControlsByName(QWidget* window) {
    QHash<QString, QPointer<QWidget>> controls;
    for (QWidget* child : OwnControls(window))
        if (IsInputControl(child) && !child->objectName().isEmpty() &&
            !controls.contains(child->objectName().toLower()))
            controls.insert(child->objectName().toLower(), child);
    return controls;
}

bool CheckedValue(const QString& value) {
    // Text that reads as "true" in any case, or as a nonzero number, checks the box; "0", "false",
    // empty or unreadable text unchecks it.
    const QString v = value.trimmed();
    if (v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    double number = 0;
    return TryStrToFloat(v, number) && number != 0;
}

}  // namespace

KeyValues SectionEntries(const IniFile& ini, const QString& section) {
    const auto lines = ini.Entries(section);
    QHash<QString, QString> firstValues;
    for (const auto& [key, value] : lines)
        if (!firstValues.contains(key.toLower())) firstValues.insert(key.toLower(), value);
    KeyValues entries;
    entries.reserve(lines.size());
    // Every line is kept, with the value of its key's first line: lines (Width, 1) and (width, 2)
    // become (Width, 1) and (width, 1).
    for (const auto& line : lines) entries.emplace_back(line.first, firstValues.value(line.first.toLower()));
    return entries;
}

QStringList ApplyControlValues(QWidget* window, const KeyValues& entries) {
    const QHash<QString, QPointer<QWidget>> controls = InputControlsByName(window);
    QStringList skipped;
    for (const auto& [key, value] : entries) {
        // A control deleted by a handler of an earlier entry is a null pointer here, and it falls
        // to the skipped branch.
        QWidget* component = controls.value(key.toLower());
        if (auto* edit = qobject_cast<QLineEdit*>(component)) {
            edit->setText(value);
        } else if (auto* box = qobject_cast<QCheckBox*>(component)) {
            const bool checked = CheckedValue(value);
            // A click runs the box's handlers as a user's would. A box already in the wanted state
            // is not clicked, because a click would toggle it.
            if (box->isChecked() != checked) box->click();
        } else if (auto* group = qobject_cast<RadioGroup*>(component)) {
            int index = 0;
            // Unreadable text selects item 0, and negative values become -1. Values past the end
            // take the last item: with 3 items, "7" selects 2.
            if (!TryStrToInt(value, index)) index = 0;
            if (index < 0) index = -1;
            if (index >= group->count()) index = group->count() - 1;
            group->selectAsUser(index);
        } else if (auto* upDown = qobject_cast<UpDown*>(component)) {
            int position = 0;
            // Unreadable text leaves the position as it was.
            if (TryStrToInt(value, position)) upDown->setPosition(position);
        } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
            int index = 0;
            // With an empty combo or unreadable text the selection stays as it was.
            if (TryStrToInt(value, index) && combo->count() > 0)
                combo->setCurrentIndex(std::clamp(index, 0, combo->count() - 1));
        } else {
            // Keys with no input control of that name are returned to the caller.
            skipped << key;
        }
    }
    return skipped;
}

QStringList ApplyRequestParameters(QWidget* window, const IniFile& request) {
    return ApplyControlValues(window, SectionEntries(request, kParametersSection));
}

QWidget* FindOwnControl(QWidget* window, const QString& name) {
    if (!window) return nullptr;
    for (QWidget* child : OwnControls(window))
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
    return nullptr;
}

KeyValues ControlValues(QWidget* window) {
    KeyValues values;
    for (QWidget* child : OwnControls(window)) {
        const QString name = child->objectName();
        if (name.isEmpty()) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            values.emplace_back(name, edit->text());
        else if (auto* label = qobject_cast<QLabel*>(child))
            values.emplace_back(name, label->text());
        else if (auto* box = qobject_cast<QCheckBox*>(child))
            values.emplace_back(name, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto* group = qobject_cast<RadioGroup*>(child))
            values.emplace_back(name, QString::number(group->itemIndex()));
        else if (auto* upDown = qobject_cast<UpDown*>(child))
            values.emplace_back(name, QString::number(upDown->position()));
    }
    return values;
}

}  // namespace rz
