#include "reports/RequestWatch.h"

#include <QFileInfo>

#include "platform/FileOperations.h"
#include "reports/DutySettings.h"

namespace rz {

RequestWatch::Verdict RequestWatch::Look(const QString& path, std::uint64_t nowMs) {
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile()) {
        seen_ = false;
        return file.isSymLink() || file.exists() ? Verdict::NotAFile : Verdict::Absent;
    }
    const qint64 size = file.size();
    const QDateTime modified = file.lastModified();
    if (!seen_ || path != path_ || size != size_ || modified != modified_) {
        seen_ = true;
        path_ = path;
        size_ = size;
        modified_ = modified;
        seenAtMs_ = nowMs;
        return Verdict::Settling;
    }
    if (nowMs < seenAtMs_) seenAtMs_ = nowMs;  // a clock that went back starts the wait anew
    if (nowMs - seenAtMs_ < static_cast<std::uint64_t>(kRequestSettleMs)) return Verdict::Settling;
    // A writer that still holds it open may go on writing after a pause.
    if (OpenForWriting(path)) {
        seenAtMs_ = nowMs;
        return Verdict::Settling;
    }
    // A file taken is seen afresh next time: a new request under the same name settles again.
    seen_ = false;
    return Verdict::Ready;
}

}  // namespace rz
