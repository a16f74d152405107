// POST /api/v1/files/{name}: the files the batch command writes, for the design of the body —
// the box blank and the bottle drawing as DXF, the bottle as PDF and STL, the palletizing robot's
// pattern, the GOST 9142 report and the two calculation reports. Each is written into a private
// folder of the request, answered with its type and name, and the folder removed.
#include <QTemporaryDir>

#include "server/Calculator.h"
#include "server/RouteSupport.h"

namespace rz::server {
namespace {

struct FileKind {
    const char* name;
    const char* contentType;
    bool takesSearch;  // ?search=true: the file of the best design the search found
    bool takesBest;    // ?best=true: the densest layer pattern
    std::function<void(RequestRun&, const QString& path)> ask;
};

const std::vector<FileKind>& FileKinds() {
    static const std::vector<FileKind> kinds = {
        {"blank.dxf", "image/vnd.dxf", false, false,
         [](RequestRun& run, const QString& path) {
             run.window = QStringLiteral("blank");
             run.exports.emplace_back(QStringLiteral("dxf"), path);
         }},
        {"bottle.dxf", "image/vnd.dxf", true, false, [](RequestRun& run, const QString& path) { run.bottleDxf = path; }},
        {"bottle.pdf", "application/pdf", true, false, [](RequestRun& run, const QString& path) { run.bottlePdf = path; }},
        {"bottle.stl", "model/stl", true, false, [](RequestRun& run, const QString& path) { run.bottleStl = path; }},
        {"pattern.json", "application/json", false, true,
         [](RequestRun& run, const QString& path) {
             run.window = QStringLiteral("palletizer");
             run.exports.emplace_back(QStringLiteral("pattern"), path);
         }},
        {"pattern.csv", "text/csv; charset=utf-8", false, true,
         [](RequestRun& run, const QString& path) {
             run.window = QStringLiteral("palletizer");
             run.exports.emplace_back(QStringLiteral("pattern"), path);
         }},
        {"gost.pdf", "application/pdf", false, false, [](RequestRun& run, const QString& path) { run.gostPdf = path; }},
        {"criterion.pdf", "application/pdf", false, false,
         [](RequestRun& run, const QString& path) {
             run.reportKind = QStringLiteral("criterion");
             run.reportFile = path;
         }},
        {"optimization.pdf", "application/pdf", false, false,
         [](RequestRun& run, const QString& path) {
             run.reportKind = QStringLiteral("optimization");
             run.reportFile = path;
         }},
    };
    return kinds;
}

void File(Service& s, const FileKind& kind, const RouteCall& call, httplib::Response& response) {
    const auto search = Switch(call, "search", false, response);
    if (!search) return;
    const auto best = Switch(call, "best", false, response);
    if (!best) return;
    if ((*search && !kind.takesSearch) || (*best && !kind.takesBest)) {
        SetProblem(response, Problem{400, QStringLiteral("bad-query"),
                                     QStringLiteral("%1 takes no %2 option")
                                         .arg(QLatin1String(kind.name), *search ? QStringLiteral("search") : QStringLiteral("best"))});
        return;
    }
    auto input = InputOf(s, call, response);
    if (!input) return;
    // The strength report needs the strength window: without keys of its own it opens as the
    // main window's button opens it.
    if (QLatin1String(kind.name) == QLatin1String("gost.pdf")) input->hasGost9142 = true;
    const IniFile request = input->Request();
    const QString name = QLatin1String(kind.name);
    const auto answer = RunWithin<std::pair<RequestOutcome, QByteArray>>(
        s, response, [&kind, request, name, search = *search, best = *best, language = input->language](const JobLimit& limit) {
            QTemporaryDir folder;
            RequestRun run;
            run.search = search;
            if (best) run.windowOptions << QStringLiteral("best");
            kind.ask(run, folder.filePath(name));
            RequestOutcome outcome = RunWithWindows(run, request, language, limit);
            return std::pair{outcome, FileBytes(folder.filePath(name))};
        });
    if (!answer) return;
    if (answer->second.isEmpty()) {
        QString why = answer->first.error;
        if (why.isEmpty() && !answer->first.fileErrors.isEmpty()) why = answer->first.fileErrors.join(QStringLiteral("; "));
        if (why.isEmpty()) why = QStringLiteral("the design gives no %1").arg(name);
        SetProblem(response, Problem{422, QStringLiteral("no-file"), why});
        return;
    }
    SetFile(response, answer->second, kind.contentType, name);
}

}  // namespace

void AddFileRoutes(Service& service) {
    Service* s = &service;
    QStringList names;
    for (const FileKind& kind : FileKinds()) names << QRegularExpression::escape(QLatin1String(kind.name));
    service.router.Add(Route{"POST", "/api/v1/files/(" + names.join(QLatin1Char('|')).toStdString() + ")",
                             QStringLiteral("/api/v1/files/{name}"), Access::Engineer, service.settings.bodyLimit,
                             CalculationMediaTypes(), [s](const RouteCall& call, httplib::Response& response) {
                                 const std::string name = call.http.matches[1];
                                 for (const FileKind& kind : FileKinds())
                                     if (name == kind.name) File(*s, kind, call, response);
                             }});
}

}  // namespace rz::server
