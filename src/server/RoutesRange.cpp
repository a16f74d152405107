// POST /api/v1/range: a CSV table of designs (a header of control names, a design a row, as
// `rurozorer-batch --range` reads it) answered as the range run's table, streamed in chunks as
// the rows are done, in input order.
#include "platform/Errors.h"
#include "server/RangeStream.h"
#include "server/RouteSupport.h"

namespace rz::server {
namespace {

void Range(Service& s, const RouteCall& call, httplib::Response& response) {
    // A bad search switch ends the handler before the body is parsed.
    const auto search = Switch(call, "search", false, response);
    if (!search) return;
    RangeTable table;
    try {
        // Any AppError from parsing the CSV becomes 400 bad-table with its text.
        table = ParseRangeTable(call.body);
    } catch (const AppError& e) {
        SetProblem(response, Problem{400, QStringLiteral("bad-table"), e.text()});
        return;
    }
    if (const QStringList unknown = UnknownRangeColumns(table.columns); !unknown.isEmpty()) {
        // Every unknown column is named in the text; only the first goes in the "control" member.
        SetProblem(response, Problem{400, QStringLiteral("unknown-control"),
                                     QStringLiteral("no input control: %1").arg(unknown.join(QStringLiteral(", "))),
                                     QJsonObject{{QStringLiteral("control"), unknown.front()}}});
        return;
    }
    // The queue is checked once, before any row is queued; a full queue refuses the whole table.
    if (s.work->Waiting() >= s.settings.queueLength) {
        SetJobRefusal(response, JobEnd::QueueFull, s.TimeLimit());
        return;
    }
    // The stream is given 2 × workers + 2 as its size, e.g. 10 for 4 workers.
    auto stream = std::make_shared<RangeStream>(std::move(table), *search, *s.work,
                                                static_cast<std::size_t>(2 * s.work->Workers() + 2));
    response.set_header("Content-Disposition", "attachment; filename=\"range.csv\"");
    response.set_chunked_content_provider(
        "text/csv; charset=utf-8",
        [stream](std::size_t, httplib::DataSink& sink) {
            // The provider is called again and again; Next may return nothing yet, and then only
            // Finished decides whether to end.
            const QByteArray text = stream->Next();
            if (!text.isEmpty()) {
                // A failed write returns false, which ends the response; bytes are counted only
                // after a write succeeds.
                if (!sink.write(text.constData(), static_cast<std::size_t>(text.size()))) return false;
                CurrentRequest().streamedBytes += text.size();
            }
            if (stream->Finished()) sink.done();
            return true;
        },
        [stream](bool) { stream->Abandon(); });
}

}  // namespace

void AddRangeRoutes(Service& service) {
    Service* s = &service;
    // Range tables have their own body limit and accept CSV, plain text or raw bytes.
    service.router.Add(Route{"POST", "/api/v1/range", QStringLiteral("/api/v1/range"), Access::Viewer,
                             service.settings.rangeBodyLimit,
                             {QStringLiteral("text/csv"), QStringLiteral("text/plain"), QStringLiteral("application/octet-stream")},
                             [s](const RouteCall& call, httplib::Response& response) { Range(*s, call, response); }});
}

}  // namespace rz::server
