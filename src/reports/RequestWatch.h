#pragma once
// Whether a request file in the inbox is complete. Another program may still be writing it; a
// request is taken only when its size and modification time have stayed the same from one look
// to a look at least kRequestSettleMs later.
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace rz {

class RequestWatch {
public:
    enum class Verdict {
        Absent,    // no file at the path
        Settling,  // new or changed since the last look, or looked at too recently: look again soon
        Ready,     // unchanged for long enough: take it
    };

    // Looks at path at the time nowMs (a monotonic count of milliseconds).
    Verdict Look(const QString& path, std::uint64_t nowMs);
    // Forgets what was seen: the next look at any file starts settling anew.
    void Forget() { seen_ = false; }

private:
    bool seen_ = false;
    QString path_;
    qint64 size_ = 0;
    QDateTime modified_;
    std::uint64_t seenAtMs_ = 0;
};

}  // namespace rz
