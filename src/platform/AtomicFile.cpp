#include "platform/AtomicFile.h"

#include <QSaveFile>

#include "platform/Errors.h"

namespace rz {

void WriteFileAtomically(const QString& fileName, const QByteArray& content) {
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
