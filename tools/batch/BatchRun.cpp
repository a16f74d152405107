#include "BatchRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <csignal>
#include <map>

#include "requests/DutyStation.h"

namespace rz::batch {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) { gStopRequested = 1; }

void Print(std::FILE* file, const QString& text) { std::fputs(text.toUtf8().constData(), file); }

// Options followed by a file name, and where each puts it.
bool TakeFileOption(const QString& option, const QString& file, RequestRun& run) {
    const std::map<QString, QString*> targets = {
        {QStringLiteral("--graph"), &run.graphFile},
        {QStringLiteral("--pdf"), &run.gostPdf},
        {QStringLiteral("--png"), &run.pictureFile},
        {QStringLiteral("--window"), &run.window},
    };
    const auto target = targets.find(option);
    if (target != targets.end()) {
        *target->second = file;
        return true;
    }
    if (option == QLatin1String("--dxf") || option == QLatin1String("--pattern")) {
        run.exports.emplace_back(option.mid(2), file);
        return true;
    }
    return false;
}

bool NeedsValue(const QString& option) {
    static const QStringList withValue = {QStringLiteral("--graph"), QStringLiteral("--pdf"),
                                          QStringLiteral("--png"),   QStringLiteral("--window"),
                                          QStringLiteral("--dxf"),   QStringLiteral("--pattern")};
    return withValue.contains(option);
}

}  // namespace

QString UsageText() {
    return QStringLiteral(
               "usage: rurozorer-batch [--search] [--json] [--graph FILE.png] [--pdf FILE.pdf]\n"
               "                       [--window %1 [--png FILE.png] [--dxf FILE.dxf] [--pattern FILE.json|FILE.csv]\n"
               "                                 [--best]]\n"
               "                       [--report %2 FILE.pdf]\n"
               "                       REQUEST.ini\n"
               "       rurozorer-batch --duty [--once]\n"
               "       rurozorer-batch --range DESIGNS.csv --out RESULTS.csv [--search] [--jobs N]\n"
               "       rurozorer-batch --compare A.ini B.ini ... [--json]")
        .arg(WindowNames().join(QLatin1Char('|')), ReportKinds().join(QLatin1Char('|')));
}

bool ParseArguments(const QStringList& arguments, BatchOptions& options, QString& error) {
    RequestRun& run = options.run;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--search")) {
            run.search = true;
        } else if (a == QLatin1String("--duty")) {
            options.duty = true;
        } else if (a == QLatin1String("--once")) {
            options.once = true;
        } else if (a == QLatin1String("--json")) {
            options.json = true;
        } else if (a == QLatin1String("--report")) {
            // The kind and the file: --report criterion|optimization FILE.pdf
            if (i + 2 >= arguments.size()) {
                error = QStringLiteral("--report needs a kind and a file");
                return false;
            }
            run.reportKind = arguments[++i];
            run.reportFile = arguments[++i];
        } else if (a == QLatin1String("--compare")) {
            options.compare = true;
        } else if (a == QLatin1String("--range") || a == QLatin1String("--out") || a == QLatin1String("--jobs")) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            const QString value = arguments[++i];
            if (a == QLatin1String("--range")) options.range = value;
            if (a == QLatin1String("--out")) options.out = value;
            bool number = a != QLatin1String("--jobs");
            if (!number) options.jobs = value.toInt(&number);
            if (!number || options.jobs < 0) {
                error = QStringLiteral("--jobs needs a number of threads");
                return false;
            }
        } else if (a == QLatin1String("--best")) {
            if (!run.windowOptions.contains(QStringLiteral("best"))) run.windowOptions << QStringLiteral("best");
        } else if (NeedsValue(a)) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            TakeFileOption(a, arguments[++i], run);
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1").arg(a);
            return false;
        } else if (options.compare) {
            options.compareFiles << a;
        } else if (run.requestFile.isEmpty()) {
            run.requestFile = a;
        } else {
            error = QStringLiteral("only one request file may be given");
            return false;
        }
    }
    if (options.once && !options.duty) {
        error = QStringLiteral("--once needs --duty");
        return false;
    }
    if (options.duty) {
        // The station takes its requests from the inbox of the [Duty] settings and nothing else.
        if (arguments.size() != (options.once ? 2 : 1)) {
            error = QStringLiteral("--duty takes no other arguments than --once");
            return false;
        }
        return true;
    }
    if (options.compare) {
        if (options.compareFiles.isEmpty()) error = QStringLiteral("--compare needs design files");
        return error.isEmpty();
    }
    if (!options.range.isEmpty() || !options.out.isEmpty()) {
        if (options.range.isEmpty() || options.out.isEmpty() || !run.requestFile.isEmpty())
            error = QStringLiteral("--range needs --out and no request file");
        return error.isEmpty();
    }
    if (run.requestFile.isEmpty()) {
        error = QStringLiteral("no request file given");
        return false;
    }
    if (!run.window.isEmpty() && !WindowNames().contains(run.window)) {
        error = QStringLiteral("unknown window %1").arg(run.window);
        return false;
    }
    if (!run.reportKind.isEmpty() && !ReportKinds().contains(run.reportKind)) {
        error = QStringLiteral("unknown report %1").arg(run.reportKind);
        return false;
    }
    // The report runs its own calculation: the search for the optimisation report, the full
    // calculation for the criterion report.
    if (!run.reportKind.isEmpty() && run.search) {
        error = QStringLiteral("--report runs its own calculation; leave out --search");
        return false;
    }
    if (run.window.isEmpty() && (!run.pictureFile.isEmpty() || !run.exports.empty())) {
        error = QStringLiteral("--png, --dxf and --pattern need --window");
        return false;
    }
    // Only the palletizer has a best layer to describe.
    if (run.windowOptions.contains(QStringLiteral("best")) && run.window != QLatin1String("palletizer")) {
        error = QStringLiteral("--best needs --window palletizer");
        return false;
    }
    return true;
}

void StopOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err) {
    if (options.duty) return RunDutyStation(options.once, out, err, [] { return gStopRequested != 0; });
    if (!options.range.isEmpty()) return RunRangeBatch(options, err);
    if (options.compare) return RunCompareBatch(options, out, err);
    const RequestOutcome outcome = RunRequest(options.run);
    if (outcome.exitCode == 2) {
        Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(outcome.error));
        return 2;
    }
    for (const QString& problem : outcome.fileErrors) Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(problem));
    if (options.json) {
        QJsonObject values;
        for (const auto& [name, text] : outcome.controls) values.insert(name, text);
        QJsonObject root;
        root.insert(QStringLiteral("controls"), values);
        root.insert(QStringLiteral("messages"), QJsonArray::fromStringList(outcome.messages));
        root.insert(QStringLiteral("error"), outcome.error.isEmpty() ? QJsonValue() : QJsonValue(outcome.error));
        if (!outcome.window.isEmpty()) root.insert(QStringLiteral("window"), outcome.window);
        Print(out, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        for (const auto& [name, text] : outcome.controls)
            Print(out, name + QLatin1Char('=') + text + QLatin1Char('\n'));
        for (const QString& message : outcome.messages) Print(err, QStringLiteral("message: %1\n").arg(message));
        if (!outcome.error.isEmpty()) Print(err, QStringLiteral("error: %1\n").arg(outcome.error));
    }
    return outcome.exitCode;
}

}  // namespace rz::batch
