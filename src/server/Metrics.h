#pragma once
// The service's figures for Prometheus (text format 0.0.4): requests by route, method and status,
// their latency by route as a histogram, and the gauges the scrape reads at its moment (queue
// depth, calculations and requests under way, open connections, resident memory).
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

namespace rz::server {

class Metrics {
public:
    void Count(const QString& route, const QString& method, int status, double seconds);

    struct Gauges {
        int queueDepth = 0;
        int calculationsRunning = 0;
        int workers = 0;
        int requestsInFlight = 0;
        int connectionsOpen = 0;
    };
    // The whole exposition, with the gauges as they stand.
    QByteArray Text(const Gauges& gauges) const;

    static constexpr std::array<double, 14> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                     0.1,    0.25,  0.5,    1,     2.5,  5,     10};

private:
    struct Histogram {
        std::array<std::uint64_t, kBuckets.size()> counts{};
        std::uint64_t count = 0;
        double sum = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::tuple<QString, QString, int>, std::uint64_t> requests_;
    std::map<QString, Histogram> latency_;
};

// The resident memory of this process in bytes (0 when unknown).
std::int64_t ResidentBytes();

}  // namespace rz::server
