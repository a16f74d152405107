#include "platform/AtomicFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/Errors.h"

namespace rz {

namespace {

constexpr int kRandomLetters = 6;
const QString kPartSuffix = QStringLiteral(".part");

EInOutError CannotCreate(const QString& fileName, int error) {
    return EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, SystemErrorText(error)));
}

EInOutError CannotWrite(const QString& fileName, int error) {
    return EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, SystemErrorText(error)));
}

// Unbuffered, so that a short write (full disk, size limit) shows in the count written.
void WriteInPlace(const QString& fileName, const QByteArray& content) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.write(content) != content.size())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

// The file a save replaces: a symbolic link's target, so that the link stays.
QString TargetOf(const QString& fileName) {
    QFileInfo file(fileName);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth) file.setFile(file.symLinkTarget());
    return file.filePath();
}

QString RandomLetters() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < kRandomLetters; ++i)
        letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters) - 1)]);
    return letters;
}

// Whether an entry's name is that of a temporary file of a save of `name`.
bool IsTemporaryOf(const QString& entry, const QString& name) {
    const QString prefix = QLatin1Char('.') + name + QLatin1Char('.');
    if (!entry.startsWith(prefix) || !entry.endsWith(kPartSuffix) ||
        entry.size() != prefix.size() + kRandomLetters + kPartSuffix.size())
        return false;
    for (const QChar c : QStringView(entry).mid(prefix.size(), kRandomLetters))
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))) return false;
    return true;
}

// Removes the temporary files of saves of `name` in folder whose lock is free: their saves were
// killed. The save under way in another process holds its lock.
void RemoveOrphans(const QString& folder, const QString& name) {
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!IsTemporaryOf(entries.fileName(), name)) continue;
        FileHandle orphan;
        if (orphan.Open(path, O_RDONLY | O_NOFOLLOW) == 0 && orphan.TryLock() && orphan.IsAt(path)) RemoveFile(path);
    }
}

}  // namespace

AtomicSave::AtomicSave(const QString& fileName) : shown_(fileName), target_(TargetOf(fileName)) {
    const qsizetype slash = target_.lastIndexOf(QLatin1Char('/'));
    const QString folder = target_.left(slash + 1), name = target_.mid(slash + 1);
    RemoveOrphans(folder.isEmpty() ? QStringLiteral(".") : folder, name);

    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(target_).constData(), &old) == 0;
    for (int attempt = 0;; ++attempt) {
        temporary_ = folder + QLatin1Char('.') + name + QLatin1Char('.') + RandomLetters() + kPartSuffix;
        const int error = file_.Open(temporary_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
        if (error == EEXIST && attempt < 100) continue;
        if (error) {
            temporary_.clear();
            throw CannotCreate(shown_, error);
        }
        break;
    }
    file_.TryLock();
    // The new file keeps the old one's permissions.
    if (replacing && S_ISREG(old.st_mode)) ::chmod(QFile::encodeName(temporary_).constData(), old.st_mode & 07777);
}

AtomicSave::~AtomicSave() {
    if (!committed_ && !temporary_.isEmpty()) RemoveFile(temporary_);
}

void AtomicSave::Write(const QByteArray& bytes) {
    if (const int error = file_.Write(bytes)) throw CannotWrite(shown_, error);
}

void AtomicSave::Commit() {
    int error = file_.Sync();
    if (const int closing = file_.Close(); !error) error = closing;
    if (!error) error = RenameFile(temporary_, target_);
    if (error) throw CannotWrite(shown_, error);
    committed_ = true;
    if ((error = SyncFolder(FolderOf(target_)))) throw CannotWrite(shown_, error);
}

void WriteFileAtomically(const QString& fileName, const QByteArray& content) {
    // A device or a pipe holds no content to keep, and renaming a file over it would put a plain
    // file in its place: it is written in place.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir()) return WriteInPlace(fileName, content);

    AtomicSave save(fileName);
    save.Write(content);
    save.Commit();
}

}  // namespace rz
