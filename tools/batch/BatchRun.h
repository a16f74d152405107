#pragma once
// The batch command's arguments and its printing of a request run.
#include <QString>
#include <cstdio>

#include "requests/RequestRunner.h"

namespace rz::batch {

struct BatchOptions {
    RequestRun run;
    bool json = false;
    bool duty = false;  // the headless duty station instead of one request
    bool once = false;  // the station looks once and ends
    QString range;      // --range: the table of designs, written to `out`
    QString out;
    int jobs = 0;          // worker threads of the range run; 0: one per core
    bool compare = false;  // --compare: the design files given instead of a request
    QStringList compareFiles;
};

QString UsageText();
bool ParseArguments(const QStringList& arguments, BatchOptions& options, QString& error);
// Exit code: 0 completed, 1 an error stopped the calculation, 2 the request could not be read.
// The duty station: 0, or 1 when it looked once and a request failed.
int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);
// From now on SIGTERM and SIGINT ask the duty station to stop after the request under way.
void StopOnTerminationSignals();
// The range run (BatchRange.cpp) and the comparison of design files (BatchCompare.cpp).
int RunRangeBatch(const BatchOptions& options, std::FILE* err);
int RunCompareBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);

}  // namespace rz::batch
