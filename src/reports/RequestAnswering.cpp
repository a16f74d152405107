#include "reports/RequestAnswering.h"

#include <errno.h>

#include <chrono>
#include <exception>
#include <optional>
#include <thread>

#include "platform/Errors.h"
#include "platform/RequestFile.h"
#include "reports/DutySettings.h"

namespace rz {
namespace {

// A request that changes while it is answered is answered at most this often in one claim.
constexpr int kMostAnswers = 3;
// The longest wait for a request that changed to settle.
constexpr int kMostSettleWaitMs = 10000;

// The report's name: the one the claim notes, the one a killed station reserved for it, or a new
// one, which the claim then notes.
ReportSlot SlotFor(ClaimedRequest& claim, const AnswerPlace& place) {
    const ReportNames names = place.reportNames(claim);
    if (claim.reportNumber() > 0) return ReportSlot::Reopen(place.outputDir, names, claim.reportNumber());
    std::optional<ReportSlot> slot;
    if (claim.recovered()) slot = ReportSlot::FindReserved(place.outputDir, names, claim.id());
    if (!slot) slot = ReportSlot::Reserve(place.outputDir, names, claim.id());
    try {
        RecordReportNumber(claim, slot->number());
    } catch (const AppError&) {
        slot->Abandon();
        throw;
    }
    return std::move(*slot);
}

DutyOutcome Failure(ClaimedRequest& claim, const QString& error, bool keepClaimed) {
    if (!keepClaimed) ReturnToInbox(claim);
    DutyOutcome outcome;
    outcome.result = DutyOutcome::Result::Failed;
    outcome.error = error;
    return outcome;
}

// Whether the claimed file is as it was when the stamp was taken (a file whose stamp cannot be
// taken counts as unchanged: nothing tells otherwise).
bool Unchanged(const ClaimedRequest& claim, const FileHandle::Stamp& before) {
    FileHandle::Stamp now;
    return claim.GetStamp(now) != 0 || now == before;
}

// Waits until the claimed file has kept its size and time for the settling time: its writer, who
// went on writing after it was claimed, has finished (or the wait has lasted kMostSettleWaitMs).
void WaitUntilSettled(const ClaimedRequest& claim) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto since = start;
    FileHandle::Stamp last;
    claim.GetStamp(last);
    while (Clock::now() - since < std::chrono::milliseconds(kRequestSettleMs) &&
           Clock::now() - start < std::chrono::milliseconds(kMostSettleWaitMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kRequestSettleMs / 5));
        FileHandle::Stamp stamp;
        claim.GetStamp(stamp);
        if (!(stamp == last)) {
            last = stamp;
            since = Clock::now();
        }
    }
}

QString KeptChangingText(const QString& request) {
    return QStringLiteral("Request file \"%1\" kept changing while it was answered; it waits in the input folder "
                          "until it stays unchanged.")
        .arg(request);
}

// A claim whose report is complete and whose move into the archive a killed station began: the
// move is finished, nothing is answered again.
DutyOutcome FinishArchiving(ClaimedRequest& claim, const AnswerPlace& place, const QDateTime& now) {
    DutyOutcome outcome;
    outcome.reportBase = PathInFolder(place.outputDir, place.reportNames(claim)(claim.reportNumber()));
    try {
        RemoveAnswered(claim, place, now);
    } catch (const AppError& e) {
        outcome.leftInInbox = true;
        outcome.leftReason = e.text();
    }
    return outcome;
}

}  // namespace

DutyOutcome AnswerClaim(ClaimedRequest& claim, const AnswerPlace& place, const DutyCalculation& calculate,
                        const QDateTime& now) {
    if (claim.archiving()) return FinishArchiving(claim, place, now);
    std::optional<ReportSlot> slot;  // the report written for this claim
    // A request that changed after it was read (its writer went on writing) is answered again from
    // what it holds once it has settled; one that keeps changing waits in the inbox.
    const auto answeredFromAPart = [&](int round) {
        if (round < kMostAnswers) {
            WaitUntilSettled(claim);
            return std::optional<DutyOutcome>();
        }
        if (slot) slot->Withdraw();
        return std::optional<DutyOutcome>(Failure(claim, KeptChangingText(claim.requestPath()), false));
    };
    for (int round = 1;; ++round) {
        FileHandle::Stamp read;
        claim.GetStamp(read);
        DutyAnswer answer;
        try {
            answer = calculate(claim.requestPath(), ReadRequestBytes(claim.path(), claim.requestPath()));
        } catch (const AppError& e) {
            answer = DutyAnswer{false, e.text(), {}, {}};
        } catch (const std::exception& e) {
            answer = DutyAnswer{false, QString::fromLocal8Bit(e.what()), {}, {}};
        }
        if (!answer.ok) {
            // A report written from an earlier part of the request answers nothing it now holds.
            if (slot) slot->Withdraw();
            return Failure(claim, answer.error, false);
        }
        if (!Unchanged(claim, read)) {
            if (auto failed = answeredFromAPart(round)) return *failed;
            continue;
        }

        try {
            if (const int error = MakeFolders(place.outputDir))
                throw EInOutError(
                    QStringLiteral("Cannot create folder \"%1\": %2").arg(place.outputDir, SystemErrorText(error)));
            slot.reset();
            slot.emplace(SlotFor(claim, place));
            slot->Write(answer.text, answer.picture);
        } catch (const AppError& e) {
            if (!slot) return Failure(claim, e.text(), claim.reportNumber() > 0);
            slot->Abandon();
            // A complete report of an earlier answer keeps the claim, so that it is answered again
            // under that name and not under a second one.
            return Failure(claim, e.text(), slot->complete());
        }
        if (Unchanged(claim, read)) break;
        if (auto failed = answeredFromAPart(round)) return *failed;
    }

    DutyOutcome outcome;
    outcome.reportBase = slot->base();
    try {
        RemoveAnswered(claim, place, now);
    } catch (const AppError& e) {
        outcome.leftInInbox = true;
        outcome.leftReason = e.text();
    }
    return outcome;
}

void RemoveAnswered(ClaimedRequest& claim, const AnswerPlace& place, const QDateTime& now) {
    if (place.deleteAfter)
        DeleteClaim(claim);
    else
        ArchiveClaim(claim, place.archiveDir, now);
    claim.Release();
}

}  // namespace rz
