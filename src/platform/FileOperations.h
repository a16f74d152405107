#pragma once
// File operations for files that several processes and threads share (duty mode's inbox, report
// and archive folders): each says why it failed with the operating system's own reason, a rename
// is one rename (never a copy behind the caller's back), and a lock ends with its process, also
// when the process is killed.
#include <QByteArray>
#include <QString>
#include <functional>

namespace rz {

// The operating system's text for an errno value ("No space left on device").
QString SystemErrorText(int error);

// Each returns 0, or the errno value of the failure.
int RenameFile(const QString& from, const QString& to);           // an existing `to` is replaced
int RenameFileNoReplace(const QString& from, const QString& to);  // EEXIST when `to` exists
int RemoveFile(const QString& path);
int MakeFolders(const QString& folder);  // with missing parents; an existing folder is no failure
// Puts a folder's entries (a file renamed into it or out of it, created or removed) on the disk, so
// that a power loss after it keeps them.
int SyncFolder(const QString& folder);
// The folder of a path, for SyncFolder.
QString FolderOf(const QString& path);
// Whether anything is at the path: a file, a folder, a dangling link.
bool PathExists(const QString& path);
// Whether a regular file is open for writing, in this process or another: a writer may still be
// adding to it. False also when that cannot be told (a file of another owner, a file system without
// leases): the caller then has only the file's time to go by.
bool OpenForWriting(const QString& path);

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
    // Writes the bytes at the file's offset, all of them; 0 or errno (a short write is ENOSPC).
    int Write(const QByteArray& bytes);
    // Puts the content on the disk (fsync); 0 or errno.
    int Sync();
    // Size and modification time, to tell whether the file changed since; 0 or errno.
    struct Stamp {
        qint64 size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    int GetStamp(Stamp& stamp) const;
    // Closes; 0 or errno (a file system may report a failed write only here).
    int Close();

private:
    int fd_ = -1;
    QString path_;  // as opened
};

// For tests: a function asked before each operation above that changes a file or a folder, or puts
// one on the disk ("rename", "unlink", "write", "fsync", "create"), with the path (and a rename's
// target). A nonzero return is that operation's errno: the operation is not done. Set it only while
// no other thread uses these functions; an empty function removes it.
struct FileOperationCall {
    const char* operation;
    QString path;
    QString target;
};
void SetFileOperationHook(std::function<int(const FileOperationCall&)> hook);

}  // namespace rz
