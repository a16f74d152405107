/*
 * Turns a calculation's request body into the sections of a batch request. A JSON body goes
 * through ParseJsonObject and InputOfJson: each parameter name is looked up as an input control,
 * its value made text by ValueText, checked by CheckValue and ranked by EntryRank, so the entries
 * come out in entering order. The gost9142 and vehicle sections are checked only for the shape of
 * their names and for plain one-line text. A design file goes through DesignOfFile and
 * DesignFileEntries, which keep only the fields that differ from a default design and rank them
 * the same way. Every refusal is thrown as an InputRefusal, and Request writes the accepted
 * sections as INI text.
 */
#include "server/CalculationInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "bottle/ControlValues.h"
#include "bottle/DesignFile.h"
#include "bottle/DesignParameters.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "server/Languages.h"

namespace rz::server {
namespace {

const QString kParameters = QStringLiteral("parameters");
const QString kLanguage = QStringLiteral("language");
const QString kGost = QStringLiteral("gost9142");
const QString kVehicle = QStringLiteral("vehicle");

// Every refusal made here carries status 400 and no lead; ParseCalculationBody and DesignOfFile
// change those fields afterwards when they need to.
InputRefusal Refusal(const QString& type, const QString& detail, const QString& control = QString()) {
    return InputRefusal{400, type, detail, control, QString()};
}

// No line break or other control character: a request line holds none.
void RefuseControlCharacters(const QString& control, const QString& text) {
    // Only the Other_Control category is refused, so a tab, carriage return or line feed inside a
    // value refuses the whole body.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            throw Refusal(QStringLiteral("bad-value"),
                          QStringLiteral("the value of %1 holds a control character").arg(control), control);
}

// A value as a control's text: strings as they are, numbers in their shortest form, booleans as a
// check box's "1"/"0".
QString ValueText(const QString& control, const QJsonValue& value) {
    QString text;
    // A JSON null, array or object has no text form and is refused. Numbers are written in their
    // shortest form, so 200.0 becomes "200" and 0.1 stays "0.1".
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    else if (value.isBool())
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    else
        throw Refusal(QStringLiteral("bad-value"),
                      QStringLiteral("the value of %1 must be a string, a number or true/false").arg(control), control);
    RefuseControlCharacters(control, text);
    // The length is checked after the control characters, so a long value that also holds a line
    // break is reported for the line break.
    if (text.size() > 1000)
        throw Refusal(QStringLiteral("bad-value"), QStringLiteral("the value of %1 is too long").arg(control), control);
    return text;
}

// Refuses a value its control would not take, with the program's own message.
void CheckValue(const InputControl& control, const QString& name, const QString& value) {
    const QString trimmed = value.trimmed();  // a request line's value is read trimmed
    QString why;
    // positionEdit is tested first because an up-down's own edit has no field (null). The later
    // branches dereference field and are reached only when positionEdit is negative.
    if (control.positionEdit >= 0 || (control.field && (control.field->kind == DesignParameterField::Item ||
                                                        control.field->kind == DesignParameterField::Position))) {
        int number = 0;
        if (!TryStrToInt(trimmed, number)) why = QStringLiteral("'%1' is not a valid integer value").arg(trimmed);
    } else if (control.field->kind == DesignParameterField::Flag) {
        double number = 0;
        // A check box takes any number, or "true" or "false" in any letter case, so "TRUE" and
        // "0.5" both pass here.
        if (!TryStrToFloat(trimmed, number) && trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
            trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
            why = QStringLiteral("'%1' is not a valid check box value: 0, 1, true or false").arg(trimmed);
    } else {
        // The number conversion's own error text becomes the refusal's detail, so the client sees
        // the same message the program gives.
        try {
            StrToFloat(trimmed);
        } catch (const EConvertError& e) {
            why = e.text();
        }
    }
    if (!why.isEmpty()) throw Refusal(QStringLiteral("bad-value"), why, name);
}

// The place of an entry in the order of entering: radio groups, check boxes, up-downs, then the
// edits, then an up-down's own edit, each group in the window's order. Entered so, no handler of a
// later control undoes an earlier value (choosing the round bottle resets the compression: it
// comes before Edit48), and the order of a JSON object's members does not matter.
int EntryRank(const InputControl& control) {
    // Ranks are spaced by the count of fields, so each kind of field keeps its own band. With 50
    // fields, for example, a Flag at index 5 ranks 55, a Text at index 3 ranks 153, and position
    // edit 2 ranks 202, after every field.
    static const int fields = static_cast<int>(DesignParameterFields().size());
    if (control.positionEdit >= 0) return 4 * fields + control.positionEdit;
    const auto& all = DesignParameterFields();
    const int index = static_cast<int>(control.field - all.data());
    switch (control.field->kind) {
        case DesignParameterField::Item: return index;
        case DesignParameterField::Flag: return fields + index;
        case DesignParameterField::Position: return 2 * fields + index;
        case DesignParameterField::Text: return 3 * fields + index;
    }
    // Reached only if kind holds none of the four listed values.
    return index;
}

KeyValues ParametersOf(const QJsonValue& value) {
    if (!value.isObject())
        throw Refusal(QStringLiteral("bad-json"), QStringLiteral("\"parameters\" must be an object of control names"));
    const QJsonObject object = value.toObject();
    std::vector<std::pair<int, std::pair<QString, QString>>> ranked;
    // Names are compared lowercased, so "Edit1" and "edit1" in one object count as the same
    // control given twice.
    QStringList seen;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = it.key();
        const InputControl control = FindInputControl(name);
        if (!control.Found())
            throw Refusal(QStringLiteral("unknown-control"), QStringLiteral("%1 is no input control").arg(name), name);
        const QString key = name.toLower();
        if (seen.contains(key)) throw Refusal(QStringLiteral("bad-json"), QStringLiteral("%1 is given twice").arg(name), name);
        seen << key;
        const QString text = ValueText(name, it.value());
        CheckValue(control, name, text);
        ranked.push_back({EntryRank(control), {name, text}});
    }
    // The sort orders entries by rank alone; the order in which the object lists its members plays
    // no part in the result.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    KeyValues entries;
    for (auto& entry : ranked) {
        // A line of the file with a stray carriage return inside it.
        RefuseControlCharacters(entry.second.first, entry.second.second);
        entries.push_back(std::move(entry.second));
    }
    return entries;
}

// The lines of a window's own section: names of controls, values without line breaks.
KeyValues SectionOf(const QString& member, const QJsonValue& value) {
    // A name is one letter followed by at most 63 letters, digits or underscores, so 64 characters
    // at most. Names here are not looked up as input controls.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    if (!value.isObject())
        throw Refusal(QStringLiteral("bad-json"), QStringLiteral("\"%1\" must be an object of control names").arg(member));
    KeyValues entries;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!name.match(it.key()).hasMatch())
            throw Refusal(QStringLiteral("unknown-control"), QStringLiteral("%1 is no control name").arg(it.key()), it.key());
        entries.emplace_back(it.key(), ValueText(it.key(), it.value()));
    }
    return entries;
}

// p is taken non-const because the field's accessors (text, flag, number) take a mutable design.
// Items and positions are written as integers.
QString FieldText(const DesignParameterField& field, DesignParameters& p) {
    switch (field.kind) {
        case DesignParameterField::Text: return *field.text(p);
        case DesignParameterField::Flag: return *field.flag(p) ? QStringLiteral("1") : QStringLiteral("0");
        case DesignParameterField::Item:
        case DesignParameterField::Position: return QString::number(*field.number(p));
    }
    return QString();
}

}  // namespace

IniFile CalculationInput::Request() const {
    IniFile request(QStringLiteral("request.ini"));
    QString text;
    // Writes one "[name]" header followed by one "key=value" line for each entry, in the entries'
    // order. For example, parameters {Edit1, 200} give "[Parameters]\nEdit1=200\n".
    auto section = [&text](const char* name, const KeyValues& entries) {
        text += QLatin1Char('[') + QLatin1String(name) + QStringLiteral("]\n");
        for (const auto& [key, value] : entries) text += key + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    section("Parameters", parameters);
    // Gost9142 is written whenever the member was given, even as an empty object, which yields a
    // header with no lines; Vehicle is written only when it has entries.
    if (hasGost9142) section("Gost9142", gost9142);
    if (!vehicle.empty()) section("Vehicle", vehicle);
    request.LoadFromText(text);
    return request;
}

bool IsJsonType(const std::string& contentType) {
    // Only the part before ';' counts, trimmed and lowercased, so "Application/JSON;
    // charset=utf-8" is taken as JSON.
    const QString type = QString::fromStdString(contentType).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("application/json");
}

bool IsDesignFileType(const std::string& contentType) {
    const QString type = QString::fromStdString(contentType).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("text/plain") || type == QLatin1String("application/octet-stream");
}

QJsonObject ParseJsonObject(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // error.offset is the byte position in the body where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        throw Refusal(QStringLiteral("bad-json"),
                      QStringLiteral("the body is not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject()) throw Refusal(QStringLiteral("bad-json"), QStringLiteral("the body must be a JSON object"));
    return document.object();
}

CalculationInput InputOfJson(const QJsonObject& object) {
    CalculationInput input;
    // All member names are checked before any member is parsed, so an unknown member is refused
    // even when the parameters hold an error too.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() != kParameters && it.key() != kLanguage && it.key() != kGost && it.key() != kVehicle)
            throw Refusal(QStringLiteral("bad-json"),
                          QStringLiteral("unknown member \"%1\"; a calculation takes parameters, language, gost9142 "
                                         "and vehicle")
                              .arg(it.key()));
    // A missing member leaves its default: no parameters, an empty language (the caller's
    // default), and no Gost9142 or Vehicle section.
    if (object.contains(kParameters)) input.parameters = ParametersOf(object.value(kParameters));
    if (object.contains(kLanguage)) {
        // A language that is not a string becomes an empty string here, and Languages::Known
        // decides whether that is accepted.
        input.language = object.value(kLanguage).toString();
        if (!Languages::Known(input.language))
            throw Refusal(QStringLiteral("bad-language"), QStringLiteral("\"language\" must be \"ru\" or \"en\""));
    }
    if (object.contains(kGost)) {
        input.gost9142 = SectionOf(kGost, object.value(kGost));
        input.hasGost9142 = true;
    }
    if (object.contains(kVehicle)) input.vehicle = SectionOf(kVehicle, object.value(kVehicle));
    return input;
}

DesignParameters DesignOfFile(const QByteArray& content) {
    DesignParameters design;
    try {
        EnterDesignFileContent(content, design);
    } catch (const AppError& e) {
        // The lead is kept apart from the detail so that InputRefusal::Detail can translate it
        // into the request's language.
        InputRefusal refusal = Refusal(QStringLiteral("bad-design-file"), e.text());
        refusal.lead = QStringLiteral("Ошибка в файле bottle.ini");
        throw refusal;
    }
    // A design's box size is the calculated one until the user types another.
    design.manualBoxSize = false;
    return design;
}

KeyValues DesignFileEntries(const QByteArray& content) {
    DesignParameters design = DesignOfFile(content);
    // The box size edits are entered only where the calculation reads them (the box cost given):
    // entered, they would be a size typed by the user.
    DesignParameters defaults;
    // These three box size edits are dropped unless the design gives a box cost, so the
    // calculation works out the size itself.
    const QStringList boxSize{QStringLiteral("Edit45"), QStringLiteral("Edit46"), QStringLiteral("Edit47")};
    std::vector<std::pair<int, std::pair<QString, QString>>> ranked;
    for (const DesignParameterField& field : DesignParameterFields()) {
        const QString name = QLatin1String(field.control);
        if (boxSize.contains(name) && !design.boxCostGiven) continue;
        const QString text = FieldText(field, design);
        // A field equal to its value in a default design is skipped, because entering it would
        // change nothing. Only the differences are returned.
        if (text == FieldText(field, defaults)) continue;
        const InputControl control{&field, -1};
        // Values read from the file are checked just like JSON values, so a file whose value its
        // control would not take is refused with status 400.
        CheckValue(control, name, text);
        ranked.push_back({EntryRank(control), {name, text}});
    }
    // Position edits are taken only where the design holds their text. Their values are not passed
    // through CheckValue.
    for (std::size_t i = 0; i < PositionEditControls.size(); ++i)
        if (design.positionTexts[i])
            ranked.push_back({EntryRank(InputControl{nullptr, static_cast<int>(i)}),
                              {QLatin1String(PositionEditControls[i]), *design.positionTexts[i]}});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    KeyValues entries;
    for (auto& entry : ranked) {
        // A line of the file with a stray carriage return inside it.
        RefuseControlCharacters(entry.second.first, entry.second.second);
        entries.push_back(std::move(entry.second));
    }
    return entries;
}

DesignParameters DesignOf(const KeyValues& entries) {
    DesignParameters design;
    // Values are trimmed, in the same way CheckValue reads them, and entered in the given order
    // into a design that starts from the defaults.
    for (const auto& [control, value] : entries) EnterControlValue(design, control, value.trimmed());
    return design;
}

CalculationInput ParseCalculationBody(const QByteArray& body, const std::string& contentType) {
    if (IsJsonType(contentType)) return InputOfJson(ParseJsonObject(body));
    if (IsDesignFileType(contentType)) {
        CalculationInput input;
        // A design file yields only Parameters. Language, Gost9142 and Vehicle keep their
        // defaults.
        input.parameters = DesignFileEntries(body);
        return input;
    }
    InputRefusal refusal = Refusal(QStringLiteral("unsupported-media-type"),
                                   QStringLiteral("a calculation takes application/json or a design file as text/plain "
                                                  "or application/octet-stream"));
    // Any other media type is refused with status 415 instead of 400.
    refusal.status = 415;
    throw refusal;
}

}  // namespace rz::server
