#pragma once
#include <QString>
#include <cstdio>

namespace rz::batch {

struct BatchOptions {
    QString requestFile;
    bool search = false;
    bool json = false;
    QString graphFile;  // Image4 as PNG after the run
    QString gostPdf;    // the GOST 9142 report, when the request has that section
};

QString UsageText();
bool ParseArguments(const QStringList& arguments, BatchOptions& options, QString& error);
// Exit code: 0 completed, 1 an error stopped the calculation, 2 the request could not be read.
int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);

}  // namespace rz::batch
