#pragma once
// The service's routes in one table: method, path pattern, who may call it, the body it takes and
// its handler. The table registers each route with cpp-httplib and is what the gate checks a
// request against (404, 405, 401, 403, 413, 415 before any handler runs) and what the OpenAPI
// document's test compares with. A new route (the design catalogue's) is one Add().
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <httplib.h>
#include <regex>

#include "server/Principal.h"

namespace rz::server {

class HttpServer;

// Who may call a route: anybody, or a principal holding at least this role.
enum class Access { Public, Viewer, Engineer, Admin };

// What a handler gets: the request, its whole body (within the route's limit) and its caller.
struct RouteCall {
    const httplib::Request& http;
    QByteArray body;
    Principal principal;
};
using RouteHandler = std::function<void(const RouteCall&, httplib::Response&)>;

struct Route {
    std::string method;       // GET, POST, PUT or DELETE
    std::string pattern;      // the whole path as an ECMAScript regular expression
    QString name;             // the path as the OpenAPI document names it ("/api/v1/windows/{name}")
    Access access = Access::Viewer;
    std::int64_t bodyLimit = 0;  // bytes; 0: the route takes no body
    QStringList mediaTypes;      // the Content-Types its body may have; empty: any
    RouteHandler handler;
};

// The request served on the calling thread: its route and caller, set by the gate.
struct RequestState {
    const Route* route = nullptr;
    QString routeName;  // for the log and the metrics: the route's name, "(page)" or "(unknown)"
    Principal principal;
    std::chrono::steady_clock::time_point start;
    qint64 streamedBytes = 0;  // of an answer written in chunks
};
RequestState& CurrentRequest();

class Router {
public:
    Router(httplib::Server& http, std::int64_t drainLimit);

    // Adds the route and registers it with the library. Routes are kept for the server's life.
    void Add(Route route);

    struct Match {
        const Route* route = nullptr;
        QStringList allowed;  // the methods the path has, when the method asked is not one of them
    };
    // HEAD is looked up as GET.
    Match Find(const std::string& method, const std::string& path) const;
    const std::deque<Route>& Routes() const { return routes_; }

private:
    struct Compiled {
        std::regex pattern;
        bool plain;  // the pattern is the path itself
    };
    void Register(const Route& route);

    httplib::Server& http_;
    const std::int64_t drainLimit_;  // a body up to this size is read (and dropped) after a 413
    std::deque<Route> routes_;
    std::deque<Compiled> compiled_;
};

}  // namespace rz::server
