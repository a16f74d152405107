/*
 * Builds the whole service from the settings and wires it into the HTTP library. Each request
 * first passes the pre-routing hook, which counts it as in flight and lets the gate accept or
 * answer it. The routes added by the Add…Routes groups handle the rest, error statuses and escaped
 * exceptions become problem bodies, and the logger hook records each request in the metrics and
 * the access log. Members are built in declaration order, so gate_ is built after the router,
 * accounts, sessions, rates and files it is given.
 */
#include "server/Service.h"

#include "platform/Errors.h"
#include "platform/Localization.h"
#include "server/Problem.h"
#include "server/Secrets.h"

namespace rz::server {

Service::Service(const ServerSettings& s)
    : settings(s),
      languages(LanguageFolder()),
      accounts(s.dataFolder),
      sessions(std::chrono::milliseconds(s.sessionIdleMs)),
      rates(s.ratePerSecond, s.rateBurst),
      log(s.accessLog),
      work(std::make_unique<WorkQueue>(s.Workers(), s.queueLength)),
      http(s),
      router(http.http(), s.rangeBodyLimit),
      files(s.webFolder),
      gate_(router, accounts, sessions, rates, files, std::max(s.bodyLimit, s.rangeBodyLimit)) {
    // Checked before anything is served, because session keys come from this secret generator; a
    // failure throws out of the constructor.
    if (!InitSecrets()) throw AppError(QStringLiteral("libsodium cannot start (no source of randomness)"));
    accounts.Check();
    httplib::Server& server = http.http();
    // The library's cap is the larger of the two body limits, so it never cuts a range table
    // shorter than rangeBodyLimit; the gate is given the same maximum.
    server.set_payload_max_length(static_cast<std::size_t>(std::max(s.bodyLimit, s.rangeBodyLimit)));
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Counted before the gate decides; Record takes it back only for requests whose
        // RequestState has a start time.
        ++inFlight_;
        return gate_.Check(request, response);
    });
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            FillProblemBody(response);
            // Returning Handled keeps the body that FillProblemBody wrote in place of the
            // library's own error page.
            return httplib::Server::HandlerResponse::Handled;
        }));
    // An escaped exception becomes 500 "internal", and out of memory becomes 503 "overloaded". An
    // exception's message goes only to standard error, never to the client.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        Problem problem{500, QStringLiteral("internal"), QStringLiteral("the server failed to answer this request")};
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            problem = Problem{503, QStringLiteral("overloaded"), QStringLiteral("the server is out of memory now"), {}, 5};
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rurozorer-server: a request failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "rurozorer-server: a request failed\n");
        }
        SetProblem(response, problem);
    });
    server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        Record(request, response);
    });
    AddInfoRoutes(*this);
    AddAccountRoutes(*this);
    AddCalculationRoutes(*this);
    AddFileRoutes(*this);
    AddCompareRoutes(*this);
    AddRangeRoutes(*this);
    AddPageRoutes(*this);
}

Service::~Service() { StopWorkers(); }

int Service::Bind() { return http.Bind(); }
void Service::Listen() { http.Listen(); }
void Service::Stop() { http.Stop(); }
// Resetting the pointer runs WorkQueue's destructor, which waits until the queued and running jobs
// are done. CurrentGauges then reports no workers.
void Service::StopWorkers() { work.reset(); }

// Falls back in order: a known asked language, then the caller's, then "ru". For example, an
// unknown "xx" from a caller whose language is "en" gives "en".
QString Service::LanguageOf(const QString& asked, const Principal& caller) const {
    if (Languages::Known(asked)) return asked;
    if (Languages::Known(caller.language)) return caller.language;
    return QStringLiteral("ru");
}

Metrics::Gauges Service::CurrentGauges() const {
    Metrics::Gauges gauges;
    if (work) {
        gauges.queueDepth = work->Waiting();
        gauges.calculationsRunning = work->Running();
        gauges.workers = work->Workers();
    }
    gauges.requestsInFlight = inFlight_;
    gauges.connectionsOpen = http.OpenConnections();
    return gauges;
}

void Service::Record(const httplib::Request& request, const httplib::Response& response) {
    RequestState& state = CurrentRequest();
    // A request the library refused before the gate saw it (a malformed request line) starts now.
    const bool gated = state.start.time_since_epoch().count() != 0;
    if (gated) --inFlight_;
    const double seconds = gated ? std::chrono::duration<double>(std::chrono::steady_clock::now() - state.start).count() : 0;
    const QString route = state.routeName.isEmpty() ? QStringLiteral("(unknown)") : state.routeName;
    const QString method = QString::fromStdString(request.method);
    metrics.Count(route, method, response.status, seconds);
    AccessRecord record;
    record.who = state.principal.Shown();
    record.address = QString::fromStdString(request.remote_addr);
    record.method = method;
    record.route = route;
    record.path = QString::fromStdString(request.path);
    record.status = response.status;
    record.milliseconds = seconds * 1000;
    // A streamed answer leaves the body empty, so its size is taken from the byte count kept in
    // the request state.
    record.bytes = response.body.empty() ? state.streamedBytes : static_cast<qint64>(response.body.size());
    log.Write(record);
    // Cleared so the next request seen through CurrentRequest starts with no start time, route or
    // caller.
    state = RequestState{};
}

}  // namespace rz::server
