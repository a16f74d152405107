/*
 * Reserves, recovers and writes the files of one report in a folder that several stations share.
 * Reserve tries numbers from 1 upward and takes a name by creating and locking "<base>.txt.part".
 * FindReserved looks through existing reservations for one whose lock is free and that holds this
 * owner's mark. Reopen takes a number that a claim already noted. Each slot keeps its locked
 * reservation from the factory call until Write, Abandon or Withdraw closes it.
 */
#include "reports/ReportSlot.h"

#include <errno.h>
#include <fcntl.h>

#include <QFileInfo>

#include "platform/Errors.h"
#include "reports/DutySettings.h"

namespace rz {
namespace {

// A station looking for its reservation stops this many numbers past the last name in use: a
// reservation given up after a failure leaves a gap.
constexpr int kSearchPastLastUsed = 16;
// Reserve tries at most this many numbers before it raises EInOutError.
constexpr int kMostNumbers = 1000000;

EInOutError FileError(const QString& what, const QString& path, int error) {
    return EInOutError(QStringLiteral("%1 \"%2\": %3").arg(what, path, SystemErrorText(error)));
}

// FindReserved compares a reservation's whole content with this, so the mark is the owner id
// followed by exactly one newline.
QByteArray OwnerMark(const QString& owner) { return owner.toUtf8() + '\n'; }

}  // namespace

ReportSlot::ReportSlot(QString base, int number, FileHandle reservation)
    : base_(std::move(base)), number_(number), reservation_(std::move(reservation)) {}

ReportSlot ReportSlot::Reserve(const QString& folder, const ReportNames& names, const QString& owner) {
    for (int number = 1; number <= kMostNumbers; ++number) {
        const QString base = PathInFolder(folder, names(number));
        const QString part = base + QStringLiteral(".txt.part");
        FileHandle reservation;
        // O_EXCL makes creating the file the same act as taking the name. EEXIST moves on to the
        // next number; any other error ends the search.
        if (const int error = reservation.Open(part, O_RDWR | O_CREAT | O_EXCL)) {
            if (error == EEXIST) continue;
            throw FileError(QStringLiteral("Cannot create file"), part, error);
        }
        // A station recovering a killed one's reservation took this empty one at once: it is its.
        if (!reservation.TryLock()) continue;
        // A report already under this name means the name is taken, so the fresh reservation is
        // removed again and the next number is tried.
        if (PathExists(base + QStringLiteral(".txt")) || PathExists(base + QStringLiteral(".bmp"))) {
            RemoveFile(part);
            continue;
        }
        // With the mark written, a later station can recognise this reservation through
        // FindReserved if this one is killed.
        if (const int error = reservation.Rewrite(OwnerMark(owner))) {
            RemoveFile(part);
            throw FileError(QStringLiteral("Cannot write file"), part, error);
        }
        return ReportSlot(base, number, std::move(reservation));
    }
    throw EInOutError(QStringLiteral("No free report name in \"%1\".").arg(folder));
}

std::optional<ReportSlot> ReportSlot::FindReserved(const QString& folder, const ReportNames& names,
                                                   const QString& owner) {
    // lastUsed moves up to every number that shows a report or a reservation. With names in use up
    // to 5, the scan stops at 21.
    for (int number = 1, lastUsed = 0; number <= lastUsed + kSearchPastLastUsed; ++number) {
        const QString base = PathInFolder(folder, names(number));
        const QString part = base + QStringLiteral(".txt.part");
        const bool hasReport = PathExists(base + QStringLiteral(".txt")) || PathExists(base + QStringLiteral(".bmp"));
        if (hasReport || PathExists(part)) lastUsed = number;
        FileHandle reservation;
        // Skips reservations that are missing, still locked by a live station, or whose name now
        // points to another file.
        if (reservation.Open(part, O_RDWR) != 0 || !reservation.TryLock() || !reservation.IsAt(part)) continue;
        // Beside a complete report a free reservation is nobody's: a station was killed after it
        // created it and before it saw the name was taken.
        if (QFileInfo(base + QStringLiteral(".txt")).isFile()) {
            RemoveFile(part);
            continue;
        }
        // A reservation that cannot be read is left for a later look.
        QByteArray mark;
        if (reservation.ReadAll(mark) != 0) continue;
        // An empty reservation's station was killed before it wrote its owner: nobody's, so ours.
        if (mark == OwnerMark(owner) || (mark.isEmpty() && !hasReport && reservation.Rewrite(OwnerMark(owner)) == 0))
            return ReportSlot(base, number, std::move(reservation));
    }
    return std::nullopt;
}

ReportSlot ReportSlot::Reopen(const QString& folder, const ReportNames& names, int number) {
    const QString base = PathInFolder(folder, names(number));
    const QString part = base + QStringLiteral(".txt.part");
    FileHandle reservation;
    // Without O_EXCL, a reservation that has gone is created again, and one that exists is taken
    // over as it is.
    if (const int error = reservation.Open(part, O_RDWR | O_CREAT))
        throw FileError(QStringLiteral("Cannot create file"), part, error);
    if (!reservation.TryLock()) throw EInOutError(QStringLiteral("File \"%1\" is in use.").arg(part));
    return ReportSlot(base, number, std::move(reservation));
}

bool ReportSlot::complete() const { return QFileInfo(File(".txt")).isFile(); }

void ReportSlot::Write(const QByteArray& text, const QByteArray& picture) {
    // The picture goes first, so it is in place before "<base>.txt" appears.
    if (!picture.isEmpty()) {
        const QString part = File(".bmp.part");
        FileHandle file;
        int error = file.Open(part, O_WRONLY | O_CREAT | O_TRUNC);
        if (!error) error = file.Rewrite(picture);
        if (!error) error = file.Sync();
        // Close always runs, but its error counts only when no earlier step failed.
        if (const int closing = file.Close(); !error) error = closing;
        if (error) throw FileError(QStringLiteral("Cannot write file"), part, error);
        if ((error = RenameFile(part, File(".bmp"))))
            throw FileError(QStringLiteral("Cannot rename file"), part, error);
    }
    const QString part = File(".txt.part");
    // The text replaces the owner mark inside the locked reservation, which then becomes
    // "<base>.txt" through the rename.
    int error = reservation_.Rewrite(text);
    if (!error) error = reservation_.Sync();
    if (error) throw FileError(QStringLiteral("Cannot write file"), part, error);
    if ((error = RenameFile(part, File(".txt")))) throw FileError(QStringLiteral("Cannot rename file"), part, error);
    // The lock is given up only once the rename is done.
    reservation_.Close();
    // Both names on the disk before the report is called written.
    if ((error = SyncFolder(FolderOf(base_)))) throw FileError(QStringLiteral("Cannot write file"), File(".txt"), error);
}

void ReportSlot::Abandon() {
    RemoveFile(File(".bmp.part"));
    if (!complete()) RemoveFile(File(".bmp"));
    // IsAt makes sure a "<base>.txt.part" that is not this handle's file, such as another
    // station's new reservation, is not removed.
    if (reservation_.IsAt(File(".txt.part"))) RemoveFile(File(".txt.part"));
    reservation_.Close();
}

void ReportSlot::Withdraw() {
    RemoveFile(File(".txt"));
    RemoveFile(File(".bmp"));
    // With the text gone, Abandon also clears the temporary files and closes the reservation.
    Abandon();
    SyncFolder(FolderOf(base_));
}

}  // namespace rz
