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

// An archive on another file system: the request is copied beside its place under a temporary
// name, renamed into place (never over an archived request) and only then removed from the inbox.
// 0 or errno.
int MoveAcross(const QString& claimed, const QString& target) {
    const QString temporary = PathInFolder(QFileInfo(target).path(),
                                           QLatin1Char('.') + QFileInfo(claimed).fileName() + QStringLiteral(".part"));
    QByteArray bytes;
    FileHandle source, copy;
    int error = source.Open(claimed, O_RDONLY);
    if (!error) error = source.ReadAll(bytes);
    if (!error) error = copy.Open(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!error) error = copy.Rewrite(bytes);
    if (!error) error = copy.Close();
    if (!error) error = RenameFileNoReplace(temporary, target);
    if (error) {
        RemoveFile(temporary);
        return error;
    }
    if ((error = RemoveFile(claimed))) RemoveFile(target);
    return error;
}

}  // namespace

std::optional<ClaimName> ParseClaimName(const QString& fileName) {
    static const QRegularExpression tag(QStringLiteral("^(\\d{8}_\\d{6})-([0-9a-f]{16})(?:-([1-9]\\d{0,8}))?$"));
    if (!fileName.endsWith(kClaimSuffix)) return std::nullopt;
    const QString rest = fileName.chopped(kClaimSuffix.size());
    const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return std::nullopt;
    const QRegularExpressionMatch match = tag.match(QStringView(rest).mid(dot + 1));
    if (!match.hasMatch()) return std::nullopt;
    return ClaimName{rest.left(dot), match.captured(1), match.captured(2),
                     match.captured(3).isEmpty() ? 0 : match.captured(3).toInt()};
}

QString ClaimFileName(const ClaimName& name) {
    QString fileName = name.requestName + QLatin1Char('.') + name.stamp + QLatin1Char('-') + name.id;
    if (name.reportNumber > 0) fileName += QLatin1Char('-') + QString::number(name.reportNumber);
    return fileName + kClaimSuffix;
}

std::optional<ClaimedRequest> ClaimRequest(const QString& path, const QDateTime& now) {
    const QFileInfo request(path);
    ClaimedRequest claim;
    claim.requestPath_ = path;
    claim.stamp_ = DutyTimeStamp(now);
    claim.id_ = NewId();
    claim.path_ = PathInFolder(request.path(), ClaimFileName({request.fileName(), claim.stamp_, claim.id_, 0}));
    if (const int error = RenameFileNoReplace(path, claim.path_)) {
        if (error == ENOENT) return std::nullopt;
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
        PathInFolder(request.path(), ClaimFileName({request.fileName(), claim.stamp_, claim.id_, number}));
    if (const int error = RenameFileNoReplace(claim.path_, numbered))
        throw FileError(QStringLiteral("Cannot rename claimed request file"), claim.path_, error);
    claim.path_ = numbered;
    claim.reportNumber_ = number;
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
    for (int number = 1;; ++number) {
        const QString target = DutyArchivePath(archiveDir, requestName, now, number);
        int error = RenameFileNoReplace(claim.path(), target);
        if (error == EXDEV) error = MoveAcross(claim.path(), target);
        if (error == 0) return target;
        if (error != EEXIST)
            throw EInOutError(QStringLiteral("Cannot move request file \"%1\" to \"%2\": %3")
                                  .arg(claim.path(), target, SystemErrorText(error)));
    }
}

void DeleteClaim(ClaimedRequest& claim) {
    if (const int error = RemoveFile(claim.path()))
        throw FileError(QStringLiteral("Cannot delete request file"), claim.path(), error);
}

}  // namespace rz
