/*
 * Wraps a calculation so that a request already answered with the same path and bytes gets its
 * kept answer back. Only ok answers are kept, at most one per path. When 64 are held, the oldest
 * goes first.
 */
#include "reports/AnswerMemo.h"

#include <algorithm>

namespace rz {

DutyCalculation AnswerMemo::Through(DutyCalculation calculate) {
    return [this, calculate = std::move(calculate)](const QString& requestPath, const QByteArray& request) {
        {
            std::lock_guard lock(mutex_);
            for (const Kept& kept : kept_)
                if (kept.requestPath == requestPath && kept.request == request) return kept.answer;
        }
        // The lock is released while calculating, so a slow calculation does not hold back other
        // threads using the memo.
        DutyAnswer answer = calculate(requestPath, request);
        if (answer.ok) {
            std::lock_guard lock(mutex_);
            // A changed request for the same path replaces its older answer rather than adding a
            // second one.
            std::erase_if(kept_, [&](const Kept& kept) { return kept.requestPath == requestPath; });
            if (kept_.size() >= kMostKept) kept_.pop_front();
            kept_.push_back(Kept{requestPath, request, answer});
        }
        return answer;
    };
}

void AnswerMemo::Forget(const QString& requestPath) {
    std::lock_guard lock(mutex_);
    std::erase_if(kept_, [&](const Kept& kept) { return kept.requestPath == requestPath; });
}

}  // namespace rz
