#include "reports/RequestClaim.h"

#include <errno.h>
#include <fcntl.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

#include "platform/Errors.h"
#include "reports/DutyReport.h"
#include "reports/DutySettings.h"

namespace rz {
namespace {

const QString kClaimSuffix = QStringLiteral(".claimed");

QString NewId() { return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')); }

EInOutError FileError(const QString& what, const QString& path, int error) {
    return EInOutError(QStringLiteral("%1 \"%2\": %3").arg(what, path, SystemErrorText(error)));
}

// Opens and locks the claim at path; false when it is gone or another holds it (its lock, or the
// name now naming another file).
bool Lock(FileHandle& lock, const QString& path) {
    return lock.Open(path, O_RDONLY) == 0 && lock.TryLock() && lock.IsAt(path);
}

EInOutError MoveError(const QString& from, const QString& to, int error) {
    return EInOutError(
        QStringLiteral("Cannot move request file \"%1\" to \"%2\": %3").arg(from, to, SystemErrorText(error)));
}

// Renames a file and puts the folders of both names on the disk. 0 or errno.
int RenameDurably(const QString& from, const QString& to) {
    if (const int error = RenameFileNoReplace(from, to)) return error;
    const QString fromFolder = FolderOf(from), toFolder = FolderOf(to);
    if (const int error = SyncFolder(toFolder)) return error;
    return fromFolder == toFolder ? 0 : SyncFolder(fromFolder);
}

// The archived file of that name and number.
QString ArchivePath(const QString& archiveDir, const QString& requestName, const QString& stamp, int number) {
    return PathInFolder(archiveDir, NumberedName(stamp, number) + QLatin1Char('_') + requestName);
}

// Whether the file at path holds exactly these bytes.
bool Holds(const QString& path, const QByteArray& bytes) {
    FileHandle file;
    QByteArray held;
    return file.Open(path, O_RDONLY | O_NOFOLLOW) == 0 && file.ReadAll(held) == 0 && held == bytes;
}

// An archive on another file system: the request is copied beside its place under a temporary
// name, put on the disk, renamed into place (never over an archived request), and only then removed
// from the inbox. The claim names the target before this begins, so a station killed on the way
// finishes this move instead of making another. 0 or errno (EEXIST: the name is taken).
int CopyAcross(const QString& claimed, const QString& target) {
    QByteArray bytes;
    FileHandle source;
    int error = source.Open(claimed, O_RDONLY);
    if (!error) error = source.ReadAll(bytes);
    if (error) return error;
    // Finished before: the copy is in place, only the claim is left.
    if (Holds(target, bytes)) return 0;
    if (PathExists(target)) return EEXIST;
    const QString temporary = PathInFolder(QFileInfo(target).path(),
                                           QLatin1Char('.') + QFileInfo(claimed).fileName() + QStringLiteral(".part"));
    FileHandle copy;
    error = copy.Open(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!error) error = copy.Rewrite(bytes);
    if (!error) error = copy.Sync();
    if (const int closing = copy.Close(); !error) error = closing;
    if (!error) error = RenameDurably(temporary, target);
    if (error) RemoveFile(temporary);
    return error;
}

// Removes the claim from the inbox and puts the inbox on the disk. 0 or errno.
int RemoveDurably(const QString& claimed) {
    if (const int error = RemoveFile(claimed)) return error;
    return SyncFolder(FolderOf(claimed));
}

}  // namespace

std::optional<ClaimName> ParseClaimName(const QString& fileName) {
    static const QRegularExpression tag(QStringLiteral(
        "^(\\d{8}_\\d{6})-([0-9a-f]{16})(?:-([1-9]\\d{0,8}))?(?:-a(\\d{8}_\\d{6})(?:_([1-9]\\d{0,8}))?)?$"));
    if (!fileName.endsWith(kClaimSuffix)) return std::nullopt;
    const QString rest = fileName.chopped(kClaimSuffix.size());
    const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return std::nullopt;
    const QRegularExpressionMatch match = tag.match(QStringView(rest).mid(dot + 1));
    if (!match.hasMatch()) return std::nullopt;
    const auto number = [&match](int group) { return match.captured(group).isEmpty() ? 0 : match.captured(group).toInt(); };
    ClaimName name{rest.left(dot), match.captured(1), match.captured(2), number(3), match.captured(4), number(5)};
    if (!name.archiveStamp.isEmpty() && name.archiveNumber == 0) name.archiveNumber = 1;
    return name;
}

QString ClaimFileName(const ClaimName& name) {
    QString fileName = name.requestName + QLatin1Char('.') + name.stamp + QLatin1Char('-') + name.id;
    if (name.reportNumber > 0) fileName += QLatin1Char('-') + QString::number(name.reportNumber);
    if (!name.archiveStamp.isEmpty()) fileName += QStringLiteral("-a") + NumberedName(name.archiveStamp, name.archiveNumber);
    return fileName + kClaimSuffix;
}

std::optional<ClaimedRequest> ClaimRequest(const QString& path, const QDateTime& now) {
    const QFileInfo request(path);
    ClaimedRequest claim;
    claim.requestPath_ = path;
    claim.stamp_ = DutyTimeStamp(now);
    claim.id_ = NewId();
    claim.path_ = PathInFolder(request.path(), ClaimFileName({request.fileName(), claim.stamp_, claim.id_, 0, {}, 0}));
    if (const int error = RenameFileNoReplace(path, claim.path_)) {
        if (error == ENOENT) return std::nullopt;
        throw FileError(QStringLiteral("Cannot claim request file"), path, error);
    }
    // On the disk before anything is answered: a claim lost to a power cut would answer it twice.
    if (const int error = SyncFolder(request.path())) {
        ReturnToInbox(claim);
        throw FileError(QStringLiteral("Cannot claim request file"), path, error);
    }
    // A station recovering claims may have taken this one between the rename and the lock: it is
    // then that station's.
    if (!Lock(claim.lock_, claim.path_)) return std::nullopt;
    return claim;
}

std::vector<ClaimedRequest> RecoverClaims(const QString& inbox, const QString& requestName) {
    std::vector<ClaimedRequest> claims;
    const QStringList names =
        QDir(inbox).entryList({QLatin1Char('*') + kClaimSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& fileName : names) {
        const std::optional<ClaimName> name = ParseClaimName(fileName);
        if (!name || (!requestName.isEmpty() && name->requestName != requestName)) continue;
        ClaimedRequest claim;
        claim.path_ = PathInFolder(inbox, fileName);
        if (!Lock(claim.lock_, claim.path_)) continue;
        claim.requestPath_ = PathInFolder(inbox, name->requestName);
        claim.stamp_ = name->stamp;
        claim.id_ = name->id;
        claim.reportNumber_ = name->reportNumber;
        claim.archiveStamp_ = name->archiveStamp;
        claim.archiveNumber_ = name->archiveNumber;
        claim.recovered_ = true;
        claims.push_back(std::move(claim));
    }
    std::stable_sort(claims.begin(), claims.end(),
                     [](const ClaimedRequest& a, const ClaimedRequest& b) { return a.stamp() < b.stamp(); });
    return claims;
}

void RecordReportNumber(ClaimedRequest& claim, int number) {
    const QFileInfo request(claim.requestPath_);
    const QString numbered =
        PathInFolder(request.path(), ClaimFileName({request.fileName(), claim.stamp_, claim.id_, number, {}, 0}));
    if (const int error = RenameFileNoReplace(claim.path_, numbered))
        throw FileError(QStringLiteral("Cannot rename claimed request file"), claim.path_, error);
    claim.path_ = numbered;
    claim.reportNumber_ = number;
    if (const int error = SyncFolder(request.path()))
        throw FileError(QStringLiteral("Cannot rename claimed request file"), numbered, error);
}

bool ReturnToInbox(ClaimedRequest& claim) {
    if (RenameFileNoReplace(claim.path_, claim.requestPath_) != 0) return false;
    claim.path_ = claim.requestPath_;
    claim.Release();
    return true;
}

QString ArchiveClaim(ClaimedRequest& claim, const QString& archiveDir, const QDateTime& now) {
    const QString requestName = QFileInfo(claim.requestPath()).fileName();
    if (const int error = MakeFolders(archiveDir))
        throw FileError(QStringLiteral("Cannot create folder"), archiveDir, error);
    // A move across file systems that a killed station began: finished under the name it chose.
    if (claim.archiving()) {
        const QString target = ArchivePath(archiveDir, requestName, claim.archiveStamp_, claim.archiveNumber_);
        int error = CopyAcross(claim.path(), target);
        if (!error) error = RemoveDurably(claim.path());
        if (!error) return target;
        if (error != EEXIST) throw MoveError(claim.path(), target, error);
    }
    const QString stamp = DutyTimeStamp(now);
    for (int number = 1;; ++number) {
        const QString target = ArchivePath(archiveDir, requestName, stamp, number);
        int error = RenameDurably(claim.path(), target);
        if (error == EXDEV && !PathExists(target)) {
            // The claim names the copy before it is made.
            const QFileInfo request(claim.requestPath_);
            const QString named = PathInFolder(
                request.path(), ClaimFileName({request.fileName(), claim.stamp_, claim.id_, claim.reportNumber_, stamp, number}));
            error = RenameFileNoReplace(claim.path_, named);
            if (!error) {
                claim.path_ = named;
                claim.archiveStamp_ = stamp;
                claim.archiveNumber_ = number;
                error = SyncFolder(request.path());
            }
            if (!error) error = CopyAcross(claim.path(), target);
            if (!error) error = RemoveDurably(claim.path());
        }
        if (error == 0) return target;
        if (error != EEXIST && error != EXDEV) throw MoveError(claim.path(), target, error);
    }
}

void DeleteClaim(ClaimedRequest& claim) {
    if (const int error = RemoveDurably(claim.path()))
        throw FileError(QStringLiteral("Cannot delete request file"), claim.path(), error);
}

}  // namespace rz
