// POST /api/v1/calculate, /api/v1/search and /api/v1/windows/{name}: a design in, the object
// `rurozorer-batch --json` prints for it out (byte for byte), the search with its graph's points,
// a window with its description; PNG pictures on request.
#include <QJsonDocument>
#include <QTemporaryDir>

#include "requests/RequestJson.h"
#include "server/Calculator.h"
#include "server/JsonAnswer.h"
#include "server/RouteSupport.h"

namespace rz::server {
namespace {

// The object as the batch prints it: indented, UTF-8.
void SetOutcome(httplib::Response& response, const QJsonObject& object) {
    // The outcome is written as indented JSON; QJsonDocument::toJson produces UTF-8.
    response.set_content(QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString(), "application/json");
}

// The job's result for a search: the batch outcome plus either the graph's points (JSON) or the
// drawn picture (PNG), never both.
struct SearchAnswer {
    RequestOutcome outcome;
    QJsonObject graph;
    QByteArray png;
};

void Calculate(Service& s, const RouteCall& call, httplib::Response& response) {
    // When InputOf yields nothing, the handler returns and leaves the response as InputOf left it.
    const auto input = InputOf(s, call, response);
    if (!input) return;
    const IniFile request = input->Request();
    // The job may outlive this handler (its time over while it runs): it holds copies.
    const auto outcome = RunWithin<RequestOutcome>(s, response, [request, language = input->language](const JobLimit& limit) {
        return RunCalculation(RequestRun{}, request, language, limit);
    });
    // An empty result from RunWithin leaves its response in place; otherwise the answer is the
    // batch's JSON text.
    if (outcome) response.set_content(RequestOutcomeJsonText(*outcome).toStdString(), "application/json");
}

void Search(Service& s, const RouteCall& call, httplib::Response& response) {
    const auto format = Format(call, {QStringLiteral("json"), QStringLiteral("png")}, response);
    if (!format) return;
    const auto input = InputOf(s, call, response);
    if (!input) return;
    const IniFile request = input->Request();
    const bool png = *format == QLatin1String("png");
    // The whole input is copied into the job, because SearchGraph needs its parameters after the
    // handler may have returned.
    const auto answer = RunWithin<SearchAnswer>(s, response, [request, png, input = *input](const JobLimit& limit) {
        SearchAnswer a;
        // The temporary folder is removed when the job returns, so the picture's bytes are read
        // before that.
        QTemporaryDir folder;
        RequestRun run;
        run.search = true;
        if (png) run.graphFile = folder.filePath(QStringLiteral("graph.png"));
        a.outcome = RunCalculation(run, request, input.language, limit);
        // A PNG run draws the graph file and skips SearchGraph; a JSON run computes the points and
        // draws nothing.
        if (png)
            a.png = FileBytes(run.graphFile);
        else
            a.graph = SearchGraph(input.parameters, limit);
        return a;
    });
    if (!answer) return;
    if (png) {
        // No picture gives 422 with the run's own error when it has one, else a fixed text.
        if (answer->png.isEmpty()) {
            SetProblem(response, Problem{422, QStringLiteral("no-picture"),
                                         answer->outcome.error.isEmpty() ? QStringLiteral("the search drew no graph")
                                                                         : answer->outcome.error});
            return;
        }
        SetFile(response, answer->png, "image/png", QStringLiteral("graph.png"), false);
        return;
    }
    // The batch object gains a "graph" member and is printed indented, unlike the byte-for-byte
    // text of /calculate.
    QJsonObject object = RequestOutcomeJson(answer->outcome);
    object.insert(QStringLiteral("graph"), answer->graph);
    SetOutcome(response, object);
}

void Window(Service& s, const RouteCall& call, httplib::Response& response) {
    // The name is the first group of the route's pattern, so it is always one of WindowNames().
    const QString name = QString::fromStdString(call.http.matches[1]);
    const auto format = Format(call, {QStringLiteral("json"), QStringLiteral("png")}, response);
    if (!format) return;
    const auto best = Switch(call, "best", false, response);
    if (!best) return;
    // The best option is refused for any window but the palletizer before the body is read.
    if (*best && name != QLatin1String("palletizer")) {
        SetProblem(response, Problem{400, QStringLiteral("bad-query"), QStringLiteral("best is an option of the palletizer window")});
        return;
    }
    const auto input = InputOf(s, call, response);
    if (!input) return;
    const IniFile request = input->Request();
    const bool png = *format == QLatin1String("png");
    const auto answer = RunWithin<std::pair<RequestOutcome, QByteArray>>(
        s, response, [request, name, best = *best, png, language = input->language](const JobLimit& limit) {
        QTemporaryDir folder;
        RequestRun run;
        run.window = name;
        if (best) run.windowOptions << QStringLiteral("best");
        if (png) run.pictureFile = folder.filePath(QStringLiteral("window.png"));
        RequestOutcome outcome = RunWithWindows(run, request, language, limit);
        // When JSON is asked for, the picture half of the pair stays empty and is never read.
        return std::pair{outcome, png ? FileBytes(run.pictureFile) : QByteArray()};
    });
    if (!answer) return;
    if (!png) {
        // In JSON the picture is ignored and the answer is the outcome's text.
        response.set_content(RequestOutcomeJsonText(answer->first).toStdString(), "application/json");
        return;
    }
    if (answer->second.isEmpty()) {
        SetProblem(response, Problem{422, QStringLiteral("no-picture"),
                                     answer->first.error.isEmpty() ? QStringLiteral("the window drew no picture")
                                                                   : answer->first.error});
        return;
    }
    // The download is named after the window, e.g. "palletizer.png".
    SetFile(response, answer->second, "image/png", name + QStringLiteral(".png"), false);
}

}  // namespace

void AddCalculationRoutes(Service& service) {
    Service* s = &service;
    // All three calculation routes share the body limit from the settings.
    const std::int64_t limit = service.settings.bodyLimit;
    service.router.Add(Route{"POST", "/api/v1/calculate", QStringLiteral("/api/v1/calculate"), Access::Viewer, limit,
                             CalculationMediaTypes(), [s](const RouteCall& c, httplib::Response& r) { Calculate(*s, c, r); }});
    service.router.Add(Route{"POST", "/api/v1/search", QStringLiteral("/api/v1/search"), Access::Viewer, limit,
                             CalculationMediaTypes(), [s](const RouteCall& c, httplib::Response& r) { Search(*s, c, r); }});
    // The path pattern is the window names joined as alternatives, e.g. names a and b give
    // "/api/v1/windows/(a|b)".
    service.router.Add(Route{"POST", "/api/v1/windows/(" + WindowNames().join(QLatin1Char('|')).toStdString() + ")",
                             QStringLiteral("/api/v1/windows/{name}"), Access::Viewer, limit, CalculationMediaTypes(),
                             [s](const RouteCall& c, httplib::Response& r) { Window(*s, c, r); }});
}

}  // namespace rz::server
