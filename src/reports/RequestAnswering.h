#pragma once
// Answering one claimed request: its bytes are read, the caller's calculation turns them into a
// report, the report is written under a name of its own, and the request is archived or deleted.
// Each step's failure is told with the system's reason, and whatever happens a request is answered
// once: a report is complete (.bmp, then .txt) or absent, and a request leaves the inbox only once
// its report is complete.
//
// Window-free and free of shared state: the calculation is the caller's (a main window, or a
// calculation library on a worker thread), and so are the names of the reports.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

#include "reports/ReportSlot.h"
#include "reports/RequestClaim.h"

namespace rz {

// What the calculation of a request gives: the report's text and picture, or the error that
// stopped it.
struct DutyAnswer {
    bool ok = false;
    QString error;
    QByteArray text;
    QByteArray picture;  // empty: no picture
};
// The calculation of the request found at requestPath, with its bytes.
using DutyCalculation = std::function<DutyAnswer(const QString& requestPath, const QByteArray& request)>;

// Where answers go.
struct AnswerPlace {
    QString outputDir;
    QString archiveDir;
    bool deleteAfter = false;  // delete the request instead of archiving it
    // The names of a claim's report.
    std::function<ReportNames(const ClaimedRequest&)> reportNames;
};

struct DutyOutcome {
    enum class Result {
        Done,      // report written
        Vanished,  // the request was gone before it could be claimed: nothing was done
        Failed,    // an error stopped the answer: no report; the request stays in the inbox
    };
    Result result = Result::Done;
    QString error;       // Failed: the error's message
    QString reportBase;  // Done: the report files without their extension
    // Done, but the request could not be moved or deleted: it stays claimed in the inbox.
    bool leftInInbox = false;
    QString leftReason;
};

// Answers the claim, never raising. Failed: no report was written (a complete report of an earlier
// answer of this claim stays) and the request is back under its own name, or, when that is taken
// meanwhile or the report of an earlier answer is complete, it stays claimed for a later look to
// recover. Done with leftInInbox: the claim stays held by the caller, for RemoveAnswered.
DutyOutcome AnswerClaim(ClaimedRequest& claim, const AnswerPlace& place, const DutyCalculation& calculate,
                        const QDateTime& now);
// Archives or deletes an answered claim as the place says. Raises EInOutError.
void RemoveAnswered(ClaimedRequest& claim, const AnswerPlace& place, const QDateTime& now);

}  // namespace rz
