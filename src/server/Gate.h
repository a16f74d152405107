#pragma once
// What every request passes before its handler: its route (404, 405 with Allow), its caller (a
// Bearer token or the page's session cookie; 401, 403), its client's rate (429 with Retry-After)
// and its body's declared size and type (413, 415). Paths no route names go to the page's files.
#include <httplib.h>

namespace rz::server {

class AccountBook;
class RateLimiter;
class Router;
class Sessions;
class StaticFiles;

class Gate {
public:
    Gate(const Router& router, AccountBook& accounts, Sessions& sessions, RateLimiter& rates,
         const StaticFiles& files, std::int64_t largestBody)
        : router_(router), accounts_(accounts), sessions_(sessions), rates_(rates), files_(files),
          largestBody_(largestBody) {}

    // Handled: the request is answered (refused, or a file of the page); Unhandled: on to its route.
    httplib::Server::HandlerResponse Check(const httplib::Request& request, httplib::Response& response);

private:
    httplib::Server::HandlerResponse Admit(const httplib::Request& request, httplib::Response& response);
    bool Authenticate(const httplib::Request& request, httplib::Response& response);
    bool CheckBody(const httplib::Request& request, httplib::Response& response);

    const Router& router_;
    AccountBook& accounts_;
    Sessions& sessions_;
    RateLimiter& rates_;
    const StaticFiles& files_;
    const std::int64_t largestBody_;
};

}  // namespace rz::server
