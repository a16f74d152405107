/*
 * Runs the unattended duty loop. Each look reloads the settings and lets the DutyInbox answer a
 * settled request through Calculate; Tell turns the inbox's events into progress lines on out or
 * into log lines. Run repeats these looks and waits either the settle time or the interval, in
 * short slices. The callbacks set answered_, failed_ and logFailed_ during a look, and those flags
 * are read afterwards to choose the look's result and the exit code.
 */
#include "requests/DutyStation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "main/BottleWindow.h"
#include "platform/Errors.h"
#include "platform/FileOperations.h"
#include "platform/HeadlessServices.h"
#include "reports/DutyLog.h"
#include "reports/DutyProcessing.h"
#include "platform/Localization.h"
#include "reports/DutySettings.h"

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

// The inbox gets two callbacks into this station, one computing an answer and one receiving
// events, and it runs unattended.
DutyStation::DutyStation(QString settingsFile, std::FILE* out, std::FILE* err)
    : settingsFile_(std::move(settingsFile)),
      out_(out),
      err_(err),
      inbox_(std::make_unique<DutyInbox>(
          [this](const QString& path, const QByteArray& request) { return Calculate(path, request); },
          [this](const DutyEvent& event) { Tell(event); }, DutyInbox::Attended::No)) {}

void DutyStation::Log(const QString& requestPath, const QString& text) {
    // A failed log write does not stop the look; it only sets logFailed_, which Run turns into
    // exit code 1 in once mode.
    if (!LogDutyEvent(err_, settings_.outputDir, services().Now(), requestPath, text)) logFailed_ = true;
}

DutyAnswer DutyStation::Calculate(const QString& requestPath, const QByteArray& request) {
    auto* headless = dynamic_cast<HeadlessServices*>(&services());
    const std::size_t messagesBefore = headless ? headless->messages.size() : 0;
    DutyAnswer answer;
    {
        // A fresh window for each request: a result depends on its request alone.
        TFBottle window(TFBottle::Options{false, false, false});
        // The window is destroyed at the end of the block, before the messages are copied, so
        // anything it reports while closing is logged too.
        answer = AnswerOnWindow(&window, requestPath, request);
    }
    // What the program would have shown in a message box is kept in the log.
    if (headless)
        for (std::size_t i = messagesBefore; i < headless->messages.size(); ++i)
            Log(requestPath, QStringLiteral("message: ") + headless->messages[i].text);
    return answer;
}

void DutyStation::Tell(const DutyEvent& event) {
    switch (event.kind) {
        case DutyEvent::Kind::Started:
            // Request names are escaped so that a control character in a file name cannot split
            // the one-line-per-event output.
            PrintAtOnce(out_, QStringLiteral("processing %1\n").arg(EscapeControlCharacters(event.request)).toUtf8());
            break;
        case DutyEvent::Kind::Answered:
            answered_ = true;
            PrintAtOnce(out_, QStringLiteral("report %1.txt\n").arg(EscapeControlCharacters(event.text)).toUtf8());
            break;
        case DutyEvent::Kind::Failed:
            Log(event.request, DutyErrorText(event.text));
            break;
        case DutyEvent::Kind::Trouble:
        case DutyEvent::Kind::Note:
            Log(event.request, event.text);
            break;
    }
}

DutyStation::LookResult DutyStation::LookOnce() {
    // Settings are reloaded at every look, so an edited settings file takes effect without a
    // restart.
    settings_ = LoadDutySettings(settingsFile_);
    intervalMs_ = DutyIntervalMs(settings_.intervalSec);
    answered_ = false;
    const DutyInbox::LookResult look = inbox_->Look(settings_, services().TickCountMs(), services().Now());
    failed_ = failed_ || look.failed;
    // Settling is checked before failure: a look with a request still being written is not
    // reported as failed, so once mode keeps looking.
    if (look.settling) return LookResult::Settling;
    if (look.failed) return LookResult::Failed;
    return answered_ ? LookResult::Processed : LookResult::Nothing;
}

int DutyStation::Run(bool once, const std::function<bool()>& stopRequested) {
    failed_ = false;
    logFailed_ = false;
    while (!stopRequested()) {
        const LookResult result = LookOnce();
        // In once mode only a settling request keeps the loop going; any other result ends it
        // without waiting.
        if (once && result != LookResult::Settling) break;
        // After a request, as after an empty look, the next look is a whole interval away.
        const int waitMs = result == LookResult::Settling ? kRequestSettleMs : intervalMs_;
        const std::uint64_t start = services().TickCountMs();
        while (!stopRequested()) {
            // The ticks are monotonic and unsigned. With 100 ms slices and a 5000 ms wait, about
            // fifty slices pass, and a stop is seen within one slice.
            const std::uint64_t waited = services().TickCountMs() - start;
            if (waited >= static_cast<std::uint64_t>(waitMs)) break;
            // Sleeps a full slice or only what is left, for example 40 ms when 4960 of 5000 have
            // passed, then processes Qt events.
            services().SleepMs(static_cast<int>(std::min<std::uint64_t>(kWaitSliceMs, waitMs - waited)));
            QCoreApplication::processEvents();
        }
    }
    return once && (failed_ || logFailed_) ? 1 : 0;
}

int RunDutyStation(bool once, std::FILE* out, std::FILE* err, const std::function<bool()>& stopRequested) {
    StationServices services;
    DutyStation station(SettingsFileName(), out, err);
    return station.Run(once, stopRequested);
}

}  // namespace rz
