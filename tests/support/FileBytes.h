#pragma once
// A file's bytes, read or written whole, for tests that look at what the program wrote.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace rz::test {

// Empty when the file cannot be read.
inline QByteArray ReadFileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteFileBytes(const QString& name, const QByteArray& content) {
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

}  // namespace rz::test
