#pragma once
// Duty mode's inbox, as the duty timer of the program and the headless station look into it: one
// request name in the input folder, answered once each (claimed, reported, archived or deleted;
// see RequestClaim and RequestAnswering). A look first retries the answered requests that could not
// leave the inbox, then answers the claims that a killed station left, then takes the request at
// the watched name once it has settled.
//
// What goes wrong with the inbox itself (a request that cannot be claimed, archived or deleted, one
// too large, a folder or a link at the watched name, a file name that is a path) is told once, and
// again only when it changes (see ToldOnce); the look goes on at its normal pace, and an answered
// request is never answered again while it waits to leave. An error of a request's own answer is
// told at every answer, as the program's error message repeats; an unattended inbox tells it once
// until it changes, and does not calculate again a request whose answer waits only for the disk
// (see AnswerMemo).
//
// Window-free: the calculation is the caller's.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "reports/AnswerMemo.h"
#include "reports/DutySettings.h"
#include "reports/RequestAnswering.h"
#include "reports/RequestWatch.h"
#include "reports/ToldOnce.h"

namespace rz {

struct DutyEvent {
    enum class Kind {
        Started,   // a request is being answered
        Answered,  // text: the report's path without extension
        Failed,    // text: the error that stopped the answer (told at every answer)
        Trouble,   // text: what is wrong with the inbox (told once)
        Note,      // text: something that needs no action
    };
    Kind kind;
    QString request;  // the request's path
    QString text;
};

class DutyInbox {
public:
    using Tell = std::function<void(const DutyEvent&)>;
    enum class Attended { Yes, No };
    DutyInbox(DutyCalculation calculate, Tell tell, Attended attended = Attended::Yes);

    struct LookResult {
        bool settling = false;  // a request may still be being written: look again soon
        bool failed = false;    // something failed or stays in the inbox
    };
    // One look at the time nowMs (monotonic) and now (local).
    LookResult Look(const DutySettings& settings, std::uint64_t nowMs, const QDateTime& now);
    // Claims and answers the request at path at once, without waiting for it to settle.
    DutyOutcome Answer(const QString& path, const DutySettings& settings, const QDateTime& now);
    // The next look at a request starts its wait anew.
    void ForgetSeen() { watch_.Forget(); }

private:
    DutyOutcome Serve(ClaimedRequest& claim, const DutySettings& settings, const QDateTime& now);
    // Tells a trouble of a request unless it is what was told last about that subject (the
    // request's path, or its claim's for one that waits to leave).
    void TellTrouble(const QString& subject, const QString& request, const QString& text,
                     DutyEvent::Kind kind = DutyEvent::Kind::Trouble);
    void Told(const QString& request, DutyEvent::Kind kind, const QString& text) { tell_({kind, request, text}); }

    Attended attended_;
    AnswerMemo memo_;
    DutyCalculation calculate_;
    Tell tell_;
    RequestWatch watch_;
    std::vector<ClaimedRequest> unremoved_;  // answered, not yet out of the inbox
    ToldOnce troubles_;
};

// Where duty mode's answers go by its settings; reports are named BottleReport_<claim time>.
AnswerPlace DutyAnswerPlace(const DutySettings& settings);

}  // namespace rz
