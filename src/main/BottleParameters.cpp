// bottle.ini: the window's inputs from one run to the next, one value per line in a fixed order.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

#include "main/BottleWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

using namespace rz;

namespace {
const QString kFileName = QStringLiteral("bottle.ini");
}

// Lines 1 to 49 are Edit1 ... Edit49, then the check boxes and radio groups below, then line 68.
std::vector<QCheckBox*> TFBottle::SavedCheckBoxes() const {
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4,  CheckBox5,  CheckBox6,
            CheckBox9, CheckBox7, CheckBox8, CheckBox10, CheckBox11, CheckBox12};
}

std::vector<RadioGroup*> TFBottle::SavedRadioGroups() const {
    return {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5, RadioGroup6};
}

QLineEdit* TFBottle::EditNumber(int n) const { return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n)); }

void TFBottle::C1Click() {
    QByteArray content;
    auto line = [&content](const QString& text) { content += text.toLocal8Bit() + "\r\n"; };
    for (int n = 1; n <= 49; ++n) line(EditNumber(n)->text());
    for (QCheckBox* box : SavedCheckBoxes()) line(box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (RadioGroup* group : SavedRadioGroups()) line(QString::number(group->itemIndex()));
    // Lines added later come last, so that a file of an older version still loads.
    line(DensestLayerCheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // A failed save keeps the previous file whole.
    WriteFileAtomically(kFileName, content);
}

void TFBottle::N2Click() {
    QFile file(kFileName);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("I/O error: cannot read %1 (%2)").arg(kFileName, file.errorString()));
    const QString text = QString::fromLocal8Bit(file.readAll());
    QStringList lines = text.split(QStringLiteral("\n"));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    int next = 0;
    // Reading past the end yields empty lines.
    auto read = [&]() { return next < lines.size() ? lines[next++] : (++next, QString()); };
    if (!lines.isEmpty() && lines.back().isEmpty() && text.endsWith(QLatin1Char('\n'))) lines.removeLast();

    for (int n = 1; n <= 49; ++n) {
        const QString value = read();
        if (n == 19)
            UpDown1->setPosition(StrToInt(value));
        else if (n == 20)
            UpDown2->setPosition(StrToInt(value));
        else
            EditNumber(n)->setText(value);
    }
    for (QCheckBox* box : SavedCheckBoxes()) box->setChecked(read() == QStringLiteral("1"));
    for (RadioGroup* group : SavedRadioGroups()) group->setItemIndex(StrToInt(read()));
    // Line 68: absent from older files, whose empty line leaves the densest layer off.
    DensestLayerCheckBox->setChecked(read() == QStringLiteral("1"));
}
