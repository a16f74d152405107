// Each route of the server against what the batch command gives for the same design: the JSON
// byte for byte, the windows, the files, the comparison and the range run.
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bottle/DesignFile.h"
#include "platform/CsvTable.h"
#include "requests/RangeRun.h"
#include "requests/RequestJson.h"
#include "server/CalculationInput.h"
#include "ServerProcess.h"
#include "support/RandomDesigns.h"
#include "tools/BatchProcess.h"

using namespace server_test;

namespace {

// One server process is shared by every test of the suite, so its access log and metrics counters
// hold the requests of earlier tests too; the tests that read them search for their own lines
// rather than expect a fixed content.
class ServerRoutes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Jobs=2 is what the metrics test finds as the gauge "rurozorer_workers 2".
        server_ = new ServerProcess("Jobs=2\nRatePerSecond=0\n");
        // A failed start returns from this function before the tokens are made, so engineer_ and
        // viewer_ stay empty strings.
        ASSERT_TRUE(server_->Start());
        // Two tokens with different roles: engineer_ is the default token of Post, and viewer_ is
        // used where a route must refuse the lesser role (bottle.pdf answers 403) or where only
        // reading is needed.
        engineer_ = server_->AddToken("cad", "engineer");
        viewer_ = server_->AddToken("mes", "viewer");
    }
    static void TearDownTestSuite() {
        EXPECT_EQ(server_->Stop(), 0);
        delete server_;
    }

    // Sends the body with a bearer header for the token. The httplib::Result is false when no
    // answer came back at all, which is why every call is followed by ASSERT_TRUE before its
    // status is read.
    static httplib::Result Post(const std::string& path, const QByteArray& body,
                                const std::string& type = "application/json", const std::string& token = engineer_) {
        return server_->Client()->Post(path, Bearer(token), body.toStdString(), type);
    }
    // The request a JSON body makes, as the batch reads it.
    static QByteArray RequestText(const QByteArray& json) {
        // Parses the JSON body exactly as the server does and renders the resulting request as
        // text, the content the batch program later reads from its request file.
        return rz::server::ParseCalculationBody(json, "application/json").Request().ToText().toUtf8();
    }
    // What rurozorer-batch prints for that request, run in this process the way the program runs it.
    static QByteArray BatchJson(const QByteArray& json, rz::RequestRun run = {}) {
        const rz::server::CalculationInput input = rz::server::ParseCalculationBody(json, "application/json");
        return rz::RequestOutcomeJsonText(rz::RunRequest(run, input.Request()));
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite; every test reaches the server
    // through it.
    static ServerProcess* server_;
    static std::string engineer_, viewer_;
};
ServerProcess* ServerRoutes::server_ = nullptr;
std::string ServerRoutes::engineer_, ServerRoutes::viewer_;

// Parameters are given as strings, numbers and booleans alike, so the body's reader must accept
// each of these kinds. Index 0 takes every default and is the plain design used by most other
// tests; index 5 is the design whose calculation stops.
const QByteArray kDesigns[] = {
    R"({"parameters": {}})",
    R"({"parameters": {"Edit1": "220", "Edit26": "0.5", "Edit3": "70", "Edit5": "70"}})",
    R"({"parameters": {"RadioGroup4": 2, "Edit48": "1.4", "RadioGroup5": 3, "CheckBox13": 1}})",
    R"({"parameters": {"CheckBox4": true, "Edit35": "4.5", "RadioGroup1": 1, "UpDown1": 5, "UpDown2": 2}})",
    R"({"parameters": {"RadioGroup3": 0, "UpDown3": 5, "CheckBox7": 1, "Edit27": "1200", "Edit28": "800"}})",
    R"({"parameters": {"Edit26": "0"}})",  // stops with the calculation's own message
};

}  // namespace

// The real program, run on a request file, prints exactly what the server answers.
TEST_F(ServerRoutes, CalculateAnswersTheBatchProgramsObjectByteForByte) {
    // Each design is run by the real batch program in its own temporary directory and posted to
    // the server; the two outputs must be identical text.
    for (const QByteArray& design : kDesigns) {
        QTemporaryDir dir;
        // The request text is written without a name here, and the batch is then pointed at
        // request.ini in that directory.
        batch_test::WriteRequest(dir, RequestText(design));
        const batch_test::BatchResult batch = batch_test::Batch({"--json", "request.ini"}, dir.path());
        const httplib::Result answer = Post("/api/v1/calculate", design);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
        // The loop also requires status 200 for kDesigns[5], so a calculation that stops is still
        // a successful answer whose body says so.
        EXPECT_EQ(QString::fromStdString(answer->body), batch.out) << design.constData();
    }
    // The stopping design is posted again to read its JSON: the stop appears as a non-empty
    // "error" string.
    const QJsonObject stopped = JsonOf(Post("/api/v1/calculate", kDesigns[5]));
    EXPECT_FALSE(stopped.value("error").toString().isEmpty());
}

TEST_F(ServerRoutes, ADesignFileGivesWhatItsParametersGive) {
    // The fields stand for the controls named in the JSON body below: height is Edit1, shapeIndex
    // is RadioGroup4, compression is Edit48 and cellsAlongLength is UpDown1. The design file,
    // posted as text/plain, must give exactly the same body.
    rz::DesignParameters design;
    design.height = "240";
    design.shapeIndex = 1;
    design.compression = "1.3";
    design.cellsAlongLength = 6;
    const httplib::Result file = Post("/api/v1/calculate", rz::DesignFileContent(design), "text/plain");
    const httplib::Result json = Post("/api/v1/calculate",
                                      R"({"parameters": {"Edit1": "240", "RadioGroup4": 1, "Edit48": "1.3", "UpDown1": 6}})");
    ASSERT_TRUE(file && json);
    EXPECT_EQ(file->status, 200) << file->body;
    EXPECT_EQ(file->body, json->body);
    // A text/plain body that is not a design file is refused with status 400 and the problem
    // bad-design-file.
    ExpectProblem(Post("/api/v1/calculate", "1\r\n2\r\n", "text/plain"), 400, "bad-design-file");
}

// A few hundred random designs: every one the server takes gives the batch's object; every one it
// refuses names a control whose value the program cannot read.
TEST_F(ServerRoutes, RandomDesignsGiveTheBatchsObject) {
    // The table's columns are control names and its rows their values, 200 rows in all.
    const rz::RangeTable table = rz::test::RandomDesigns(200, 7);
    int compared = 0;
    for (const QStringList& row : table.rows) {
        QJsonObject parameters;
        for (int c = 0; c < table.columns.size(); ++c)
            if (!row[c].isEmpty()) parameters.insert(table.columns[c], row[c]);
        const QByteArray body = QJsonDocument(QJsonObject{{"parameters", parameters}}).toJson();
        const httplib::Result answer = Post("/api/v1/calculate", body);
        ASSERT_TRUE(answer);
        // A refused design must name its control in "control"; refused designs are skipped, not
        // compared.
        if (answer->status == 400) {
            const QString control = JsonOf(answer).value("control").toString();
            EXPECT_FALSE(control.isEmpty()) << answer->body;
            continue;
        }
        ASSERT_EQ(answer->status, 200) << answer->body;
        // BatchJson parses the very body that was posted, so both sides start from the same input.
        EXPECT_EQ(QByteArray::fromStdString(answer->body), BatchJson(body)) << body.constData();
        ++compared;
    }
    // More than 150 of the 200 must be accepted (at most 49 refusals), so the test cannot pass by
    // comparing only a few designs.
    EXPECT_GT(compared, 150);
}

TEST_F(ServerRoutes, SearchAddsTheGraphsPointsToTheBatchsObject) {
    const QByteArray design = kDesigns[1];
    const httplib::Result answer = Post("/api/v1/search", design);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    // The search answer is the batch's search object plus a "graph" member; take() removes that
    // member so the remainder can be compared with the batch.
    QJsonObject object = JsonOf(answer);
    const QJsonArray points = object.take("graph").toObject().value("points").toArray();
    rz::RequestRun search;
    search.search = true;
    // The remaining object is written out again by QJsonDocument in its indented form, so it
    // matches only when the batch prints its object in that same form.
    EXPECT_EQ(QJsonDocument(object).toJson(QJsonDocument::Indented), BatchJson(design, search));
    ASSERT_EQ(points.size(), 100);
    // Starts above any real criterion, so the first point always replaces it.
    double lowest = 1e300;
    for (const QJsonValue& point : points) lowest = std::min(lowest, point["criterion"].toDouble());
    // The best minimum the window shows (Label81, "value у.е.") is the graph's lowest point, at
    // the window's two decimals.
    EXPECT_NEAR(object["controls"].toObject()["Label81"].toString().section(' ', 0, 0).toDouble(), lowest, 0.006);

    const httplib::Result png = Post("/api/v1/search?format=png", design);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    // The first eight bytes must be the PNG file signature.
    EXPECT_EQ(png->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // An unknown format is refused as bad-query rather than ignored.
    ExpectProblem(Post("/api/v1/search?format=gif", design), 400, "bad-query");
}

TEST_F(ServerRoutes, EachWindowIsDescribedAsTheBatchDescribesIt) {
    // For every window name, the answer must equal the batch's output with run.window set to that
    // name, and its "window" member must not be empty.
    for (const QString& window : rz::WindowNames()) {
        const httplib::Result answer = Post("/api/v1/windows/" + window.toStdString(), kDesigns[1]);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << window.toStdString() << answer->body;
        rz::RequestRun run;
        run.window = window;
        EXPECT_EQ(QByteArray::fromStdString(answer->body), BatchJson(kDesigns[1], run)) << window.toStdString();
        EXPECT_FALSE(JsonOf(answer).value("window").toObject().isEmpty());
    }
    const QJsonObject best = JsonOf(Post("/api/v1/windows/palletizer?best=true", kDesigns[0]));
    EXPECT_TRUE(best["window"].toObject().contains("best"));
    const httplib::Result picture = Post("/api/v1/windows/lattice?format=png", kDesigns[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    ExpectProblem(Post("/api/v1/windows/lattice?best=true", kDesigns[0]), 400, "bad-query");
    // A window name outside WindowNames answers 404 not-found.
    ExpectProblem(Post("/api/v1/windows/kitchen", kDesigns[0]), 404, "not-found");
}

TEST_F(ServerRoutes, FilesComeWithTheirTypeAndName) {
    // An empty start checks no prefix, because substr(0, 0) is empty and equals it.
    struct Case {
        const char* name;
        const char* type;
        std::string start;  // the file's first bytes
    };
    const Case cases[] = {
        {"blank.dxf", "image/vnd.dxf", "  0\nSECTION"},  {"bottle.dxf", "image/vnd.dxf", "  0\nSECTION"},
        {"bottle.pdf", "application/pdf", "%PDF-"},       {"bottle.stl", "model/stl", ""},
        {"pattern.json", "application/json", "{"},        {"pattern.csv", "text/csv; charset=utf-8", ""},
        {"gost.pdf", "application/pdf", "%PDF-"},         {"criterion.pdf", "application/pdf", "%PDF-"},
        {"optimization.pdf", "application/pdf", "%PDF-"},
    };
    for (const Case& c : cases) {
        const httplib::Result answer = Post(std::string("/api/v1/files/") + c.name, kDesigns[0]);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << c.name << answer->body;
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.type);
        // The attachment carries exactly the name that was requested.
        EXPECT_EQ(answer->get_header_value("Content-Disposition"), std::string("attachment; filename=\"") + c.name + "\"");
        EXPECT_EQ(answer->body.substr(0, c.start.size()), c.start) << c.name;
        if (std::string(c.name) == "bottle.stl") {
            // A binary STL: an 80-byte header, the count of triangles, 50 bytes each.
            ASSERT_GT(answer->body.size(), 84u);
            // memcpy reads the four bytes after the 80-byte header in the host's byte order. The
            // size must then be exactly 84 + 50 × triangles; for example, 12 triangles give 684
            // bytes.
            std::uint32_t triangles = 0;
            std::memcpy(&triangles, answer->body.data() + 80, 4);
            EXPECT_EQ(answer->body.size(), 84u + 50u * triangles);
        }
    }
    // search=true is accepted for bottle.dxf but refused for gost.pdf, so the flag is allowed only
    // for some files.
    const httplib::Result searched = Post("/api/v1/files/bottle.dxf?search=true", kDesigns[0]);
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->status, 200);
    ExpectProblem(Post("/api/v1/files/gost.pdf?search=true", kDesigns[0]), 400, "bad-query");
    // The viewer token is refused bottle.pdf with status 403 forbidden.
    ExpectProblem(Post("/api/v1/files/bottle.pdf", kDesigns[0], "application/json", viewer_), 403, "forbidden");
    // An unknown file name answers 404, not 400.
    ExpectProblem(Post("/api/v1/files/bottle.docx", kDesigns[0]), 404, "not-found");
}

TEST_F(ServerRoutes, CompareGivesTheBatchsComparisonOfTheSameDesignFiles) {
    // Three design files: all defaults, a height of 300, and six diameters. Each is written as
    // d0.ini to d2.ini for the batch, and the same text goes into the JSON under the same name, so
    // both sides compare the same files under the same names.
    QTemporaryDir dir;
    rz::DesignParameters tall, wide;
    tall.height = "300";
    wide.diameters = {"70", "70", "70", "70", "70", "24"};
    const QByteArray files[] = {rz::DesignFileContent(rz::DesignParameters{}), rz::DesignFileContent(tall),
                                rz::DesignFileContent(wide)};
    QJsonArray designs;
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        names << QString("d%1.ini").arg(i);
        batch_test::WriteRequest(dir, files[i], names.last());
        designs.append(QJsonObject{{"name", names.last()}, {"file", QString::fromLocal8Bit(files[i])}});
    }
    // The batch takes --compare --json followed by the three file names, and it must exit with 0
    // for its output to be a valid reference.
    const batch_test::BatchResult batch = batch_test::Batch(QStringList{"--compare", "--json"} + names, dir.path());
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    const QByteArray body = QJsonDocument(QJsonObject{{"designs", designs}}).toJson();
    const httplib::Result answer = Post("/api/v1/compare", body);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    EXPECT_EQ(QString::fromStdString(answer->body), batch.out);

    const httplib::Result csv = Post("/api/v1/compare?format=csv", body);
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    const std::vector<QStringList> rows = rz::ParseCsv(QByteArray::fromStdString(csv->body));
    ASSERT_FALSE(rows.empty());
    // In the CSV the first cell of the header row is a label; cells 1 to 3 are the designs' names,
    // in the order they were given.
    EXPECT_EQ(rows[0].mid(1, 3), names);

    // Designs given by their parameters are numbered as the window numbers them.
    const QJsonObject numbered = JsonOf(Post("/api/v1/compare", R"({"designs": [{"parameters": {}},
        {"parameters": {"Edit1": "250"}}], "language": "en"})"));
    EXPECT_EQ(numbered["columns"][1]["name"].toString(), "Design 2");
    // A comparison of a single design is refused as bad-json.
    ExpectProblem(Post("/api/v1/compare", R"({"designs": [{"parameters": {}}]})"), 400, "bad-json");
    // A bad value in the second design names its control and begins its detail with "design 2: ",
    // counting from 1.
    const httplib::Result bad = Post("/api/v1/compare", R"({"designs": [{"parameters": {}}, {"parameters": {"Edit1": "x"}}]})");
    ExpectProblem(bad, 400, "bad-value");
    EXPECT_EQ(JsonOf(bad)["control"].toString(), "Edit1");
    EXPECT_TRUE(JsonOf(bad)["detail"].toString().startsWith("design 2: "));
}

// The range is answered in chunks, row by row, with exactly the rows of the batch's range run.
TEST_F(ServerRoutes, RangeStreamsTheRangeRunsTable) {
    // 300 random rows, sent as CSV with the header row of control names first.
    const rz::RangeTable table = rz::test::RandomDesigns(300, 11);
    std::vector<QStringList> rows{table.columns};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    const QByteArray body = rz::CsvContent(rows);
    // The stream is checked both with and without search.
    for (const bool search : {false, true}) {
        std::string received;
        int chunks = 0;
        httplib::Response response;
        // The callback receives each chunk as it arrives; more than one chunk and a chunked
        // Transfer-Encoding show that the answer was streamed, not sent whole.
        ASSERT_TRUE(PostStreamed(*server_->Client(), engineer_, search ? "/api/v1/range?search=true" : "/api/v1/range",
                                 body, "text/csv", response, [&](const char* data, std::size_t length) {
                                     received.append(data, length);
                                     ++chunks;
                                 }));
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.get_header_value("Transfer-Encoding"), "chunked");
        EXPECT_GT(chunks, 1);
        // The same table is run in this process and rendered by RangeOutput; the concatenated
        // chunks must equal it byte for byte.
        const QByteArray expected = rz::RangeOutput(table, search, rz::RunRange(table, search, 2));
        EXPECT_EQ(QByteArray::fromStdString(received), expected);
    }
    // A column that names no control is refused with unknown-control, and the error names that
    // column.
    const httplib::Result unknown = Post("/api/v1/range", "Edit1;Colour\n200;red\n", "text/csv");
    ExpectProblem(unknown, 400, "unknown-control");
    EXPECT_EQ(JsonOf(unknown)["control"].toString(), "Colour");
}

TEST_F(ServerRoutes, EachRequestIsOneJsonLineOfTheAccessLog) {
    // The request uses the viewer token; only its arrival is checked here, and its status is read
    // from the log.
    ASSERT_TRUE(server_->Client()->Get("/api/v1/version", Bearer(viewer_)));
    // The line is written once the answer has gone out: it may follow the answer by a moment.
    QStringList lines;
    QJsonObject last;
    // Polls up to 100 times, waiting 50 ms before each retry, so about 5 s at most. Each pass
    // rereads the whole log and keeps the last line for the route, and the loop ends once one is
    // found.
    for (int attempt = 0; attempt < 100 && last.isEmpty(); ++attempt) {
        if (attempt > 0) QThread::msleep(50);
        lines = server_->AccessLog();
        for (const QString& line : lines)
            if (line.contains(R"("route":"/api/v1/version")")) last = QJsonDocument::fromJson(line.toUtf8()).object();
    }
    ASSERT_FALSE(last.isEmpty()) << "no line for the request";
    // The user is recorded by the token's name ("mes"), not by its secret.
    EXPECT_EQ(last["user"].toString(), "token mes");
    EXPECT_EQ(last["route"].toString(), "/api/v1/version");
    EXPECT_EQ(last["status"].toInt(), 200);
    EXPECT_TRUE(last["ms"].isDouble());
    EXPECT_GT(last["bytes"].toInt(), 0);
    // The time ends with 'Z', a UTC timestamp.
    EXPECT_TRUE(last["time"].toString().endsWith('Z'));
    // The whole log is searched, including lines from the other tests, for the "rzt_" text of
    // token secrets.
    for (const QString& line : lines) EXPECT_FALSE(line.contains("rzt_")) << "a token reached the log";
}

TEST_F(ServerRoutes, MetricsCountRequestsByRouteAndStatus) {
    auto client = server_->Client();
    // The health request is sent without a token just before metrics are read, so its counter line
    // for status 200 is sure to exist.
    ASSERT_TRUE(client->Get("/api/v1/health"));
    const httplib::Result metrics = client->Get("/metrics", Bearer(viewer_));
    ASSERT_TRUE(metrics);
    // The content type of the Prometheus text exposition format, version 0.0.4.
    EXPECT_EQ(metrics->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
    const QString text = QString::fromStdString(metrics->body);
    // The trailing space inside the pattern separates the labels from the counter's value, so the
    // line must end its labels exactly there.
    EXPECT_TRUE(text.contains(R"(rurozorer_http_requests_total{route="/api/v1/health",method="GET",status="200"} )"));
    EXPECT_TRUE(text.contains(R"(rurozorer_http_request_duration_seconds_bucket{route="/api/v1/health",le="+Inf"} )"));
    // Only the names of the gauges are checked, except the worker count, which must be 2 as set by
    // Jobs=2.
    for (const char* gauge : {"rurozorer_queue_depth ", "rurozorer_http_requests_in_flight ", "rurozorer_workers 2",
                              "process_resident_memory_bytes "})
        EXPECT_TRUE(text.contains(gauge)) << gauge;
}

TEST_F(ServerRoutes, ThePageIsServedFromItsFolderAndNothingOutsideIt) {
    // The sanitizer build leaves the page out (its build runs node): nothing to serve there.
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/web/index.html"))
        GTEST_SKIP() << "the browser page is not built beside the programs in this build";
    // Only runs when web/index.html sits beside the test executable.
    auto client = server_->Client();
    const httplib::Result page = client->Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    EXPECT_NE(page->body.find("src=\"app.js\""), std::string::npos);  // the page's own script, beside it
    // Paths that leave the page's folder: a parent folder, the same written as %2e%2e, a hidden
    // file, and a name cut short by an encoded NUL. Each must answer 404 not-found.
    for (const char* outside : {"/../lang/Russian.lng", "/%2e%2e/lang/Russian.lng", "/.hidden", "/index.html%00.png"})
        ExpectProblem(client->Get(outside), 404, "not-found");
}
