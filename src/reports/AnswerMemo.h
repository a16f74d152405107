#pragma once
// The answers of requests that wait for the disk: a request whose report could not be written (a
// full disk, a folder that cannot be written) is tried again at every look, and its answer, worked
// out once, is kept here until the report is written. A request whose bytes changed is calculated
// anew. A few answers are kept at most (each holds a picture); the oldest goes first.
//
// Window-free; its own lock lets worker threads share it.
#include <QByteArray>
#include <QString>
#include <deque>
#include <mutex>

#include "reports/RequestAnswering.h"

namespace rz {

class AnswerMemo {
public:
    static constexpr std::size_t kMostKept = 64;

    // The calculation, through the memo: a kept answer of the same request and bytes, or the
    // calculation's answer (kept when it is one).
    DutyCalculation Through(DutyCalculation calculate);
    // The request's answer was written (or its request is gone): it is kept no longer.
    void Forget(const QString& requestPath);

private:
    struct Kept {
        QString requestPath;
        QByteArray request;
        DutyAnswer answer;
    };
    std::mutex mutex_;
    std::deque<Kept> kept_;
};

}  // namespace rz
