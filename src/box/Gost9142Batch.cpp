#include "box/Gost9142Batch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "box/Gost9142Form.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

namespace rz {
namespace {

QObject* FindControl(TFGOST914290& window, const QString& name) {
    for (QObject* child : window.findChildren<QObject*>()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QCheckBox*>(child) || qobject_cast<RadioGroup*>(child) ||
            qobject_cast<UpDown*>(child))
            return child;
    }
    return nullptr;
}

bool CheckedValue(const QString& value) {
    if (value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    double number = 0;
    return TryStrToFloat(value, number) && number != 0;
}

void ApplyToRadioGroup(RadioGroup& group, const QString& value) {
    int index = 0;
    if (!TryStrToInt(value, index)) index = 0;
    if (index < 0) index = -1;
    if (index >= group.count()) index = group.count() - 1;
    group.setItemIndex(index);
}

}  // namespace

QStringList ApplyGost9142Values(TFGOST914290& window, const Gost9142Values& values) {
    QStringList unknown;
    for (const auto& [key, value] : values) {
        QObject* control = FindControl(window, key);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(value);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setChecked(CheckedValue(value));  // toggling runs the box's click handler
        } else if (auto* group = qobject_cast<RadioGroup*>(control)) {
            ApplyToRadioGroup(*group, value);
        } else if (auto* upDown = qobject_cast<UpDown*>(control)) {
            int position = 0;
            if (TryStrToInt(value, position)) upDown->setPosition(position);
        } else {
            unknown << key;
        }
    }
    return unknown;
}

Gost9142Values Gost9142Results(const TFGOST914290& window) {
    Gost9142Values results;
    for (QLabel* label : {window.Label10, window.Label11, window.Label14, window.Label15, window.Label17,
                          window.Label19})
        results.emplace_back(QStringLiteral("Gost9142.") + label->objectName(), label->text());
    return results;
}

void WriteGost9142ReportFile(TFGOST914290& window, const QString& fileName) { window.WriteReport(fileName); }

}  // namespace rz
