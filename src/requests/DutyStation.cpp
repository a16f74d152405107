#include "requests/DutyStation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>

#include "main/BottleWindow.h"
#include "platform/HeadlessServices.h"
#include "reports/DutyProcessing.h"
#include "reports/DutySettings.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// A station waits in slices this long, so that a stop request is answered within one.
constexpr int kWaitSliceMs = 100;

// Headless services on the real clock: the station really waits, and its settling time is real.
class StationServices : public HeadlessServices {
public:
    StationServices() { clock_.start(); }
    std::uint64_t TickCountMs() override { return static_cast<std::uint64_t>(clock_.elapsed()); }
    void SleepMs(int ms) override { QThread::msleep(static_cast<unsigned long>(std::max(ms, 0))); }

private:
    QElapsedTimer clock_;
};

}  // namespace

DutyStation::DutyStation(QString settingsFile, std::FILE* out, std::FILE* err)
    : settingsFile_(std::move(settingsFile)), out_(out), err_(err) {}

void DutyStation::Print(std::FILE* file, const QString& text) {
    std::fputs(text.toUtf8().constData(), file);
    std::fflush(file);
}

void DutyStation::Log(const QString& outputDir, const QString& requestPath, const QString& text) {
    const QString line = services().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\t') +
                         requestPath + QLatin1Char('\t') + text + QLatin1Char('\n');
    Print(err_, line);
    QFile log(PathInFolder(outputDir, QStringLiteral("duty.log")));
    if (!QDir().mkpath(outputDir) || !log.open(QIODevice::WriteOnly | QIODevice::Append) ||
        log.write(line.toUtf8()) < 0)
        Print(err_, QStringLiteral("rurozorer-batch: cannot write %1: %2\n").arg(log.fileName(), log.errorString()));
}

DutyStation::LookResult DutyStation::LookOnce() {
    const DutySettings duty = LoadDutySettings(settingsFile_);
    intervalMs_ = DutyIntervalMs(duty.intervalSec);
    const QString path = PathInFolder(duty.inputDir, duty.fileName);
    switch (watch_.Look(path, services().TickCountMs())) {
        case RequestWatch::Verdict::Absent:
            return LookResult::Nothing;
        case RequestWatch::Verdict::Settling:
            return LookResult::Settling;
        case RequestWatch::Verdict::Ready:
            break;
    }

    Print(out_, QStringLiteral("processing %1\n").arg(path));
    auto* headless = dynamic_cast<HeadlessServices*>(&services());
    const std::size_t messagesBefore = headless ? headless->messages.size() : 0;
    DutyOutcome outcome;
    {
        // A fresh window for each request: a result depends on its request alone.
        TFBottle window(TFBottle::Options{false, false, false});
        outcome = ProcessDutyRequest(&window, path, duty);
    }
    // What the program would have shown in a message box is kept in the log.
    if (headless)
        for (std::size_t i = messagesBefore; i < headless->messages.size(); ++i)
            Log(duty.outputDir, path, QStringLiteral("message: ") + headless->messages[i].text);

    switch (outcome.result) {
        case DutyOutcome::Result::Failed:
            Log(duty.outputDir, path, DutyErrorText(outcome.error));
            return LookResult::Failed;
        case DutyOutcome::Result::Vanished:
            Log(duty.outputDir, path, QStringLiteral("the request file vanished before it was read; nothing done"));
            return LookResult::Vanished;
        case DutyOutcome::Result::Done:
            break;
    }
    Print(out_, QStringLiteral("report %1.txt\n").arg(outcome.reportBase));
    if (outcome.leftInInbox) {
        Log(duty.outputDir, path,
            QStringLiteral("report written, but the request stays in the input folder: ") + outcome.leftReason);
        return LookResult::Left;
    }
    return LookResult::Processed;
}

int DutyStation::Run(bool once, const std::function<bool()>& stopRequested) {
    bool failed = false;
    while (!stopRequested()) {
        const LookResult result = LookOnce();
        if (result == LookResult::Failed || result == LookResult::Left) failed = true;
        if (once && result != LookResult::Settling) break;
        // After a request, as after an empty look, the next look is a whole interval away.
        const int waitMs = result == LookResult::Settling ? kRequestSettleMs : intervalMs_;
        const std::uint64_t start = services().TickCountMs();
        while (!stopRequested()) {
            const std::uint64_t waited = services().TickCountMs() - start;
            if (waited >= static_cast<std::uint64_t>(waitMs)) break;
            services().SleepMs(static_cast<int>(std::min<std::uint64_t>(kWaitSliceMs, waitMs - waited)));
            QCoreApplication::processEvents();
        }
    }
    return once && failed ? 1 : 0;
}

int RunDutyStation(bool once, std::FILE* out, std::FILE* err, const std::function<bool()>& stopRequested) {
    StationServices services;
    DutyStation station(SettingsFileName(), out, err);
    return station.Run(once, stopRequested);
}

}  // namespace rz
