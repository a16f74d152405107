#pragma once
// The batch command's arguments and its printing of a request run.
#include <QString>
#include <cstdio>

#include "requests/RequestRunner.h"

namespace rz::batch {

struct BatchOptions {
    RequestRun run;
    bool json = false;
};

QString UsageText();
bool ParseArguments(const QStringList& arguments, BatchOptions& options, QString& error);
// Exit code: 0 completed, 1 an error stopped the calculation, 2 the request could not be read.
int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);

}  // namespace rz::batch
