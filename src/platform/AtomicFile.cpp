#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/Errors.h"

namespace rz {

namespace {

// Unbuffered, so that a short write (full disk, size limit) shows in the count written.
void WriteInPlace(const QString& fileName, const QByteArray& content) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.write(content) != content.size())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

}  // namespace

void WriteFileAtomically(const QString& fileName, const QByteArray& content) {
    // A device or a pipe holds no content to keep, and renaming a file over it would put a plain
    // file in its place: it is written in place.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir()) return WriteInPlace(fileName, content);

    QSaveFile file(fileName);
    // Unbuffered, so that a short write (full disk, size limit) shows in the count written;
    // a buffered save file can report success for a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.write(content) != content.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, reason));
    }
    if (!file.commit())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

}  // namespace rz
