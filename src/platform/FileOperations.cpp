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

int ErrnoOf(int result) { return result == 0 ? 0 : errno; }

}  // namespace

QString SystemErrorText(int error) {
    char buffer[256];
    // GNU strerror_r returns the text, which may or may not be in the buffer.
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

int RenameFile(const QString& from, const QString& to) { return ErrnoOf(::rename(Native(from), Native(to))); }

int RenameFileNoReplace(const QString& from, const QString& to) {
    if (::renameat2(AT_FDCWD, Native(from), AT_FDCWD, Native(to), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link fails when the name is taken, as the flag does.
    if (::link(Native(from), Native(to)) != 0) return errno;
    ::unlink(Native(from));
    return 0;
}

int RemoveFile(const QString& path) { return ErrnoOf(::unlink(Native(path))); }

int MakeFolders(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    for (qsizetype slash = clean.indexOf(QLatin1Char('/'), 1);; slash = clean.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString part = slash < 0 ? clean : clean.left(slash);
        if (::mkdir(Native(part), 0777) != 0 && errno != EEXIST) return errno;
        if (slash < 0) break;
    }
    struct stat info {};
    if (::stat(Native(clean), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool PathExists(const QString& path) {
    struct stat info {};
    return ::lstat(Native(path), &info) == 0;
}

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileHandle::~FileHandle() { Close(); }

int FileHandle::Open(const QString& path, int flags) {
    Close();
    fd_ = ::open(Native(path), flags | O_CLOEXEC, 0666);
    return fd_ >= 0 ? 0 : errno;
}

bool FileHandle::TryLock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

bool FileHandle::IsAt(const QString& path) const {
    struct stat open {
    }, named{};
    if (fd_ < 0 || ::fstat(fd_, &open) != 0 || ::lstat(Native(path), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

int FileHandle::ReadAll(QByteArray& bytes) {
    bytes.clear();
    char buffer[65536];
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
    if (::ftruncate(fd_, 0) != 0) return errno;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::pwrite(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return errno;
        if (wrote == 0) return ENOSPC;
        done += wrote;
    }
    return 0;
}

int FileHandle::Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return ErrnoOf(result);
}

}  // namespace rz
