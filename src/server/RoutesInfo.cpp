// GET /api/v1/health, /api/v1/version, /metrics and /api/openapi.json.
#include <QJsonDocument>
#include <QJsonObject>

#include "Version.h"
#include "server/JsonAnswer.h"
#include "server/OpenApi.h"
#include "server/Service.h"

namespace rz::server {

void AddInfoRoutes(Service& service) {
    Service* s = &service;
    // Health is public: 503 with "stopping" once the HTTP server reports it is stopping, "ok"
    // otherwise.
    service.router.Add(Route{"GET", "/api/v1/health", QStringLiteral("/api/v1/health"), Access::Public, 0, {},
                             [s](const RouteCall&, httplib::Response& response) {
                                 const bool stopping = s->http.Stopping();
                                 if (stopping) response.status = 503;
                                 SetJson(response, QJsonObject{{QStringLiteral("status"),
                                                                stopping ? QStringLiteral("stopping") : QStringLiteral("ok")}});
                             }});
    service.router.Add(Route{"GET", "/api/v1/version", QStringLiteral("/api/v1/version"), Access::Viewer, 0, {},
                             [](const RouteCall&, httplib::Response& response) {
                                 // The version reads "major.minor", e.g. 2 and 5 give "2.5". The
                                 // API version is fixed at "1".
                                 SetJson(response, QJsonObject{
                                                       {QStringLiteral("program"), QStringLiteral("rurozorer-server")},
                                                       {QStringLiteral("version"),
                                                        QStringLiteral("%1.%2").arg(RUROZORER_VERSION_MAJOR).arg(
                                                            RUROZORER_VERSION_MINOR)},
                                                       {QStringLiteral("api"), QStringLiteral("1")},
                                                   });
                             }});
    service.router.Add(Route{"GET", "/metrics", QStringLiteral("/metrics"), Access::Viewer, 0, {},
                             [s](const RouteCall&, httplib::Response& response) {
                                 // The gauges are taken at each call and written in the Prometheus
                                 // text format, version 0.0.4.
                                 response.set_content(s->metrics.Text(s->CurrentGauges()).toStdString(),
                                                      "text/plain; version=0.0.4; charset=utf-8");
                             }});
    // The OpenAPI document is public, so a client can read the API before it signs in.
    service.router.Add(Route{"GET", "/api/openapi.json", QStringLiteral("/api/openapi.json"), Access::Public, 0, {},
                             [](const RouteCall&, httplib::Response& response) {
                                 response.set_content(OpenApiDocument().toStdString(), "application/json");
                             }});
}

}  // namespace rz::server
