/*
 * Drives one inbox pass over claimed requests and reports each step through the caller's Tell
 * callback. Look runs three stages in a fixed order: first it retries removal of answered requests
 * still held in unremoved_, then it serves claims RecoverClaims finds, then it handles the watched
 * file once RequestWatch calls it ready. Serve is the single path to AnswerClaim. It clears the
 * request's ToldOnce and AnswerMemo entries after a success, so a later failure of the same
 * request is news again. Whether the inbox is attended decides both memoising and whether failures
 * repeat.
 */
#include "reports/DutyInbox.h"

#include <QFileInfo>

#include "platform/Errors.h"
#include "platform/FileOperations.h"
#include "reports/DutyReport.h"
#include "platform/RequestFile.h"

namespace rz {

// Only afterAction 1 deletes answered requests; any other value leaves deleteAfter false.
AnswerPlace DutyAnswerPlace(const DutySettings& settings) {
    AnswerPlace place;
    place.outputDir = settings.outputDir;
    place.archiveDir = settings.archiveDir;
    place.deleteAfter = settings.afterAction == 1;
    place.reportNames = [](const ClaimedRequest& claim) { return DutyReportNames(claim.stamp()); };
    return place;
}

// memo_ is declared before calculate_, so it is built by the time Through wraps the calculation;
// only an unattended inbox memoises.
DutyInbox::DutyInbox(DutyCalculation calculate, Tell tell, Attended attended)
    : attended_(attended),
      calculate_(attended == Attended::No ? memo_.Through(std::move(calculate)) : std::move(calculate)),
      tell_(std::move(tell)) {}

void DutyInbox::TellTrouble(const QString& subject, const QString& request, const QString& text,
                            DutyEvent::Kind kind) {
    // Tells only when the text differs from the last one recorded for this subject.
    if (troubles_.IsNews(subject, text)) Told(request, kind, text);
}

DutyOutcome DutyInbox::Serve(ClaimedRequest& claim, const DutySettings& settings, const QDateTime& now) {
    // Started is told before the answer, so a listener sees which request a long calculation is
    // for.
    Told(claim.requestPath(), DutyEvent::Kind::Started, QString());
    DutyOutcome outcome = AnswerClaim(claim, DutyAnswerPlace(settings), calculate_, now);
    switch (outcome.result) {
        case DutyOutcome::Result::Failed:
            // Attended, a failure repeats at every answer; unattended, it is told once per request
            // path until its text changes.
            if (attended_ == Attended::Yes)
                Told(claim.requestPath(), DutyEvent::Kind::Failed, outcome.error);
            else
                TellTrouble(claim.requestPath(), claim.requestPath(), outcome.error, DutyEvent::Kind::Failed);
            break;
        case DutyOutcome::Result::Vanished:
            break;
        case DutyOutcome::Result::Done:
            // Forgetting both lets a later trouble or failure of the same path be told, and makes
            // the request be calculated afresh.
            troubles_.Forget(claim.requestPath());
            memo_.Forget(claim.requestPath());
            Told(claim.requestPath(), DutyEvent::Kind::Answered, outcome.reportBase);
            if (outcome.leftInInbox) {
                TellTrouble(
                    claim.path(), claim.requestPath(),
                    QStringLiteral("report written, but the request stays in the input folder: ") + outcome.leftReason);
                // The claim is kept so Look only retries its removal; the trouble is keyed by the
                // claim's path, which Look's retry forgets.
                unremoved_.push_back(std::move(claim));
            }
            break;
    }
    return outcome;
}

DutyOutcome DutyInbox::Answer(const QString& path, const DutySettings& settings, const QDateTime& now) {
    DutyOutcome outcome;
    std::optional<ClaimedRequest> claim;
    try {
        // Claimed at once, without the settling wait; a claim error is told as Failed every time,
        // not once.
        claim = ClaimRequest(path, now);
    } catch (const AppError& e) {
        outcome.result = DutyOutcome::Result::Failed;
        outcome.error = e.text();
        Told(path, DutyEvent::Kind::Failed, outcome.error);
        return outcome;
    }
    if (!claim) {
        // The file was gone before the claim; nothing is told.
        outcome.result = DutyOutcome::Result::Vanished;
        return outcome;
    }
    return Serve(*claim, settings, now);
}

DutyInbox::LookResult DutyInbox::Look(const DutySettings& settings, std::uint64_t nowMs, const QDateTime& now) {
    LookResult result;
    // The settings' file name, told about once until it is mended.
    const QString fileNameSubject = QStringLiteral("[Duty] FileName");
    const QString problem = DutyFileNameProblem(settings.fileName);
    // A bad file name stops the whole look, before retries and recovered claims.
    if (!problem.isEmpty()) {
        TellTrouble(fileNameSubject, settings.fileName, problem);
        result.failed = true;
        return result;
    }
    // Cleared once the name is fine, so a problem that comes back is told again.
    troubles_.Forget(fileNameSubject);

    // Answered requests that could not leave the inbox: only their leaving is tried again (one
    // taken away by hand meanwhile has left).
    for (auto claim = unremoved_.begin(); claim != unremoved_.end();) {
        try {
            const QString claimed = claim->path();
            // A claim already gone, for instance taken away by hand, counts as having left without
            // a removal attempt.
            if (PathExists(claimed)) RemoveAnswered(*claim, DutyAnswerPlace(settings), now);
            troubles_.Forget(claimed);
            claim = unremoved_.erase(claim);
        } catch (const AppError& e) {
            TellTrouble(claim->path(), claim->requestPath(),
                        QStringLiteral("report written, but the request stays in the input folder: ") + e.text());
            result.failed = true;
            // The claim stays listed and is retried at the next look.
            ++claim;
        }
    }

    for (ClaimedRequest& claim : RecoverClaims(settings.inputDir, settings.fileName)) {
        const DutyOutcome outcome = Serve(claim, settings, now);
        // Leaving the inbox late also counts as failed, so the caller is told that something
        // stays.
        result.failed = result.failed || outcome.result == DutyOutcome::Result::Failed || outcome.leftInInbox;
    }

    const QString path = PathInFolder(settings.inputDir, settings.fileName);
    switch (watch_.Look(path, nowMs)) {
        case RequestWatch::Verdict::Absent:
            troubles_.Forget(path);
            return result;
        case RequestWatch::Verdict::NotAFile:
            TellTrouble(path, path, QStringLiteral("\"%1\" is not a regular file; it is not read.").arg(path));
            result.failed = true;
            return result;
        case RequestWatch::Verdict::Settling:
            result.settling = true;
            return result;
        case RequestWatch::Verdict::Ready:
            break;
    }
    const qint64 size = QFileInfo(path).size();
    // Checked before claiming, so an oversized request stays where it is and is reported once per
    // size text.
    if (size > kMaxRequestBytes) {
        TellTrouble(path, path, RequestTooLargeText(path, size));
        result.failed = true;
        return result;
    }
    std::optional<ClaimedRequest> claim;
    try {
        claim = ClaimRequest(path, now);
    } catch (const AppError& e) {
        TellTrouble(path, path, e.text());
        result.failed = true;
        return result;
    }
    if (!claim) {
        Told(path, DutyEvent::Kind::Note, QStringLiteral("the request file vanished before it was read; nothing done"));
        return result;
    }
    const DutyOutcome outcome = Serve(*claim, settings, now);
    result.failed = result.failed || outcome.result == DutyOutcome::Result::Failed || outcome.leftInInbox;
    return result;
}

}  // namespace rz
