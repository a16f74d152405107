#pragma once
// The OpenAPI 3.1 document of the service (openapi.json beside this file, built in).
#include <QByteArray>

namespace rz::server {

QByteArray OpenApiDocument();

}  // namespace rz::server
