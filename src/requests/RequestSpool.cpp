#include "requests/RequestSpool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "main/BottleWindow.h"
#include "platform/Errors.h"
#include "platform/FileOperations.h"
#include "platform/HeadlessServices.h"
#include "platform/ImageView.h"
#include "platform/Localization.h"
#include "platform/RequestFile.h"
#include "reports/AnswerMemo.h"
#include "reports/DutyInbox.h"
#include "reports/DutyLog.h"
#include "reports/DutyProcessing.h"
#include "reports/DutyReport.h"
#include "reports/RequestAnswering.h"
#include "reports/RequestClaim.h"
#include "reports/ToldOnce.h"
#include "requests/RequestSearch.h"

namespace rz {
namespace {

// The spool waits in slices this long, so that a stop request is answered within one.
constexpr int kWaitSliceMs = 100;

// Reports named after their request: r17.ini → r17, then r17_2, …
AnswerPlace SpoolAnswerPlace(const DutySettings& settings) {
    AnswerPlace place = DutyAnswerPlace(settings);
    place.reportNames = [](const ClaimedRequest& claim) {
        const QString base = QFileInfo(claim.requestPath()).completeBaseName();
        return ReportNames([base](int number) { return NumberedName(base, number); });
    };
    return place;
}

// The entries of the inbox named "*.ini", oldest first (then by name): request files, and what
// only looks like one (a folder, a link, a pipe, a socket).
QFileInfoList RequestFiles(const QString& inbox) {
    QDir dir(inbox);
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ini")},
                                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Unsorted);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const qint64 ta = a.lastModified().toMSecsSinceEpoch(), tb = b.lastModified().toMSecsSinceEpoch();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    return files;
}

// A file untouched for the settling time that no program holds open for writing has been written
// completely (one from the future, by a clock that differs, is taken as it is).
bool Settled(const QFileInfo& file, const QDateTime& now) {
    const qint64 age = file.lastModified().msecsTo(now);
    return (age >= kRequestSettleMs || age < -1000) && !OpenForWriting(file.filePath());
}

bool IsRequestFile(const QFileInfo& file) { return file.isFile() && !file.isSymLink(); }

class Spool {
public:
    Spool(QString settingsFile, SpoolRun run, std::FILE* out, std::FILE* err)
        : settingsFile_(std::move(settingsFile)), run_(std::move(run)), out_(out), err_(err) {
        // As many workers as the system lets start: a limit on threads caps them, never the run.
        try {
            for (int i = 0; i < std::max(1, run_.jobs); ++i) workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            if (workers_.empty()) throw EInOutError(QStringLiteral("Cannot start a worker thread."));
        }
    }

    ~Spool() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    int Run(bool once, const std::function<bool()>& stopRequested) {
        while (!stopRequested()) {
            Look(stopRequested);
            if (once) break;
            Wait(DutyIntervalMs(settings_.intervalSec), stopRequested);
        }
        return once && (failed_ || logFailed_) ? 1 : 0;
    }

private:
    struct Job {
        ClaimedRequest claim;
        AnswerPlace place;
        QDateTime now;
    };
    struct Finished {
        ClaimedRequest claim;
        DutyOutcome outcome;
        QStringList messages;
    };

    // One look: answers what the inbox holds, and what arrives meanwhile, each request once.
    void Look(const std::function<bool()>& stopRequested) {
        settings_ = LoadDutySettings(settingsFile_);
        const AnswerPlace place = SpoolAnswerPlace(settings_);
        // What was told about a request or a claim that is gone is news again when it comes back.
        troubles_.KeepOnly([](const QString& subject) { return PathExists(subject); });
        RemoveUnremoved(place);
        for (ClaimedRequest& claim : RecoverClaims(settings_.inputDir, QString()))
            Enqueue(Job{std::move(claim), place, services().Now()});

        std::set<QString> tried;  // taken (or refused) in this look: a failed one waits for the next
        std::deque<QFileInfo> pending = Untried(tried);
        while (true) {
            bool settling = false;
            while (!pending.empty() && InFlight() < 2 * workers_.size() && !stopRequested()) {
                QFileInfo file = pending.front();
                file.refresh();
                const QDateTime now = services().Now();
                if (IsRequestFile(file) && !Settled(file, now)) {
                    settling = true;
                    break;
                }
                pending.pop_front();
                tried.insert(file.filePath());
                if (!IsRequestFile(file)) {
                    if (PathExists(file.filePath()))
                        TellTrouble(file.filePath(), file.filePath(),
                                    QStringLiteral("\"%1\" is not a regular file; it is not read.").arg(file.filePath()));
                    continue;
                }
                Take(file, place, now);
            }
            Drain();
            if (InFlight() == 0) {
                if (stopRequested()) break;
                if (pending.empty()) {
                    pending = Untried(tried);  // what arrived meanwhile
                    if (pending.empty()) break;
                    continue;
                }
            }
            WaitForAnswer(settling ? kWaitSliceMs : 2 * kWaitSliceMs);
        }
        Drain();
    }

    std::deque<QFileInfo> Untried(const std::set<QString>& tried) const {
        std::deque<QFileInfo> untried;
        for (const QFileInfo& file : RequestFiles(settings_.inputDir))
            if (!tried.count(file.filePath())) untried.push_back(file);
        return untried;
    }

    // Claims one request for a worker; what keeps it from being claimed is told once.
    void Take(const QFileInfo& file, const AnswerPlace& place, const QDateTime& now) {
        const QString path = file.filePath();
        if (file.size() > kMaxRequestBytes) {
            TellTrouble(path, path, RequestTooLargeText(path, file.size()));
            return;
        }
        try {
            std::optional<ClaimedRequest> claim = ClaimRequest(path, now);
            if (!claim) return;  // another station took it, or its writer took it back
            Enqueue(Job{std::move(*claim), place, now});
        } catch (const AppError& e) {
            TellTrouble(path, path, e.text());
        }
    }

    void Enqueue(Job job) {
        PrintAtOnce(out_,
                    QStringLiteral("processing %1\n").arg(EscapeControlCharacters(job.claim.requestPath())).toUtf8());
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            ++inFlight_;
        }
        wake_.notify_one();
    }

    std::size_t InFlight() {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }

    void WaitForAnswer(int ms) {
        std::unique_lock lock(mutex_);
        answered_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !finished_.empty(); });
    }

    // The workers' answers, told on this thread.
    void Drain() {
        std::deque<Finished> finished;
        {
            std::lock_guard lock(mutex_);
            finished.swap(finished_);
        }
        for (Finished& done : finished) Told(done);
    }

    void Told(Finished& done) {
        const QString request = done.claim.requestPath();
        for (const QString& message : done.messages) Log(request, QStringLiteral("message: ") + message);
        switch (done.outcome.result) {
            case DutyOutcome::Result::Failed:
                TellTrouble(request, request, DutyErrorText(done.outcome.error));
                break;
            case DutyOutcome::Result::Vanished:
                break;
            case DutyOutcome::Result::Done:
                troubles_.Forget(request);
                memo_.Forget(request);
                PrintAtOnce(
                    out_,
                    QStringLiteral("report %1.txt\n").arg(EscapeControlCharacters(done.outcome.reportBase)).toUtf8());
                if (done.outcome.leftInInbox) {
                    failed_ = true;
                    TellTrouble(done.claim.path(), request,
                                QStringLiteral("report written, but the request stays in the input folder: ") +
                                    done.outcome.leftReason);
                    unremoved_.push_back(std::move(done.claim));
                }
                break;
        }
    }

    // Answered requests that could not leave the inbox: only their leaving is tried again.
    void RemoveUnremoved(const AnswerPlace& place) {
        for (auto claim = unremoved_.begin(); claim != unremoved_.end();) {
            try {
                const QString claimed = claim->path();
                if (PathExists(claimed)) RemoveAnswered(*claim, place, services().Now());
                troubles_.Forget(claimed);
                claim = unremoved_.erase(claim);
            } catch (const AppError& e) {
                failed_ = true;
                TellTrouble(claim->path(), claim->requestPath(),
                            QStringLiteral("report written, but the request stays in the input folder: ") + e.text());
                ++claim;
            }
        }
    }

    void Work() {
        while (true) {
            std::optional<Job> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
                if (queue_.empty()) return;
                job.emplace(std::move(queue_.front()));
                queue_.pop_front();
            }
            QStringList messages;
            // An answer that waits only for the disk is not worked out again.
            const DutyCalculation calculate = memo_.Through([&](const QString& path, const QByteArray& request) {
                RequestSearchAnswer answer = AnswerRequestBySearch(path, request, run_.blankGraph, services().Now());
                messages = answer.messages;
                return answer.answer;
            });
            DutyOutcome outcome = AnswerClaim(job->claim, job->place, calculate, job->now);
            {
                std::lock_guard lock(mutex_);
                finished_.push_back(Finished{std::move(job->claim), std::move(outcome), std::move(messages)});
                --inFlight_;
            }
            answered_.notify_all();
        }
    }

    // Something failed: told once until it changes.
    void TellTrouble(const QString& subject, const QString& request, const QString& text) {
        failed_ = true;
        if (troubles_.IsNews(subject, text)) Log(request, text);
    }

    void Log(const QString& requestPath, const QString& text) {
        if (!LogDutyEvent(err_, settings_.outputDir, services().Now(), requestPath, text)) logFailed_ = true;
    }

    void Wait(int ms, const std::function<bool()>& stopRequested) {
        QElapsedTimer waited;
        waited.start();
        while (!stopRequested() && waited.elapsed() < ms) {
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(kWaitSliceMs, ms - waited.elapsed())));
            QCoreApplication::processEvents();
        }
    }

    QString settingsFile_;
    SpoolRun run_;
    std::FILE* out_;
    std::FILE* err_;
    DutySettings settings_;
    bool failed_ = false;
    bool logFailed_ = false;
    std::vector<ClaimedRequest> unremoved_;
    ToldOnce troubles_;
    AnswerMemo memo_;

    std::mutex mutex_;
    std::condition_variable wake_;      // a job for the workers, or closing
    std::condition_variable answered_;  // an answer for this thread
    std::deque<Job> queue_;
    std::deque<Finished> finished_;
    std::size_t inFlight_ = 0;  // queued or being answered
    bool closing_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace

int RunSpool(const QString& settingsFile, const SpoolRun& run, std::FILE* out, std::FILE* err,
             const std::function<bool()>& stopRequested) {
    try {
        Spool spool(settingsFile, run, out, err);
        return spool.Run(run.once, stopRequested);
    } catch (const AppError& e) {
        PrintAtOnce(err, QStringLiteral("rurozorer-batch: %1\n").arg(e.text()).toUtf8());
        return 1;
    }
}

QImage MainWindowGraphPicture() {
    const TFBottle window(TFBottle::Options{false, false, false});
    return window.Image4->picture().copy();
}

int RunRequestSpool(bool once, int jobs, std::FILE* out, std::FILE* err, const std::function<bool()>& stopRequested) {
    // Headless services on the real clock: nothing is shown, and the settling time is real.
    HeadlessServices headless;
    SpoolRun run;
    run.once = once;
    run.jobs = jobs > 0 ? jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    run.blankGraph = MainWindowGraphPicture();
    return RunSpool(SettingsFileName(), run, out, err, stopRequested);
}

}  // namespace rz
