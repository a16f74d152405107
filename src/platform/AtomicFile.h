#pragma once
// Saving a file the user keeps: the content goes to a temporary file beside it, which replaces
// the old file only when every byte was written and is on the disk. A failed save leaves the old
// file whole. The temporary file, ".<name>.<six letters or digits>.part", is locked while its save
// runs: one whose lock is free was left by a save that was killed, and the next save of that name
// in that folder removes it.
#include <QByteArray>
#include <QString>

#include "platform/FileOperations.h"

namespace rz {

// One save, written piece by piece (a table of many rows), or by a writer that opens the
// temporary file by its name.
class AtomicSave {
public:
    // Creates the temporary file beside fileName (beside the file a symbolic link names), with
    // the old file's permissions, and removes what killed saves of that name left. Raises
    // EInOutError.
    explicit AtomicSave(const QString& fileName);
    // A save not committed leaves no file behind.
    ~AtomicSave();
    AtomicSave(const AtomicSave&) = delete;
    AtomicSave& operator=(const AtomicSave&) = delete;

    const QString& temporaryPath() const { return temporary_; }
    // Appends the bytes. Raises EInOutError with the system's reason.
    void Write(const QByteArray& bytes);
    // Puts the file in place: on the disk, renamed over the old one, the folder on the disk.
    // Raises EInOutError (the old file then stays as it was).
    void Commit();

private:
    QString shown_;   // the name asked for, in messages
    QString target_;  // the file replaced: the name asked for, or the file its link names
    QString temporary_;
    FileHandle file_;
    bool committed_ = false;
};

// The whole content in one save. Raises EInOutError when the file cannot be created, written or
// renamed. A device or a pipe of that name is written in place.
void WriteFileAtomically(const QString& fileName, const QByteArray& content);

}  // namespace rz
