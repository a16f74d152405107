// POST /api/v1/design-file: the design of a request body as a design file, bottle.ini's format,
// so that a design saved from the browser page opens in the desktop program and back.
#include "bottle/DesignFile.h"
#include "server/RouteSupport.h"

namespace rz::server {
namespace {

void DesignFile(Service& s, const RouteCall& call, httplib::Response& response) {
    const auto input = InputOf(s, call, response);
    if (!input) return;
    // The file is in the program's 8-bit code page; a design's values are numbers.
    SetFile(response, DesignFileContent(DesignOf(input->parameters)), "text/plain; charset=windows-1251",
            QStringLiteral("bottle.ini"));
}

}  // namespace

void AddPageRoutes(Service& service) {
    Service* s = &service;
    service.router.Add(Route{"POST", "/api/v1/design-file", QStringLiteral("/api/v1/design-file"), Access::Viewer,
                             service.settings.bodyLimit, CalculationMediaTypes(),
                             [s](const RouteCall& c, httplib::Response& r) { DesignFile(*s, c, r); }});
}

}  // namespace rz::server
