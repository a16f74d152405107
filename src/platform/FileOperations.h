#pragma once
// File operations for files that several processes and threads share (duty mode's inbox, report
// and archive folders): each says why it failed with the operating system's own reason, a rename
// is one rename (never a copy behind the caller's back), and a lock ends with its process, also
// when the process is killed.
#include <QByteArray>
#include <QString>

namespace rz {

// The operating system's text for an errno value ("No space left on device").
QString SystemErrorText(int error);

// Each returns 0, or the errno value of the failure.
int RenameFile(const QString& from, const QString& to);           // an existing `to` is replaced
int RenameFileNoReplace(const QString& from, const QString& to);  // EEXIST when `to` exists
int RemoveFile(const QString& path);
int MakeFolders(const QString& folder);  // with missing parents; an existing folder is no failure
// Whether anything is at the path: a file, a folder, a dangling link.
bool PathExists(const QString& path);

// An open file, closed with the object. Its lock (flock, exclusive) belongs to this open file
// alone: another open of the same file, in this process or another, cannot take it meanwhile.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    // open(2) with these flags (O_CLOEXEC added); 0 or errno.
    int Open(const QString& path, int flags);
    bool isOpen() const { return fd_ >= 0; }
    // Takes the lock without waiting; false when another open file holds it.
    bool TryLock();
    // Whether the path still names the file this handle has open.
    bool IsAt(const QString& path) const;
    // The whole file from its start; 0 or errno.
    int ReadAll(QByteArray& bytes);
    // Replaces the content with these bytes; 0 or errno (a short write is ENOSPC).
    int Rewrite(const QByteArray& bytes);
    // Closes; 0 or errno (a file system may report a failed write only here).
    int Close();

private:
    int fd_ = -1;
};

}  // namespace rz
