// rurozorer-server under load, measured by its own keep-alive client on loopback: full
// calculations and searches per second with 32 clients, the latency of calculations (median,
// 99th percentile), the resident memory over many requests, and the calculation library alone on
// the same designs for the ratio. The service runs in this process on a free port, as the program
// runs it (the application's event loop on the main thread).
//   RUROZORER_BENCH_SERVER_CLIENTS (32), _SECONDS (10 per figure), _REQUESTS (memory run, 100 000)
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

#include "../tests/support/RandomDesigns.h"
#include "bottle/ControlValues.h"
#include "bottle/FullCalculation.h"
#include "server/Accounts.h"
#include "server/Metrics.h"
#include "server/Secrets.h"
#include "server/Service.h"

namespace {

using Clock = std::chrono::steady_clock;

// A count from the environment, `fallback` when unset or not a positive number.
int Setting(const char* name, int fallback) {
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so an unset
    // value, "abc", "0" and "-5" all give the fallback.
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

// The JSON bodies of random designs the calculation takes (rows with a bad value left out).
std::vector<std::string> Bodies(const rz::RangeTable& table) {
    std::vector<std::string> bodies;
    for (const QStringList& row : table.rows) {
        QJsonObject parameters;
        bool bad = false;
        for (int c = 0; c < table.columns.size(); ++c) {
            if (row[c].isEmpty()) continue;
            // A cell that holds "abc" marks the whole row bad: its other values are still
            // inserted, but the row's body is dropped at the end.
            bad |= row[c] == QLatin1String("abc");
            parameters.insert(table.columns[c], row[c]);
        }
        // Each kept row becomes a compact body of the form {"parameters":{column:text,…}}, and
        // empty cells leave their column out.
        if (!bad) bodies.push_back(QJsonDocument(QJsonObject{{"parameters", parameters}}).toJson(QJsonDocument::Compact).toStdString());
    }
    return bodies;
}

// All clients' requests count in perSecond and in the latencies, failed ones included; failed
// counts only those whose reply was missing or was not 200.
struct Load {
    double perSecond = 0;
    double medianMs = 0, p99Ms = 0;
    long long failed = 0;
};

// `clients` keep-alive clients posting the bodies in turn to `path` for `seconds` (or until
// `requests` are done, when given).
Load Run(int port, const std::string& token, const std::string& path, const std::vector<std::string>& bodies,
         int clients, double seconds, long long requests = 0) {
    // The counters are shared by every client. Each client keeps its own latencies and merges them
    // under the mutex once, after its loop, so the request loop never waits for a lock.
    std::atomic<long long> done{0}, failed{0};
    std::mutex mutex;
    std::vector<double> latencies;
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(60, 0);
            const httplib::Headers headers{{"Authorization", "Bearer " + token}};
            std::vector<double> mine;
            // Client c starts at body c and steps by the number of clients, so together the
            // clients post the bodies in turn. For example, with 32 clients, client 3 posts bodies
            // 3, 35, 67, … modulo the count of bodies.
            for (std::size_t i = static_cast<std::size_t>(c);; i += static_cast<std::size_t>(clients)) {
                // When a request count is given, the time limit plays no part. The check comes
                // before each send, so requests already in flight when the count is reached still
                // finish, and done can end slightly above requests.
                if (requests > 0 ? done.load() >= requests : Clock::now() >= until) break;
                const auto sent = Clock::now();
                const httplib::Result r = client.Post(path, headers, bodies[i % bodies.size()], "application/json");
                // A request without a reply or with a status other than 200 is still timed and
                // still counted in done.
                if (!r || r->status != 200) ++failed;
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                ++done;
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    for (std::thread& thread : threads) thread.join();
    Load load;
    // The rate divides by the wall time until every client has joined, so requests that finish
    // after `until` also lengthen the time.
    load.perSecond = static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - start).count();
    load.failed = failed;
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        load.medianMs = latencies[latencies.size() / 2];
        // For 1000 latencies the 99th percentile is index 990. The min keeps small samples in
        // range, so 50 latencies give index 49.
        load.p99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    return load;
}

// Full calculations per second of the library alone on `jobs` threads over the same designs.
double LibraryRate(const std::vector<rz::DesignParameters>& designs, int jobs, double seconds) {
    std::atomic<long long> done{0};
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&, j] {
            // The deadline is checked before each calculation, so the last calculation on each
            // thread runs past it.
            for (std::size_t i = static_cast<std::size_t>(j); Clock::now() < until; i += static_cast<std::size_t>(jobs)) {
                rz::FullCalculation(designs[i % designs.size()]);
                ++done;
            }
        });
    for (std::thread& thread : threads) thread.join();
    return static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* what, const Load& load) {
    std::printf("%-44s %9.0f /s   median %7.2f ms   p99 %7.2f ms   failed %lld\n", what, load.perSecond, load.medianMs,
                load.p99Ms, load.failed);
    // Flushing makes each figure appear as soon as it is measured, even when stdout is a pipe.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clients = Setting("RUROZORER_BENCH_SERVER_CLIENTS", 32);
    // The setting is an int, so the time per figure is whole seconds.
    const double seconds = Setting("RUROZORER_BENCH_SERVER_SECONDS", 10);
    const long long memoryRequests = Setting("RUROZORER_BENCH_SERVER_REQUESTS", 100000);

    QTemporaryDir data;
    // This is set before the service is created, so settings read through APPDATA come from the
    // temporary folder.
    qputenv("APPDATA", data.filePath("settings").toUtf8());
    rz::server::ServerSettings settings;
    settings.port = 0;
    settings.dataFolder = data.path();
    settings.accessLog = QStringLiteral("/dev/null");
    settings.ratePerSecond = 0;
    settings.queueLength = 4 * clients;
    settings.maxConnections = 4 * clients;
    rz::server::InitSecrets();
    const QString token = rz::server::NewSecret("rzt_");
    // Only the token's digest is stored, with the Viewer role; the clients send the plain token as
    // a Bearer header.
    rz::server::ChangeAccounts(data.path(), [&](rz::server::Accounts& accounts) {
        accounts.tokens.push_back({QStringLiteral("bench"), rz::server::Role::Viewer,
                                   rz::server::SecretDigest(token.toLatin1()), QString()});
    });
    rz::server::Service service(settings);
    // The settings give port 0, and Bind returns the port it actually bound, which the clients
    // then use.
    const int port = service.Bind();
    // Listen runs on a thread of its own, while the application's event loop keeps the main
    // thread.
    std::thread listening([&] { service.Listen(); });

    const rz::RangeTable table = rz::test::RandomDesigns(500, 3);
    const std::vector<std::string> bodies = Bodies(table);
    std::vector<rz::DesignParameters> designs;
    // The designs are rebuilt from the very bodies the clients post, each value entered as a
    // control value, so the library measures the same designs as the server.
    for (const std::string& body : bodies) {
        rz::DesignParameters design;
        const QJsonObject parameters = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object()["parameters"].toObject();
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            rz::EnterControlValue(design, it.key(), it.value().toString());
        designs.push_back(design);
    }

    // The measuring runs off the main thread because the main thread must stay in app.exec() while
    // the service works.
    std::thread work([&] {
        const std::string t = token.toStdString();
        std::printf("rurozorer-server on 127.0.0.1:%d, %d workers, %d keep-alive clients, %zu designs\n", port,
                    settings.Workers(), clients, bodies.size());
        // The result of the one-second warm-up is thrown away.
        Run(port, t, "/api/v1/calculate", bodies, clients, 1);  // warm-up
        const Load calculations = Run(port, t, "/api/v1/calculate", bodies, clients, seconds);
        Print("full calculations (POST /api/v1/calculate)", calculations);
        Print("searches (POST /api/v1/search)", Run(port, t, "/api/v1/search", bodies, clients, seconds));
        // The library gets as many threads as the service has workers, so the ratio compares equal
        // parallelism.
        const double library = LibraryRate(designs, settings.Workers(), seconds);
        std::printf("%-44s %9.0f /s   server / library %.3f\n", "the library alone, full calculations", library,
                    calculations.perSecond / library);
        const long long before = rz::server::ResidentBytes();
        const auto start = Clock::now();
        // With 1e9 seconds the time limit cannot be reached, so only the request count ends this
        // run.
        const Load many = Run(port, t, "/api/v1/calculate", bodies, clients, 1e9, memoryRequests);
        const long long after = rz::server::ResidentBytes();
        std::printf("resident memory over %lld calculations:  %.1f MiB before, %.1f MiB after (%+.1f MiB), %.0f s, failed %lld\n",
                    memoryRequests, before / 1048576.0, after / 1048576.0, (after - before) / 1048576.0,
                    std::chrono::duration<double>(Clock::now() - start).count(), many.failed);
        std::fflush(stdout);
        // Stop comes before joining the listening thread, since that join waits for Listen to
        // return; the workers stop after that.
        service.Stop();
        listening.join();
        service.StopWorkers();
        // The call is queued, so quit runs on the main thread's event loop. This ends app.exec(),
        // and then main joins this thread.
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    app.exec();
    work.join();
    return 0;
}
