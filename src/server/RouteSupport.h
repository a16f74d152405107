#pragma once
// What the calculation routes share: a body made into a calculation's input (or refused), a job
// run on the workers within the request's time limit (or refused with 503), the query's switches,
// and files answered with their type and name.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "server/CalculationInput.h"
#include "server/LimitedJob.h"
#include "server/Problem.h"
#include "server/Router.h"
#include "server/Service.h"

namespace rz::server {

// The media types a design may come in: JSON, or a design file's text.
inline const QStringList& CalculationMediaTypes() {
    static const QStringList types{QStringLiteral("application/json"), QStringLiteral("text/plain"),
                                   QStringLiteral("application/octet-stream")};
    return types;
}

// The body's input with its language resolved; none when the body was refused (answered).
std::optional<CalculationInput> InputOf(Service& service, const RouteCall& call, httplib::Response& response);

// A query switch: "1", "true", "0", "false"; `fallback` when absent. Refuses anything else.
std::optional<bool> Switch(const RouteCall& call, const char* name, bool fallback, httplib::Response& response);
// ?format=… among `formats` (the first when absent); none when refused.
std::optional<QString> Format(const RouteCall& call, const QStringList& formats, httplib::Response& response);

// Runs the job within the time limit. None when refused (503: the queue is full or the time
// ran out) or when it failed; the response then holds the problem.
template <class T>
std::optional<T> RunWithin(Service& service, httplib::Response& response, std::function<T(const JobLimit&)> job);
void SetJobRefusal(httplib::Response& response, JobEnd end, std::chrono::milliseconds limit);

// A file as the answer: its bytes, Content-Type and Content-Disposition (attachment or inline).
void SetFile(httplib::Response& response, const QByteArray& bytes, const char* contentType, const QString& name,
             bool attachment = true);
// The bytes of a file a run wrote; empty when it is not there.
QByteArray FileBytes(const QString& path);

template <class T>
std::optional<T> RunWithin(Service& service, httplib::Response& response, std::function<T(const JobLimit&)> job) {
    const LimitedResult<T> result = RunLimited<T>(*service.work, service.TimeLimit(), std::move(job));
    if (result.end != JobEnd::Done) {
        SetJobRefusal(response, result.end, service.TimeLimit());
        return std::nullopt;
    }
    return result.value;
}

}  // namespace rz::server
