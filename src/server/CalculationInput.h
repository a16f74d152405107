#pragma once
// A calculation's request body made into what the batch command reads: a request with a section
// [Parameters] of "control = value" lines (and [Gost9142], [Vehicle] for those windows). The
// body is JSON, {"parameters": {"Edit1": "200", …}, "language": "ru"|"en"}, or a design file's
// text (bottle.ini's format). Every name must be an input control and every value one its control
// takes, or the body is refused naming the control with the program's own message.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

#include "platform/IniFile.h"
#include "platform/RequestParameters.h"

namespace rz {
struct DesignParameters;
}

namespace rz::server {

// A body that cannot be calculated: 400 (or 415 for a media type not taken) with a problem.
struct InputRefusal {
    int status = 400;
    QString type;     // "bad-json", "unknown-control", "bad-value", "bad-design-file", …
    QString detail;
    QString control;  // the control named, when one is
    QString lead;     // a source text put before the detail in the request's language, as "Ошибка в файле bottle.ini"

    QString Detail(const std::function<QString(const QString&)>& translate) const {
        return lead.isEmpty() ? detail : translate(lead) + QStringLiteral(": ") + detail;
    }
};

struct CalculationInput {
    KeyValues parameters;   // in the order they are entered
    KeyValues gost9142;     // [Gost9142] when given (the strength window)
    bool hasGost9142 = false;
    KeyValues vehicle;      // [Vehicle]: the vehicle loading window's choices
    QString language;       // "ru" or "en"; empty: the caller's default

    // The request as the batch command reads it.
    IniFile Request() const;
};

// The media types a calculation body may have.
bool IsJsonType(const std::string& contentType);
bool IsDesignFileType(const std::string& contentType);

// The input of a body by its Content-Type. Raises InputRefusal.
CalculationInput ParseCalculationBody(const QByteArray& body, const std::string& contentType);
// {"parameters": {…}, …} already parsed (also a design of a comparison). Raises InputRefusal.
CalculationInput InputOfJson(const QJsonObject& object);
// The design of a design file's text, as the main window opens it (the box size calculated).
// Raises InputRefusal for a file that is no design.
DesignParameters DesignOfFile(const QByteArray& content);
// A design file's text: its design as "control = value" lines that give exactly that design
// when entered from the defaults. Raises InputRefusal.
KeyValues DesignFileEntries(const QByteArray& content);
// The design the entries make, started from the defaults, as the range run enters a row.
DesignParameters DesignOf(const KeyValues& entries);
// The JSON object of a design, parsed. Raises InputRefusal.
QJsonObject ParseJsonObject(const QByteArray& body);

}  // namespace rz::server
