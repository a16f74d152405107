// The OpenAPI document: served without an account, valid by a real validator, and naming exactly
// the routes the server answers.
#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "server/OpenApi.h"
#include "server/Service.h"

using namespace server_test;

TEST(ServerOpenApi, TheDocumentIsValidOpenApi31) {
    ServerProcess server;
    ASSERT_TRUE(server.Start());
    const httplib::Result document = server.Client()->Get("/api/openapi.json");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->status, 200);
    EXPECT_EQ(document->get_header_value("Content-Type"), "application/json");
    // The server's temporary folder outlives the stop, so the document is written there for the
    // validator.
    EXPECT_EQ(server.Stop(), 0);
    const QString file = server.Folder() + "/openapi.json";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(document->body));
    out.close();

    // The validator comes from npm into a folder of the build, once.
    const QString bin = QCoreApplication::applicationDirPath();
    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    // validate-openapi.sh is given the document and the validator's folder beside the test
    // program's own folder.
    validator.start(bin + "/validate-openapi.sh", {file, bin + "/../openapi-validator"});
    // It may take up to five minutes, since the first run may have to fetch the validator.
    ASSERT_TRUE(validator.waitForFinished(300000));
    const QString said = QString::fromUtf8(validator.readAll());
    // Exit code 3 means the validator could not be had. That stops the test with the script's
    // output, rather than counting as an invalid document.
    ASSERT_NE(validator.exitCode(), 3) << "the validator could not be had: " << said.toStdString();
    EXPECT_EQ(validator.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("valid OpenAPI 3.1")) << said.toStdString();
}

TEST(ServerOpenApi, TheDocumentNamesEveryRouteAndNoOther) {
    // A Service built on port 0 in this process, never started; only its router's routes are read.
    QTemporaryDir data;
    rz::server::ServerSettings settings;
    settings.dataFolder = data.path();
    settings.accessLog = data.filePath("access.log");
    settings.port = 0;
    rz::server::Service service(settings);
    QSet<QString> routes;
    // Each route becomes the method in lower case, then a space, then the route name, the form in
    // which OpenAPI path items name their operations.
    for (const rz::server::Route& route : service.router.Routes())
        routes << QString::fromStdString(route.method).toLower() + " " + route.name;

    const QJsonObject paths = QJsonDocument::fromJson(rz::server::OpenApiDocument()).object()["paths"].toObject();
    QSet<QString> documented;
    // Every operation of every documented path, in the same form.
    for (auto path = paths.begin(); path != paths.end(); ++path)
        for (const QString& method : path.value().toObject().keys()) documented << method + " " + path.key();
    // Equal sets: no route is left undocumented and no documented operation is missing from the
    // server.
    EXPECT_EQ(documented, routes);
    // At least 14 routes, so two empty sets cannot pass.
    EXPECT_GE(routes.size(), 14);
}
