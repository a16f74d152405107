/*
 * Keeps the route table and wires each route into httplib. Add stores the route, compiles its
 * pattern and registers handlers that read the body within the route's limit, then call the
 * route's handler with the caller that the gate stored in this thread's RequestState. Find matches
 * a method and path against the same table and gathers the allowed methods for a 405.
 */
#include "server/Router.h"

#include "server/HttpServer.h"
#include "server/Problem.h"

namespace rz::server {
namespace {

bool IsPlainPath(const std::string& pattern) {
    // A pattern without regex metacharacters is compared as plain text, which skips std::regex.
    return pattern.find_first_of("()[]{}*+?|\\^$.") == std::string::npos;
}

// The body of a request, within the route's limit. A body beyond the limit but within
// `drainLimit` is read to its end and dropped, so the connection stays usable for the 413; a
// larger one closes the connection after the answer.
bool ReadBody(const Route& route, std::int64_t drainLimit, const httplib::ContentReader& reader, QByteArray& body,
              httplib::Response& response) {
    std::int64_t total = 0;
    bool over = false;
    // The reader passes the body in chunks; returning false stops the reading.
    const bool read = reader([&](const char* data, std::size_t length) {
        total += static_cast<std::int64_t>(length);
        // Past the limit, chunks are counted and dropped. With a limit of 1000 and a drain limit
        // of 10000, a 1500-byte body is read to its end, but reading of a 20000-byte body stops
        // once 10000 bytes are passed.
        if (total > route.bodyLimit) {
            over = true;
            body.clear();
            return total <= drainLimit;
        }
        body.append(data, static_cast<qsizetype>(length));
        return true;
    });
    if (!read) HttpServer::CloseAfterResponse();
    // Size is checked before the read failure, so a body that is too large gets 413 even when the
    // reading stopped.
    if (over) {
        SetProblem(response, Problem{413, QStringLiteral("body-too-large"),
                                     QStringLiteral("the body is larger than the %1 bytes this route takes")
                                         .arg(route.bodyLimit)});
        return false;
    }
    if (!read) {
        // A read that timed out gets 408; any other failure gets 400.
        const bool late = HttpServer::ReadTimedOut();
        SetProblem(response, Problem{late ? 408 : 400, QStringLiteral("unreadable-body"),
                                     late ? QStringLiteral("the body did not arrive within the time limit")
                                          : QStringLiteral("the body could not be read")});
        return false;
    }
    return true;
}

}  // namespace

RequestState& CurrentRequest() {
    // Each server thread has its own state; the gate sets it and the handler reads it on the same
    // thread.
    thread_local RequestState state;
    return state;
}

Router::Router(httplib::Server& http, std::int64_t drainLimit) : http_(http), drainLimit_(drainLimit) {}

void Router::Add(Route route) {
    // A deque keeps the addresses of existing routes when one is added, so the pointers held by
    // the handlers and by Match stay valid.
    routes_.push_back(std::move(route));
    // compiled_[i] belongs to routes_[i]; both grow together.
    compiled_.push_back(Compiled{std::regex(routes_.back().pattern), IsPlainPath(routes_.back().pattern)});
    Register(routes_.back());
}

Router::Match Router::Find(const std::string& method, const std::string& path) const {
    const std::string wanted = method == "HEAD" ? "GET" : method;
    Match match;
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        const Compiled& c = compiled_[i];
        // The first route, in the order added, that matches both path and method wins.
        if (c.plain ? path != routes_[i].pattern : !std::regex_match(path, c.pattern)) continue;
        if (routes_[i].method == wanted) {
            match.route = &routes_[i];
            // A match clears the allowed list, which only describes a 405.
            match.allowed.clear();
            return match;
        }
        const QString other = QString::fromStdString(routes_[i].method);
        // Each other method is listed once.
        if (!match.allowed.contains(other)) match.allowed << other;
    }
    return match;
}

void Router::Register(const Route& route) {
    const Route* r = &route;
    auto run = [r](const httplib::Request& request, httplib::Response& response, QByteArray body) {
        // The caller is copied from the thread's state.
        const RouteCall call{request, std::move(body), CurrentRequest().principal};
        r->handler(call, response);
    };
    auto withoutBody = [run](const httplib::Request& request, httplib::Response& response) {
        run(request, response, QByteArray());
    };
    // The handler keeps this, so the Router must live as long as the server serves.
    auto withBody = [this, r, run](const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& reader) {
        QByteArray body;
        if (ReadBody(*r, drainLimit_, reader, body, response)) run(request, response, std::move(body));
    };
    if (route.method == "GET") {
        http_.Get(route.pattern, withoutBody);
    } else if (route.method == "DELETE") {
        http_.Delete(route.pattern, withoutBody);
    } else if (route.method == "PUT") {
        http_.Put(route.pattern, withBody);
        http_.Put(route.pattern, withoutBody);  // an empty body
    } else {
        // Any method other than GET, DELETE and PUT is registered as POST, with the same pair of
        // handlers as PUT.
        http_.Post(route.pattern, withBody);
        http_.Post(route.pattern, withoutBody);
    }
}

}  // namespace rz::server
