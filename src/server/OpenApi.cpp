// The OpenAPI 3.1 document of the service, written by hand in openapi.json beside this file and
// built into the program.
#include "server/OpenApi.h"

#include <QFile>

static void InitServerResources() { Q_INIT_RESOURCE(server); }

namespace rz::server {

QByteArray OpenApiDocument() {
    static const QByteArray document = [] {
        InitServerResources();
        QFile file(QStringLiteral(":/server/openapi.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("{}");
    }();
    return document;
}

}  // namespace rz::server
