#pragma once
// The calculations behind the routes, run on a worker. A request run (the batch command's road:
// the full calculation or the search, a window, files) needs the main window today, so it goes to
// the application's thread; RunCalculation is the one place that changes when the calculation
// library answers a request by itself, on any thread.
#include <QJsonObject>
#include <QString>

#include "platform/IniFile.h"
#include "platform/RequestParameters.h"
#include "requests/RequestRunner.h"
#include "server/LimitedJob.h"

namespace rz::server {

// The full calculation (run.search false) or the search of a request, as the batch command's
// JSON reports it, in the language ("ru", "en").
RequestOutcome RunCalculation(const RequestRun& run, const IniFile& request, const QString& language,
                              const JobLimit& limit);
// A run that opens a window or writes files: on the application's thread, where windows live.
RequestOutcome RunWithWindows(const RequestRun& run, const IniFile& request, const QString& language,
                              const JobLimit& limit);
// The search's graph, {"points": [{"factor", "diameter", "criterion"}, …]}, by the calculation
// library on the calling thread. Raises JobOverLimit when the limit passes meanwhile.
QJsonObject SearchGraph(const KeyValues& parameters, const JobLimit& limit);

}  // namespace rz::server
