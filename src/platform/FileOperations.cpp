/*
 * Thin wrappers over POSIX calls that return errno instead of raising. Calls that change or flush
 * a file first ask the test hook, so a test can make any of them fail with a chosen errno.
 * FileHandle owns one descriptor: a move takes it and leaves -1 behind, and destruction closes it.
 * Paths are converted to bytes with QFile::encodeName at each call.
 */
#include "platform/FileOperations.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace rz {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// errno is read only on failure, right after the call, before anything else can change it.
int ErrnoOf(int result) { return result == 0 ? 0 : errno; }

std::function<int(const FileOperationCall&)>& Hook() {
    static std::function<int(const FileOperationCall&)> hook;
    return hook;
}

// The test hook's verdict on an operation: 0 (go on) or the errno it fails with.
int Asked(const char* operation, const QString& path, const QString& target = QString()) {
    // A nonzero answer stops the operation before any system call, so the file stays untouched.
    const auto& hook = Hook();
    return hook ? hook(FileOperationCall{operation, path, target}) : 0;
}

}  // namespace

void SetFileOperationHook(std::function<int(const FileOperationCall&)> hook) { Hook() = std::move(hook); }

QString SystemErrorText(int error) {
    char buffer[256];
    // GNU strerror_r returns the text, which may or may not be in the buffer.
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

int RenameFile(const QString& from, const QString& to) {
    if (const int refused = Asked("rename", from, to)) return refused;
    return ErrnoOf(::rename(Native(from), Native(to)));
}

int RenameFileNoReplace(const QString& from, const QString& to) {
    if (const int refused = Asked("rename", from, to)) return refused;
    // renameat2 with RENAME_NOREPLACE checks the name and renames in one step, so no other process
    // can take the name in between.
    if (::renameat2(AT_FDCWD, Native(from), AT_FDCWD, Native(to), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link fails when the name is taken, as the flag does.
    if (::link(Native(from), Native(to)) != 0) return errno;
    ::unlink(Native(from));
    return 0;
}

int RemoveFile(const QString& path) {
    if (const int refused = Asked("unlink", path)) return refused;
    return ErrnoOf(::unlink(Native(path)));
}

int SyncFolder(const QString& folder) {
    if (const int refused = Asked("fsync", folder)) return refused;
    // An empty folder name means the current folder. O_DIRECTORY makes a path to a file fail with
    // ENOTDIR instead of syncing that file.
    const int fd = ::open(Native(folder.isEmpty() ? QStringLiteral(".") : folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ErrnoOf(::fsync(fd));
    // A file system that cannot sync a folder (some network ones) keeps its entries its own way.
    if (error == EINVAL || error == EROFS) error = 0;
    // A close error is reported only when fsync succeeded, so the first failure is the one
    // returned.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

int MakeFolders(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    // Each prefix is created in turn. The search starts at index 1 so that the leading slash of an
    // absolute path does not produce an empty name: "/x/y" tries "/x", then "/x/y".
    for (qsizetype slash = clean.indexOf(QLatin1Char('/'), 1);; slash = clean.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString part = slash < 0 ? clean : clean.left(slash);
        if (::mkdir(Native(part), 0777) != 0 && errno != EEXIST) return errno;
        if (slash < 0) break;
    }
    // EEXIST was passed over whatever already existed, so stat confirms that the whole path is a
    // folder.
    struct stat info {};
    if (::stat(Native(clean), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool PathExists(const QString& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling link counts as existing.
    return ::lstat(Native(path), &info) == 0;
}

bool OpenForWriting(const QString& path) {
    // A read lease is granted only while no open file of the file is open for writing.
    const int fd = ::open(Native(path), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Only EAGAIN means open for writing. Any other failure, such as another owner or no lease
    // support, gives false, and a granted lease is released at once.
    const bool writing = ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0 && errno == EAGAIN;
    if (!writing) ::fcntl(fd, F_SETLEASE, F_UNLCK);
    ::close(fd);
    return writing;
}

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

// Closes its own descriptor before taking the other's; a move into itself does nothing.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

FileHandle::~FileHandle() { Close(); }

int FileHandle::Open(const QString& path, int flags) {
    // Any descriptor open before is closed first. A refused create leaves the handle closed and
    // path_ unchanged.
    Close();
    if (flags & O_CREAT)
        if (const int refused = Asked("create", path)) return refused;
    path_ = path;
    // The 0666 mode is narrowed by the process umask when the file is created.
    fd_ = ::open(Native(path), flags | O_CLOEXEC, 0666);
    return fd_ >= 0 ? 0 : errno;
}

// LOCK_NB makes the call return at once; a closed handle also gives false.
bool FileHandle::TryLock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

bool FileHandle::IsAt(const QString& path) const {
    struct stat open {
    }, named{};
    // Compares device and inode. Because lstat is used, a link at the path does not match the file
    // it points to.
    if (fd_ < 0 || ::fstat(fd_, &open) != 0 || ::lstat(Native(path), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

int FileHandle::ReadAll(QByteArray& bytes) {
    bytes.clear();
    char buffer[65536];
    // pread from offset 0 reads the whole file whatever the descriptor's offset is, and leaves
    // that offset where it was. A call cut short by a signal is retried.
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        bytes.append(buffer, got);
        offset += got;
    }
}

int FileHandle::Rewrite(const QByteArray& bytes) {
    if (const int refused = Asked("write", path_)) return refused;
    // Truncating first and then writing at explicit offsets from 0 leaves only the new bytes,
    // whatever the descriptor's offset. A failure after the truncate leaves the file shorter than
    // before.
    if (::ftruncate(fd_, 0) != 0) return errno;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::pwrite(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return errno;
        // A write that reports zero bytes would loop forever, so it is reported as a full disk.
        if (wrote == 0) return ENOSPC;
        done += wrote;
    }
    return 0;
}

int FileHandle::Write(const QByteArray& bytes) {
    if (const int refused = Asked("write", path_)) return refused;
    for (qsizetype done = 0; done < bytes.size();) {
        // Writes at the descriptor's current offset, so successive calls append one after another.
        const ssize_t wrote = ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return errno;
        if (wrote == 0) return ENOSPC;
        done += wrote;
    }
    return 0;
}

int FileHandle::Sync() {
    if (const int refused = Asked("fsync", path_)) return refused;
    return fd_ < 0 ? EBADF : ErrnoOf(::fsync(fd_));
}

int FileHandle::GetStamp(Stamp& stamp) const {
    struct stat info {};
    if (fd_ < 0) return EBADF;
    if (::fstat(fd_, &info) != 0) return errno;
    stamp.size = info.st_size;
    // The time is in nanoseconds, so on a file system that keeps them, two changes within one
    // second still give different stamps.
    stamp.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return 0;
}

int FileHandle::Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    // fd_ is cleared even when close fails, so the descriptor is never closed twice.
    fd_ = -1;
    return ErrnoOf(result);
}

}  // namespace rz
