#include "reports/RequestAnswering.h"

#include <errno.h>

#include <exception>
#include <optional>

#include "platform/Errors.h"
#include "platform/RequestFile.h"

namespace rz {
namespace {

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

}  // namespace

DutyOutcome AnswerClaim(ClaimedRequest& claim, const AnswerPlace& place, const DutyCalculation& calculate,
                        const QDateTime& now) {
    DutyAnswer answer;
    try {
        answer = calculate(claim.requestPath(), ReadRequestBytes(claim.path(), claim.requestPath()));
    } catch (const AppError& e) {
        return Failure(claim, e.text(), false);
    } catch (const std::exception& e) {
        return Failure(claim, QString::fromLocal8Bit(e.what()), false);
    }
    if (!answer.ok) return Failure(claim, answer.error, false);

    std::optional<ReportSlot> slot;
    try {
        if (const int error = MakeFolders(place.outputDir))
            throw EInOutError(
                QStringLiteral("Cannot create folder \"%1\": %2").arg(place.outputDir, SystemErrorText(error)));
        slot.emplace(SlotFor(claim, place));
        slot->Write(answer.text, answer.picture);
    } catch (const AppError& e) {
        if (!slot) return Failure(claim, e.text(), claim.reportNumber() > 0);
        slot->Abandon();
        // A complete report of an earlier answer keeps the claim, so that it is answered again
        // under that name and not under a second one.
        return Failure(claim, e.text(), slot->complete());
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
