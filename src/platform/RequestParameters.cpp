#include "platform/RequestParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "bottle/ControlValues.h"
#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "platform/OwnComponents.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

namespace rz {
namespace {

const QString kParametersSection = QStringLiteral("Parameters");

bool IsInputControl(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QCheckBox*>(o) || qobject_cast<RadioGroup*>(o) ||
           qobject_cast<UpDown*>(o) || qobject_cast<QComboBox*>(o);
}

// The input controls by name (compared without case), the first of each name in creation order,
// sorted for lookup by a key that is only viewed. Built once per request, so that a request of a
// million lines costs a million lookups, not a million walks over the window. A handler that
// deletes a control leaves a null pointer, never a dangling one.
class InputControls {
public:
    explicit InputControls(QWidget* window) {
        const OwnComponents own(window);
        for (QWidget* child : own.Controls())
            if (child && IsInputControl(child) && !child->objectName().isEmpty())
                controls_.push_back({child->objectName(), child});
        // Stable: of two controls of one name the first created stays first.
        std::stable_sort(controls_.begin(), controls_.end(),
                         [](const Control& a, const Control& b) { return Less(a.name, b.name); });
        controls_.erase(std::unique(controls_.begin(), controls_.end(),
                                    [](const Control& a, const Control& b) {
                                        return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
                                    }),
                        controls_.end());
    }

    std::size_t size() const { return controls_.size(); }
    // The index of the control of that name; size() when there is none.
    std::size_t Find(QStringView name) const {
        const auto found = std::lower_bound(controls_.begin(), controls_.end(), name,
                                            [](const Control& c, QStringView n) { return Less(c.name, n); });
        if (found == controls_.end() || found->name.compare(name, Qt::CaseInsensitive) != 0) return size();
        return static_cast<std::size_t>(found - controls_.begin());
    }
    QWidget* At(std::size_t index) const { return controls_[index].widget; }

private:
    struct Control {
        QString name;
        QPointer<QWidget> widget;
    };
    static bool Less(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

    std::vector<Control> controls_;
};

// Enters the value into the control as a user would; false when it is no input control (or gone).
bool ApplyControlValue(QWidget* component, const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(component)) {
        edit->setText(value);
    } else if (auto* box = qobject_cast<QCheckBox*>(component)) {
        const bool checked = CheckedValue(value);
        if (box->isChecked() != checked) box->click();
    } else if (auto* group = qobject_cast<RadioGroup*>(component)) {
        group->selectAsUser(RequestedItemIndex(value, group->count()));
    } else if (auto* upDown = qobject_cast<UpDown*>(component)) {
        int position = 0;
        if (TryStrToInt(value, position)) upDown->setPosition(position);
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        int index = 0;
        if (TryStrToInt(value, index) && combo->count() > 0) combo->setCurrentIndex(std::clamp(index, 0, combo->count() - 1));
    } else {
        return false;
    }
    return true;
}

}  // namespace

KeyValues SectionEntries(const IniFile& ini, const QString& section) {
    const auto lines = ini.Entries(section);
    QHash<QString, QString> firstValues;
    for (const auto& [key, value] : lines)
        if (!firstValues.contains(key.toLower())) firstValues.insert(key.toLower(), value);
    KeyValues entries;
    entries.reserve(lines.size());
    for (const auto& line : lines) entries.emplace_back(line.first, firstValues.value(line.first.toLower()));
    return entries;
}

QStringList ApplyControlValues(QWidget* window, const KeyValues& entries) {
    const InputControls controls(window);
    QStringList skipped;
    for (const auto& [key, value] : entries) {
        const std::size_t index = controls.Find(key);
        if (index == controls.size() || !ApplyControlValue(controls.At(index), value)) skipped << key;
    }
    return skipped;
}

void ApplyRequestParameters(QWidget* window, const IniFile& request) {
    // A key written twice reads the value of its first line both times. Only the keys that name a
    // control are remembered, so a request of a million other keys costs no more memory than its
    // text.
    const InputControls controls(window);
    std::vector<std::optional<QString>> firstValues(controls.size());
    request.ForEachEntry(kParametersSection, [&](QStringView key, QStringView value) {
        const std::size_t index = controls.Find(key);
        if (index != controls.size() && !firstValues[index]) firstValues[index] = value.toString();
    });
    request.ForEachEntry(kParametersSection, [&](QStringView key, QStringView) {
        const std::size_t index = controls.Find(key);
        if (index != controls.size()) ApplyControlValue(controls.At(index), *firstValues[index]);
    });
}

KeyValues ControlValues(QWidget* window) {
    KeyValues values;
    const OwnComponents own(window);
    for (QWidget* child : own.Controls()) {
        const QString name = child ? child->objectName() : QString();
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
