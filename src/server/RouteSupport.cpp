/*
 * Holds the helpers that route handlers call. Each helper that refuses writes the problem into the
 * response and returns nothing, so the handler only has to return. InputOf checks the language
 * query and the body, then parses the body; Switch and Format read query values; SetJobRefusal,
 * SetFile and FileBytes shape the answer.
 */
#include "server/RouteSupport.h"

#include <QFile>

#include "server/JsonAnswer.h"

namespace rz::server {

std::optional<CalculationInput> InputOf(Service& service, const RouteCall& call, httplib::Response& response) {
    const QString asked = QString::fromStdString(call.http.get_param_value("language"));
    // The translator is chosen before any check, so every refusal below uses it.
    const auto translate = service.languages.Translator(service.LanguageOf(asked, call.principal));
    // An absent or empty language query is accepted; only a value Languages does not know is
    // refused.
    if (!asked.isEmpty() && !Languages::Known(asked)) {
        SetRefusal(response, InputRefusal{400, QStringLiteral("bad-language"),
                                          QStringLiteral("language must be \"ru\" or \"en\""), {}, {}},
                   translate);
        return std::nullopt;
    }
    // An empty body is refused before parsing, with a hint about what to send.
    if (call.body.isEmpty()) {
        SetRefusal(response, InputRefusal{400, QStringLiteral("empty-body"),
                                          QStringLiteral("the body is empty: send JSON {\"parameters\": {…}} or a design file"),
                                          {}, {}},
                   translate);
        return std::nullopt;
    }
    try {
        CalculationInput input = ParseCalculationBody(call.body, call.http.get_header_value("Content-Type"));
        // A language named in the body wins over the query; when the body names none, the query's
        // value is used.
        input.language = service.LanguageOf(input.language.isEmpty() ? asked : input.language, call.principal);
        return input;
    } catch (const InputRefusal& refusal) {
        // Refusals thrown by the parser become the response here.
        SetRefusal(response, refusal, translate);
        return std::nullopt;
    }
}

std::optional<bool> Switch(const RouteCall& call, const char* name, bool fallback, httplib::Response& response) {
    // An absent switch gives the fallback; a switch that is present but empty is refused, since it
    // matches none of the four values.
    if (!call.http.has_param(name)) return fallback;
    const std::string value = call.http.get_param_value(name);
    if (value == "1" || value == "true") return true;
    if (value == "0" || value == "false") return false;
    SetProblem(response, Problem{400, QStringLiteral("bad-query"),
                                 QStringLiteral("%1 takes true or false").arg(QLatin1String(name))});
    return std::nullopt;
}

std::optional<QString> Format(const RouteCall& call, const QStringList& formats, httplib::Response& response) {
    // formats must not be empty, since front() on an empty list is undefined.
    if (!call.http.has_param("format")) return formats.front();
    const QString format = QString::fromStdString(call.http.get_param_value("format"));
    // The match is exact and case-sensitive.
    if (formats.contains(format)) return format;
    SetProblem(response, Problem{400, QStringLiteral("bad-query"),
                                 QStringLiteral("format takes %1").arg(formats.join(QStringLiteral(", ")))});
    return std::nullopt;
}

void SetJobRefusal(httplib::Response& response, JobEnd end, std::chrono::milliseconds limit) {
    // Both refusals are 503 with Retry-After 1; any end other than QueueFull is reported as the
    // time limit.
    if (end == JobEnd::QueueFull)
        SetProblem(response, Problem{503, QStringLiteral("queue-full"),
                                     QStringLiteral("every worker is busy and the queue is full; try again"), {}, 1});
    else
        SetProblem(response, Problem{503, QStringLiteral("time-limit"),
                                     QStringLiteral("the calculation did not finish within %1 s").arg(limit.count() / 1000.0),
                                     {}, 1});
}

void SetFile(httplib::Response& response, const QByteArray& bytes, const char* contentType, const QString& name,
             bool attachment) {
    // The name goes between quotes exactly as given.
    response.set_header("Content-Disposition",
                        (attachment ? "attachment; filename=\"" : "inline; filename=\"") + name.toStdString() + "\"");
    response.set_header("Cache-Control", "no-store");
    // The size is passed in, so bytes after a zero byte are kept.
    response.set_content(bytes.constData(), static_cast<std::size_t>(bytes.size()), contentType);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives the same empty bytes as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace rz::server
