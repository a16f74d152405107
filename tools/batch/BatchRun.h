#pragma once
// The batch command's run: the usage, the duty station, the range run, the comparison of design
// files, or one request run and printed.
#include <cstdio>

#include "BatchArguments.h"

namespace rz::batch {

// Exit code: 0 completed; 1 an error stopped the calculation, a file asked for could not be
// written, or the output could not be written; 2 the request could not be read or does not fit the
// options. The duty station: 0, or 1 when it looked once and a request failed.
int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);
// From now on SIGTERM and SIGINT ask the duty station to stop after the request under way.
void StopOnTerminationSignals();
// The range run (BatchRange.cpp) and the comparison of design files (BatchCompare.cpp).
int RunRangeBatch(const BatchOptions& options, std::FILE* err);
int RunCompareBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);
// The range run (BatchRange.cpp) and the comparison of design files (BatchCompare.cpp).
int RunRangeBatch(const BatchOptions& options, std::FILE* err);
int RunCompareBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);

}  // namespace rz::batch
