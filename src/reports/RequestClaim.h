#pragma once
// Claiming a request file, so that one station answers it, once. A claim renames the request
// within its inbox to "<name>.<yyyymmdd_hhnnss>-<id>.claimed" (<id>: 16 random hex digits), a
// name that no station looks for, so that a second station cannot take it and the next request may
// be dropped under the old name at once; the claiming station then holds a lock on it for as long
// as it works on it. Once the name of its report is settled, the number of that name joins the
// claim's ("…-<id>-2.claimed"). A station killed on the way leaves a claim whose lock is free:
// RecoverClaims gives it to the next station that looks, which answers it again under the same
// report name. An archive on another file system takes a copy, then the claim goes: before the
// copy, the name of the archived file joins the claim's ("…-<id>-2-a20250302_140309_2.claimed"),
// so that a station killed between the two finishes that move and never archives the request twice.
//
// Window-free and free of shared state: worker threads may each hold claims of one inbox.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "platform/FileOperations.h"

namespace rz {

class ClaimedRequest {
public:
    // Where the request was found, where it is now, and the time stamp of the claim.
    const QString& requestPath() const { return requestPath_; }
    const QString& path() const { return path_; }
    const QString& stamp() const { return stamp_; }
    const QString& id() const { return id_; }
    // The number of its report's name; 0 while none is settled.
    int reportNumber() const { return reportNumber_; }
    // Whether a station before this one claimed it.
    bool recovered() const { return recovered_; }
    // Whether its move into the archive began: its report is complete, only the move is left.
    bool archiving() const { return !archiveStamp_.isEmpty(); }
    // The size and time of the claimed file now; 0 or errno.
    int GetStamp(FileHandle::Stamp& stamp) const { return lock_.GetStamp(stamp); }
    // Gives the lock up early; a destroyed claim gives it up too.
    void Release() { lock_.Close(); }

private:
    friend std::optional<ClaimedRequest> ClaimRequest(const QString&, const QDateTime&);
    friend std::vector<ClaimedRequest> RecoverClaims(const QString&, const QString&);
    friend void RecordReportNumber(ClaimedRequest&, int);
    friend bool ReturnToInbox(ClaimedRequest&);
    friend QString ArchiveClaim(ClaimedRequest&, const QString&, const QDateTime&);

    QString requestPath_;
    QString path_;
    QString stamp_;
    QString id_;
    int reportNumber_ = 0;
    QString archiveStamp_;  // the archived file's name, when a move across file systems began
    int archiveNumber_ = 0;
    bool recovered_ = false;
    FileHandle lock_;
};

// The parts of a claim's file name; nothing when the name is not a claim's.
struct ClaimName {
    QString requestName;
    QString stamp;
    QString id;
    int reportNumber = 0;
    QString archiveStamp;  // empty while no move into the archive began
    int archiveNumber = 0;
};
std::optional<ClaimName> ParseClaimName(const QString& fileName);
QString ClaimFileName(const ClaimName& name);

// Claims the request at path, at the local time now. Nothing when it is no longer there (another
// station claimed it, or its writer took it back) or another station took the claim over at once.
// Raises EInOutError, with the system's reason, when it cannot be renamed.
std::optional<ClaimedRequest> ClaimRequest(const QString& path, const QDateTime& now);
// The claims in inbox whose station is gone (their lock is free), oldest first, each now held by
// the caller; only those of requests named requestName, unless it is empty.
std::vector<ClaimedRequest> RecoverClaims(const QString& inbox, const QString& requestName);
// Settles the number of the claim's report name in the claim's name. Raises EInOutError.
void RecordReportNumber(ClaimedRequest& claim, int number);
// Renames the claim back to the request's own name, so the request waits in the inbox as it was;
// false when that name is taken meanwhile or the rename fails (it then stays claimed, and is
// recovered at a later look).
bool ReturnToInbox(ClaimedRequest& claim);
// Moves the claimed request into archiveDir (created with missing parents) as
// "<yyyymmdd_hhnnss>_<name>", or "<yyyymmdd_hhnnss>_<n>_<name>" (n = 2, 3, …) when that is taken:
// an archived request is never replaced. A move that a killed station began is finished under the
// name it chose. The archived file and both folders are on the disk when it returns. Returns the
// archived path. Raises EInOutError.
QString ArchiveClaim(ClaimedRequest& claim, const QString& archiveDir, const QDateTime& now);
// Deletes the claimed request. Raises EInOutError.
void DeleteClaim(ClaimedRequest& claim);

}  // namespace rz
