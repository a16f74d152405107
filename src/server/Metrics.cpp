/*
 * Counts answered requests and their latency by route, under one mutex, and writes them as
 * Prometheus text. Count runs once per answered request and updates both maps. Text takes the same
 * lock, walks both maps in key order, then appends the gauges the caller passes and the process's
 * resident memory, read at the moment of the scrape.
 */
#include "server/Metrics.h"

#include <unistd.h>

#include <QFile>

namespace rz::server {
namespace {

// A label value as the text format writes it.
QByteArray Label(const QString& value) {
    QByteArray text = value.toUtf8();
    // The backslash is escaped first so that the backslashes added for quotes and newlines are not
    // doubled again; a"b becomes a\"b and a line break becomes \n.
    text.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return text;
}

// Seventeen significant digits let any double be read back as the same value; 0.0005 is still
// written as 0.0005.
QByteArray Number(double value) { return QByteArray::number(value, 'g', 17); }

}  // namespace

void Metrics::Count(const QString& route, const QString& method, int status, double seconds) {
    std::lock_guard lock(mutex_);
    ++requests_[{route, method, status}];
    // The first request to a route creates its histogram with every count at zero.
    Histogram& histogram = latency_[route];
    // Buckets are cumulative, as le needs: every bound at or above the time gets one, so 0.003 s
    // adds to the ten buckets from 0.005 to 10. A time over 10 s lands only in count, the +Inf
    // bucket.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++histogram.counts[i];
    ++histogram.count;
    histogram.sum += seconds;
}

QByteArray Metrics::Text(const Gauges& gauges) const {
    QByteArray text;
    text += "# HELP rurozorer_http_requests_total Requests answered, by route, method and status.\n"
            "# TYPE rurozorer_http_requests_total counter\n";
    // The lock is held for both maps, so counts and histograms come from the same moment.
    std::lock_guard lock(mutex_);
    for (const auto& [key, count] : requests_) {
        const auto& [route, method, status] = key;
        text += "rurozorer_http_requests_total{route=\"" + Label(route) + "\",method=\"" + Label(method) +
                "\",status=\"" + QByteArray::number(status) + "\"} " + QByteArray::number(count) + '\n';
    }
    text += "# HELP rurozorer_http_request_duration_seconds Time from a request's headers to its answer.\n"
            "# TYPE rurozorer_http_request_duration_seconds histogram\n";
    for (const auto& [route, histogram] : latency_) {
        const QByteArray name = "rurozorer_http_request_duration_seconds";
        const QByteArray label = "route=\"" + Label(route) + "\"";
        for (std::size_t i = 0; i < kBuckets.size(); ++i)
            text += name + "_bucket{" + label + ",le=\"" + Number(kBuckets[i]) + "\"} " +
                    QByteArray::number(histogram.counts[i]) + '\n';
        // Every observation falls under +Inf, so this bucket is the total count.
        text += name + "_bucket{" + label + ",le=\"+Inf\"} " + QByteArray::number(histogram.count) + '\n';
        text += name + "_sum{" + label + "} " + Number(histogram.sum) + '\n';
        text += name + "_count{" + label + "} " + QByteArray::number(histogram.count) + '\n';
    }
    auto gauge = [&text](const char* name, const char* help, double value) {
        text += QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + " gauge\n" + name + ' ' +
                Number(value) + '\n';
    };
    gauge("rurozorer_queue_depth", "Calculations waiting for a worker.", gauges.queueDepth);
    gauge("rurozorer_calculations_running", "Calculations on a worker now.", gauges.calculationsRunning);
    gauge("rurozorer_workers", "Calculation workers.", gauges.workers);
    gauge("rurozorer_http_requests_in_flight", "Requests being answered now.", gauges.requestsInFlight);
    gauge("rurozorer_http_connections_open", "Client connections open now.", gauges.connectionsOpen);
    // The file is read anew on each scrape; 0 when it cannot be read.
    gauge("process_resident_memory_bytes", "Resident memory size in bytes.", static_cast<double>(ResidentBytes()));
    return text;
}

std::int64_t ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return 0;
    return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace rz::server
