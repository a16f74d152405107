#include "requests/RequestParameters.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

namespace rz {
namespace {

bool IsInputControl(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QCheckBox*>(o) || qobject_cast<RadioGroup*>(o) ||
           qobject_cast<UpDown*>(o);
}

// The window's own controls in creation order: those of a window opened from it (a dialog it
// owns) belong to that window, not to this one.
QList<QWidget*> OwnControls(QWidget* window) {
    QList<QWidget*> own;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->window() == window->window()) own << child;
    return own;
}

QObject* FindInputControl(QWidget* window, const QString& name) {
    for (QWidget* child : OwnControls(window))
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0 && IsInputControl(child)) return child;
    return nullptr;
}

bool CheckedValue(const QString& value) {
    const QString v = value.trimmed();
    if (v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    double number = 0;
    return TryStrToFloat(v, number) && number != 0;
}

}  // namespace

KeyValues SectionEntries(const IniFile& ini, const QString& section) {
    KeyValues entries;
    for (const QString& key : ini.Keys(section)) entries.emplace_back(key, ini.ReadString(section, key));
    return entries;
}

QStringList ApplyControlValues(QWidget* window, const KeyValues& entries) {
    QStringList skipped;
    for (const auto& [key, value] : entries) {
        QObject* component = FindInputControl(window, key);
        if (auto* edit = qobject_cast<QLineEdit*>(component)) {
            edit->setText(value);
        } else if (auto* box = qobject_cast<QCheckBox*>(component)) {
            const bool checked = CheckedValue(value);
            if (box->isChecked() != checked) box->click();
        } else if (auto* group = qobject_cast<RadioGroup*>(component)) {
            int index = 0;
            if (!TryStrToInt(value, index)) index = 0;
            if (index < 0) index = -1;
            if (index >= group->count()) index = group->count() - 1;
            group->selectAsUser(index);
        } else if (auto* upDown = qobject_cast<UpDown*>(component)) {
            int position = 0;
            if (TryStrToInt(value, position)) upDown->setPosition(position);
        } else {
            skipped << key;
        }
    }
    return skipped;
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
