/*
 * Routes a parsed batch command to one run (the usage, the duty station or its spool, the range
 * run, the comparison, or one request) and turns its result into the exit code. One request is
 * loaded, checked against the options, run, and printed as name=text lines or as JSON. SIGTERM and
 * SIGINT set a flag that the duty station and spool poll through their stop callbacks, once
 * StopOnTerminationSignals has been called. Every run ends with a flush of the output, and a
 * failed write is a failure.
 */
#include "BatchRun.h"

#include <errno.h>

#include <QStringList>
#include <csignal>

#include "platform/Errors.h"
#include "platform/FileOperations.h"
#include "requests/DutyStation.h"
#include "requests/RequestJson.h"
#include "requests/RequestSpool.h"

namespace rz::batch {
namespace {

// Set only by the signal handler and read by the stop callbacks; a volatile sig_atomic_t is what a
// handler may write.
volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) { gStopRequested = 1; }

void Print(std::FILE* file, const QString& text) { std::fputs(text.toUtf8().constData(), file); }

void PrintOutcome(const BatchOptions& options, const RequestOutcome& outcome, std::FILE* out, std::FILE* err) {
    // File errors go to err in both output formats, before the outcome itself.
    for (const QString& problem : outcome.fileErrors) Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(problem));
    if (options.json) {
        Print(out, QString::fromUtf8(RequestOutcomeJsonText(outcome)));
    } else {
        for (const auto& [name, text] : outcome.controls)
            Print(out, name + QLatin1Char('=') + text + QLatin1Char('\n'));
        for (const QString& message : outcome.messages) Print(err, QStringLiteral("message: %1\n").arg(message));
        if (!outcome.error.isEmpty()) Print(err, QStringLiteral("error: %1\n").arg(outcome.error));
    }
}

int RunOneRequest(const BatchOptions& options, std::FILE* out, std::FILE* err) {
    // Declared outside the try so the loaded request stays in scope for the check and the run.
    IniFile request(options.run.requestFile);
    try {
        request = LoadRequest(options.run.requestFile);
    } catch (const AppError& e) {
        Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(e.text()));
        return 2;
    }
    // Runs only after loading because the check needs the request's sections; a refusal exits with
    // 2 and nothing is calculated.
    if (const QString refusal = CheckRequestFits(options, request); !refusal.isEmpty()) {
        Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(refusal));
        return 2;
    }
    const RequestOutcome outcome = RunRequest(options.run, request);
    PrintOutcome(options, outcome, out, err);
    return outcome.exitCode;
}

}  // namespace

void StopOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err) {
    int code = 0;
    if (options.help)
        Print(out, UsageText());
    else if (options.duty)
        code = options.spool ? RunRequestSpool(options.once, options.jobs, out, err, [] { return gStopRequested != 0; })
                             : RunDutyStation(options.once, out, err, [] { return gStopRequested != 0; });
    else if (!options.range.isEmpty())
        code = RunRangeBatch(options, err);
    else if (options.compare)
        code = RunCompareBatch(options, out, err);
    else
        code = RunOneRequest(options, out, err);
    // Results that did not reach the output are lost: that is a failure, whatever came before.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        // errno is read at once, before Print can change it.
        const int error = errno;
        Print(err, QStringLiteral("rurozorer-batch: cannot write the output: %1\n").arg(SystemErrorText(error)));
        // A run's own failure code is kept (2 stays 2); only a success becomes 1.
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace rz::batch
