#pragma once
// Saving a file the user keeps: the content goes to a temporary file beside it, which replaces
// the old file only when every byte was written. A failed save leaves the old file whole.
#include <QByteArray>
#include <QString>

namespace rz {

// Raises EInOutError when the file cannot be created, written or renamed. A device or a pipe of
// that name is written in place.
void WriteFileAtomically(const QString& fileName, const QByteArray& content);

}  // namespace rz
