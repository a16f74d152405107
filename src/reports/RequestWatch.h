#pragma once
// Whether a request file in the inbox is complete. Another program may still be writing it; a
// request is taken only when its size and modification time have stayed the same from one look
// to a look at least kRequestSettleMs later, and no program holds it open for writing (where that
// can be told: see OpenForWriting). A request is a regular file in the inbox: a link is
// not followed, so nothing outside the inbox is ever read, archived or deleted as a request.
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace rz {

class RequestWatch {
public:
    enum class Verdict {
        Absent,    // nothing at the path
        NotAFile,  // something that is no regular file: a folder, a pipe, a link (also to a file)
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
