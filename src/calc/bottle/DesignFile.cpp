/*
 * Writes and reads the design file, one line per control in a fixed order. DesignFileContent walks
 * Edit1 to Edit49, the check boxes, the radio groups and the densest layer flag, and looks up each
 * by control name in the parameter field table. EnterDesignFileContent reads the same order back
 * into a set. ReadDesignFile checks the file and its size before handing its bytes to it. Both
 * directions send the edits of up-downs through the position helpers of DesignParameters, so a
 * typed text or a clamped position comes back as the window shows it.
 */
#include "bottle/DesignFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace rz {
namespace {

// Edit1 through Edit49 take the first 49 lines. With 12 check boxes, 6 radio groups and the
// densest layer line, that makes 68.
constexpr int kEditLines = 49;
// The check boxes after the edits, in file order.
const std::array<const char*, 12> kCheckBoxes{"CheckBox1", "CheckBox2",  "CheckBox3",  "CheckBox4",
                                              "CheckBox5", "CheckBox6",  "CheckBox9",  "CheckBox7",
                                              "CheckBox8", "CheckBox10", "CheckBox11", "CheckBox12"};
const std::array<const char*, 6> kRadioGroups{"RadioGroup1", "RadioGroup2", "RadioGroup3",
                                              "RadioGroup4", "RadioGroup5", "RadioGroup6"};

QString EditName(int n) { return QStringLiteral("Edit%1").arg(n); }

// The up-down whose edit is Edit<n>, or -1.
int PositionIndexOfEdit(int n) {
    // Edit19, Edit20 and Edit30 give 0, 1 and 2; every other edit gives -1.
    for (std::size_t i = 0; i < PositionEditControls.size(); ++i)
        if (EditName(n) == QLatin1String(PositionEditControls[i])) return static_cast<int>(i);
    return -1;
}

// Dereferences without a check, so the name must be in the field table; every edit, check box and
// radio group this file names is listed there.
const DesignParameterField& Field(const QString& control) { return *FindDesignParameterField(control); }

}  // namespace

QByteArray DesignFileContent(const DesignParameters& parameters) {
    // A copy, because the field accessors take a set they may change.
    DesignParameters p = parameters;
    QByteArray content;
    auto line = [&content](const QString& text) { content += text.toLocal8Bit() + "\r\n"; };
    for (int n = 1; n <= kEditLines; ++n) {
        const int position = PositionIndexOfEdit(n);
        // An up-down's edit is written as it shows: its kept typed text, or else its position's
        // number.
        line(position >= 0 ? PositionEditText(p, position) : *Field(EditName(n)).text(p));
    }
    for (const char* box : kCheckBoxes)
        line(*Field(QLatin1String(box)).flag(p) ? QStringLiteral("1") : QStringLiteral("0"));
    for (const char* group : kRadioGroups) line(QString::number(*Field(QLatin1String(group)).number(p)));
    // Lines added later come last, so that a file of an older version still loads.
    line(p.densestLayer ? QStringLiteral("1") : QStringLiteral("0"));
    return content;
}

void EnterDesignFileContent(const QByteArray& content, DesignParameters& p) {
    const QString text = QString::fromLocal8Bit(content);
    QStringList lines = text.split(QStringLiteral("\n"));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // A final CR LF leaves one empty piece after the split; dropping it keeps a saved file at 68
    // lines rather than 69.
    if (!lines.isEmpty() && lines.back().isEmpty() && text.endsWith(QLatin1Char('\n'))) lines.removeLast();
    qsizetype next = 0;
    // Past the last line, each read returns an empty string and still advances, so every later
    // control sees an empty line.
    auto read = [&]() { return next < lines.size() ? lines[next++] : (++next, QString()); };

    for (int n = 1; n <= kEditLines; ++n) {
        const QString value = read();
        const int position = PositionIndexOfEdit(n);
        // Edit19 and Edit20 set their up-down's position, clamped to 0 to 100, so "150" becomes
        // 100 and any kept typed text is dropped. Edit30 instead goes through SetPositionEditText
        // and keeps its text.
        if (n == 19 || n == 20) {
            // Restored as the position, which the bound edit then shows.
            SetShownValue(p, PositionControls[static_cast<std::size_t>(position)], QString::number(StrToInt(value)));
        } else if (position >= 0) {
            SetPositionEditText(p, position, value);
        } else {
            *Field(EditName(n)).text(p) = value;
        }
    }
    for (const char* box : kCheckBoxes) *Field(QLatin1String(box)).flag(p) = read() == QStringLiteral("1");
    for (const char* group : kRadioGroups) {
        const DesignParameterField& field = Field(QLatin1String(group));
        const int index = StrToInt(read());
        // A radio group spans -1 to its last item, so an index outside that range leaves the value
        // it had.
        if (index >= field.minimum && index <= field.maximum) *field.number(p) = index;
    }
    // Line 68: absent from older files, whose empty line leaves the densest layer off.
    p.densestLayer = read() == QStringLiteral("1");
}

DesignParameters ReadDesignFile(const QString& fileName) {
    const QFileInfo info(fileName);
    // A path that does not exist passes this check and is refused when open fails.
    if (info.exists() && !info.isFile())
        throw EInOutError(QStringLiteral("\"%1\" is not a regular file; it is not read.").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("I/O error: cannot read %1 (%2)").arg(fileName, file.errorString()));
    // Read to one byte past the limit: a file that grew since it was looked at is still refused.
    const QByteArray content = file.read(kMaxDesignFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("I/O error: cannot read %1 (%2)").arg(fileName, file.errorString()));
    if (content.size() > kMaxDesignFileBytes)
        throw EInOutError(
            QStringLiteral("\"%1\" holds more than 1 MiB; a design is not that large, it is not read.").arg(fileName));
    // Starts from the defaults, so the value of a field the file does not hold stays at its
    // default.
    DesignParameters parameters;
    EnterDesignFileContent(content, parameters);
    return parameters;
}

}  // namespace rz
