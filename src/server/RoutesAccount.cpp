// POST /api/v1/login, POST /api/v1/logout, GET and PUT /api/v1/me: the browser page's sign-in
// with the server's accounts, a session cookie, and the user's own settings.
#include <QJsonObject>

#include "platform/Errors.h"
#include "server/JsonAnswer.h"
#include "server/Service.h"

namespace rz::server {
namespace {

// A body limit of 16 × 1024 = 16384 bytes, shared by the sign-in, sign-out and settings routes;
// GET /api/v1/me reads no body and passes 0.
constexpr std::int64_t kAccountBodyLimit = 16 * 1024;
const QStringList kJson{QStringLiteral("application/json")};

// A token principal is reported as kind "token" with language "ru" whatever its own language field
// holds; only a user's stored language is shown.
QJsonObject MeJson(const Principal& principal) {
    return QJsonObject{{QStringLiteral("name"), principal.name},
                       {QStringLiteral("role"), RoleName(principal.role)},
                       {QStringLiteral("kind"), principal.token ? QStringLiteral("token") : QStringLiteral("user")},
                       {QStringLiteral("language"), principal.token ? QStringLiteral("ru") : principal.language}};
}

// A member that must be a string; refused naming it otherwise.
QString StringMember(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    // A missing member reads as an undefined value, which is not a string, so absence and a wrong
    // type both give 400 bad-json.
    if (!value.isString())
        throw InputRefusal{400, QStringLiteral("bad-json"), QStringLiteral("\"%1\" must be a string").arg(QLatin1String(name)), {}, {}};
    return value.toString();
}

// The order matters: the body is checked, then the throttle, then the password; only then is a
// session opened and its cookie set.
void Login(Service& s, const RouteCall& call, httplib::Response& response) {
    QString user, password;
    try {
        const QJsonObject body = ParseJsonObject(call.body);
        user = StringMember(body, "user");
        password = StringMember(body, "password");
    } catch (const InputRefusal& refusal) {
        // The identity translator leaves the refusal text untranslated, since no language is known
        // before sign-in.
        SetRefusal(response, refusal, [](const QString& text) { return text; });
        return;
    }
    const QString address = QString::fromStdString(call.http.remote_addr);
    // The throttle is keyed by the pair of user name and client address and is checked before
    // SignIn. A throttled pair never has its password tried, and the answer carries the wait in
    // seconds.
    if (const int wait = s.logins.Wait(user, address); wait > 0) {
        SetProblem(response, Problem{429, QStringLiteral("login-throttled"),
                                     QStringLiteral("too many failed sign-ins; wait %1 s").arg(wait), {}, wait});
        return;
    }
    const auto principal = s.accounts.SignIn(user, password.toUtf8());
    if (!principal) {
        // Only a wrong name or password counts against the pair; a throttled attempt returns above
        // without calling Failed.
        s.logins.Failed(user, address);
        response.set_header("WWW-Authenticate", "Bearer realm=\"rurozorer\"");
        SetProblem(response, Problem{401, QStringLiteral("login-failed"), QStringLiteral("wrong user name or password")});
        return;
    }
    s.logins.Succeeded(user, address);
    const QString key = s.sessions.Open(principal->name);
    // The cookie carries the new session key; whether TLS is on is passed to Sessions::Cookie,
    // which builds the header.
    response.set_header("Set-Cookie", s.sessions.Cookie(key, s.settings.Tls()));
    // no-store keeps the answer that carries the session cookie out of caches.
    response.set_header("Cache-Control", "no-store");
    // The route is public, so the request's own record is given the principal who just signed in
    // rather than the one the call arrived with.
    CurrentRequest().principal = *principal;
    SetJson(response, MeJson(*principal));
}

void Logout(Service& s, const RouteCall& call, httplib::Response& response) {
    // The session named by the cookie is closed, and the browser's cookie is replaced by one with
    // an empty key. The answer is 204 with no check on whether a session was found.
    s.sessions.Close(CookieValue(call.http.get_header_value("Cookie"), Sessions::kCookie));
    response.set_header("Set-Cookie", s.sessions.Cookie(QString(), s.settings.Tls()));
    response.status = 204;
}

void SetMe(Service& s, const RouteCall& call, httplib::Response& response) {
    // A token is refused with 403 before its body is read.
    if (call.principal.token) {
        SetProblem(response, Problem{403, QStringLiteral("forbidden"), QStringLiteral("a token keeps no settings; sign in as a user")});
        return;
    }
    QString language;
    try {
        language = StringMember(ParseJsonObject(call.body), "language");
        if (!Languages::Known(language))
            throw InputRefusal{400, QStringLiteral("bad-language"), QStringLiteral("\"language\" must be \"ru\" or \"en\""), {}, {}};
    } catch (const InputRefusal& refusal) {
        SetRefusal(response, refusal, [](const QString& text) { return text; });
        return;
    }
    try {
        // A failure to save becomes 503 with 5 in the place where the throttle puts its wait.
        s.accounts.SetLanguage(call.principal.name, language);
    } catch (const AppError& e) {
        SetProblem(response, Problem{503, QStringLiteral("not-saved"), e.text(), {}, 5});
        return;
    }
    // The answer is built from a copy of the caller's principal with the new language, not read
    // back from the accounts.
    Principal changed = call.principal;
    changed.language = language;
    SetJson(response, MeJson(changed));
}

}  // namespace

void AddAccountRoutes(Service& service) {
    // Every handler reaches the service through this pointer, so the service must outlive its
    // router.
    Service* s = &service;
    service.router.Add(Route{"POST", "/api/v1/login", QStringLiteral("/api/v1/login"), Access::Public, kAccountBodyLimit,
                             kJson, [s](const RouteCall& call, httplib::Response& r) { Login(*s, call, r); }});
    // Sign-out is public and takes any media type, so a caller whose session has already gone can
    // still clear its cookie.
    service.router.Add(Route{"POST", "/api/v1/logout", QStringLiteral("/api/v1/logout"), Access::Public, kAccountBodyLimit,
                             {}, [s](const RouteCall& call, httplib::Response& r) { Logout(*s, call, r); }});
    service.router.Add(Route{"GET", "/api/v1/me", QStringLiteral("/api/v1/me"), Access::Viewer, 0, {},
                             [](const RouteCall& call, httplib::Response& r) { SetJson(r, MeJson(call.principal)); }});
    service.router.Add(Route{"PUT", "/api/v1/me", QStringLiteral("/api/v1/me"), Access::Viewer, kAccountBodyLimit, kJson,
                             [s](const RouteCall& call, httplib::Response& r) { SetMe(*s, call, r); }});
}

}  // namespace rz::server
