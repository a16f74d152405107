#pragma once
// rurozorer-server's service: the settings, the accounts and sessions, the limits, the workers,
// the metrics and the access log, the HTTP server with its gate, and the routes. Built whole from
// the settings; Bind(), then Listen() on a thread of its own; Stop() from any thread.
#include <QString>
#include <atomic>
#include <memory>

#include "server/AccessLog.h"
#include "server/AccountBook.h"
#include "server/Gate.h"
#include "server/HttpServer.h"
#include "server/Languages.h"
#include "server/LoginThrottle.h"
#include "server/Metrics.h"
#include "server/RateLimiter.h"
#include "server/Router.h"
#include "server/ServerSettings.h"
#include "server/Sessions.h"
#include "server/StaticFiles.h"
#include "server/WorkQueue.h"

namespace rz::server {

class Service {
public:
    // Raises AppError for settings that cannot be served (TLS files, the access log, an
    // unreadable accounts file, no entropy for secrets).
    explicit Service(const ServerSettings& settings);
    ~Service();

    // Binds the address; returns the port. AppError when it cannot.
    int Bind();
    // Serves until Stop(); returns once every connection is done.
    void Listen();
    void Stop();
    // Ends the workers (after Listen returned); the application's event loop must still run for
    // the jobs that wait for it.
    void StopWorkers();

    // What the routes use.
    const ServerSettings settings;
    Languages languages;
    AccountBook accounts;
    Sessions sessions;
    RateLimiter rates;
    LoginThrottle logins;
    Metrics metrics;
    AccessLog log;
    std::unique_ptr<WorkQueue> work;
    HttpServer http;
    Router router;
    StaticFiles files;

    // The language of a request: its own ("ru", "en"), else its caller's, else Russian.
    QString LanguageOf(const QString& asked, const Principal& caller) const;
    std::chrono::milliseconds TimeLimit() const { return std::chrono::milliseconds(settings.timeLimitMs); }
    Metrics::Gauges CurrentGauges() const;

private:
    void Record(const httplib::Request& request, const httplib::Response& response);

    Gate gate_;
    std::atomic<int> inFlight_{0};
};

// The route groups, each in a file of its own.
void AddInfoRoutes(Service& service);         // health, version, metrics, the OpenAPI document
void AddAccountRoutes(Service& service);      // login, logout, me
void AddCalculationRoutes(Service& service);  // calculate, search, windows
void AddFileRoutes(Service& service);         // files
void AddCompareRoutes(Service& service);      // compare
void AddRangeRoutes(Service& service);        // range
void AddPageRoutes(Service& service);         // what the browser page needs beside: a design file

}  // namespace rz::server
