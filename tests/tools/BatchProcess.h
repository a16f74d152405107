#pragma once
// Runs the batch command as a user does: a request file in a folder of its own, the program's
// exit code and both outputs back.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/ShippedFiles.h"

namespace batch_test {

struct BatchResult {
    int exitCode = -1;
    QString out, err;

    QJsonObject Json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

inline BatchResult Batch(const QStringList& arguments, const QString& workFolder) {
    QProcess process;
    process.setWorkingDirectory(workFolder);
    process.start(rz::test::BatchProgram(), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline QString WriteRequest(const QTemporaryDir& dir, const QByteArray& content,
                            const QString& name = QStringLiteral("request.ini")) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

}  // namespace batch_test
