/*
 * Runs every request through a fixed order of checks before its handler: the route, then the
 * caller, then the client's rate, then the declared body. Each refusal writes a problem answer and
 * returns Handled, so the later checks never run for that request; a request that passes every
 * check returns Unhandled and goes on to its route's handler. The RequestState from CurrentRequest
 * is reset first and then filled as the checks go (start time, route name, route, principal), and
 * later checks read the route from it. A refused request that carries a body also marks its
 * connection to close after the answer.
 */
#include "server/Gate.h"

#include "server/AccountBook.h"
#include "server/HttpServer.h"
#include "server/Problem.h"
#include "server/RateLimiter.h"
#include "server/Router.h"
#include "server/Sessions.h"
#include "server/StaticFiles.h"

namespace rz::server {
namespace {

using Handled = httplib::Server::HandlerResponse;

// Gives the least role that may use a route of this access level; Public and any other level fall
// to Viewer, but Authenticate returns for Public routes before asking.
Role NeededRole(Access access) {
    switch (access) {
        case Access::Engineer: return Role::Engineer;
        case Access::Admin: return Role::Admin;
        default: return Role::Viewer;
    }
}

// Keeps only the part of Content-Type before its first ";", trimmed and lower-cased, so
// "Application/JSON; charset=utf-8" compares as "application/json"; a missing header gives an
// empty string.
QString MediaType(const httplib::Request& request) {
    return QString::fromStdString(request.get_header_value("Content-Type")).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

// A body is announced either by chunked transfer coding or by a Content-Length other than the
// exact text "0"; a header of "00" therefore counts as a body.
bool HasBody(const httplib::Request& request) {
    return request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos ||
           (request.get_header_value_count("Content-Length") > 0 && request.get_header_value("Content-Length") != "0");
}

// Every 401 carries a Bearer challenge; `error` is added only when an Authorization header was
// given but rejected, and is left out for a missing caller or an ended session.
void Unauthorized(httplib::Response& response, const QString& detail, const char* error = nullptr) {
    std::string challenge = "Bearer realm=\"rurozorer\"";
    if (error) challenge += std::string(", error=\"") + error + "\"";
    response.set_header("WWW-Authenticate", challenge);
    SetProblem(response, Problem{401, QStringLiteral("unauthorized"), detail});
}

}  // namespace

Handled Gate::Check(const httplib::Request& request, httplib::Response& response) {
    const Handled handled = Admit(request, response);
    // A request refused here leaves its body unread: the connection cannot go on after it, and the
    // answer says so, so that the client opens a new one for its next request.
    if (handled == Handled::Handled && HasBody(request)) {
        // Both sides learn of the close: this ends the connection's loop on this thread after the
        // answer, and the header tells the client.
        HttpServer::CloseAfterResponse();
        response.set_header("Connection", "close");
    }
    return handled;
}

Handled Gate::Admit(const httplib::Request& request, httplib::Response& response) {
    RequestState& state = CurrentRequest();
    // Overwriting with defaults first means no principal or route from an earlier request served
    // through this state carries into this one.
    state = RequestState{};
    state.start = std::chrono::steady_clock::now();
    // Switches the connection's read deadline from the header limit to the body limit, since by
    // now the headers have been read.
    HttpServer::BodyStarts();

    const Router::Match match = router_.Find(request.method, request.path);
    state.routeName = match.route ? match.route->name : QStringLiteral("(unknown)");
    if (!match.route) {
        // The path exists under other methods: 405 with the methods it takes, e.g. a POST to a
        // GET-only path gets "Allow: GET".
        if (!match.allowed.isEmpty()) {
            response.set_header("Allow", match.allowed.join(QStringLiteral(", ")).toStdString());
            SetProblem(response, Problem{405, QStringLiteral("method-not-allowed"),
                                         QStringLiteral("%1 takes %2").arg(QString::fromStdString(request.path),
                                                                           match.allowed.join(QStringLiteral(", ")))});
            return Handled::Handled;
        }
        // Only GET and HEAD on paths no route names fall through to the page's files; any other
        // method, or a file that is not found, ends in 404.
        if ((request.method == "GET" || request.method == "HEAD") && files_.Serve(request, response)) {
            state.routeName = QStringLiteral("(page)");
            return Handled::Handled;
        }
        SetProblem(response, Problem{404, QStringLiteral("not-found"), QStringLiteral("there is nothing at this path")});
        return Handled::Handled;
    }
    state.route = match.route;
    if (!Authenticate(request, response)) return Handled::Handled;
    // The rate is counted per principal when the caller is known and per remote address otherwise,
    // so signed-in callers sharing one address do not share one budget.
    const QString client = state.principal.Known() ? state.principal.Shown() : QString::fromStdString(request.remote_addr);
    if (const int wait = rates_.Take(client); wait > 0) {
        SetProblem(response, Problem{429, QStringLiteral("rate-limit"),
                                     QStringLiteral("more requests than this client may send; wait %1 s").arg(wait),
                                     {}, wait});
        return Handled::Handled;
    }
    // The body comes last, so an unknown, unauthorized or rate-limited request is refused before
    // its size or type are looked at.
    if (!CheckBody(request, response)) return Handled::Handled;
    return Handled::Unhandled;
}

// An Authorization header always wins over the session cookie. A Bearer token that names no holder
// is refused even on a public route, and any other scheme is refused outright. A cookie whose
// session or user is gone refuses only non-public routes; on a public route the request goes on
// without a principal. Then public routes pass anyone, and the others need a known principal (else
// 401) whose role allows the route's needed role (else 403).
bool Gate::Authenticate(const httplib::Request& request, httplib::Response& response) {
    RequestState& state = CurrentRequest();
    const std::string authorization = request.get_header_value("Authorization");
    // rfind at position 0 is a prefix test, and it is case-sensitive: "bearer abc" is not empty
    // and fails this test, so it gets invalid_request.
    if (authorization.rfind("Bearer ", 0) == 0) {
        // substr(7) drops the seven characters of "Bearer ", and the token is trimmed before
        // lookup.
        const auto holder = accounts_.TokenHolder(QByteArray::fromStdString(authorization.substr(7)).trimmed());
        if (!holder) {
            Unauthorized(response, QStringLiteral("the token is not valid (unknown or revoked)"), "invalid_token");
            return false;
        }
        state.principal = *holder;
    } else if (!authorization.empty()) {
        Unauthorized(response, QStringLiteral("only Bearer tokens are taken"), "invalid_request");
        return false;
    } else if (const QString key = CookieValue(request.get_header_value("Cookie"), Sessions::kCookie); !key.isEmpty()) {
        const auto user = sessions_.UserOf(key);
        // The session may outlive its user, so a user no longer in the book yields no principal.
        const auto principal = user ? accounts_.User(*user) : std::nullopt;
        if (principal) {
            state.principal = *principal;
        } else if (state.route->access != Access::Public) {
            Unauthorized(response, QStringLiteral("the session has ended; sign in again"));
            return false;
        }
    }
    const Access access = state.route->access;
    if (access == Access::Public) return true;
    if (!state.principal.Known()) {
        Unauthorized(response, QStringLiteral("this route needs a Bearer token or a signed-in session"));
        return false;
    }
    if (!Allows(state.principal.role, NeededRole(access))) {
        SetProblem(response, Problem{403, QStringLiteral("forbidden"),
                                     QStringLiteral("the role %1 may not use this route; it needs %2")
                                         .arg(RoleName(state.principal.role), RoleName(NeededRole(access)))});
        return false;
    }
    return true;
}

// A request without a body always passes; otherwise its size is checked first, then its media
// type.
bool Gate::CheckBody(const httplib::Request& request, httplib::Response& response) {
    const Route& route = *CurrentRequest().route;
    if (!HasBody(request)) return true;
    const auto declared = request.get_header_value<std::uint64_t>("Content-Length");
    // A body this route does not take, or one so large that reading it to its end would cost more
    // than closing the connection after the answer.
    if (route.bodyLimit == 0 || declared > static_cast<std::uint64_t>(std::max(route.bodyLimit, largestBody_))) {
        // The refused body stays unread, so the connection cannot carry another request.
        HttpServer::CloseAfterResponse();
        SetProblem(response, Problem{413, QStringLiteral("body-too-large"),
                                     route.bodyLimit == 0 ? QStringLiteral("this route takes no body")
                                                          : QStringLiteral("the body is larger than the %1 bytes this "
                                                                           "route takes")
                                                                .arg(route.bodyLimit)});
        return false;
    }
    const QString type = MediaType(request);
    // multipart/form-data is refused on every route; otherwise an empty media type list takes any
    // type, even none.
    if (type == QLatin1String("multipart/form-data") || (!route.mediaTypes.isEmpty() && !route.mediaTypes.contains(type))) {
        HttpServer::CloseAfterResponse();
        SetProblem(response, Problem{415, QStringLiteral("unsupported-media-type"),
                                     QStringLiteral("this route takes %1, not %2")
                                         .arg(route.mediaTypes.join(QStringLiteral(", ")),
                                              type.isEmpty() ? QStringLiteral("a body without Content-Type") : type)});
        return false;
    }
    return true;
}

}  // namespace rz::server
