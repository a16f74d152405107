/*
 * Picks among three places for a shipped folder, testing each in turn for an existing directory
 * and falling back to the one beside the program.
 */
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rz {
namespace {

// For "/usr/bin" this gives "/usr/share/rurozorer".
QString InstalledDataFolder(const QString& programFolder) {
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(QStringLiteral("../share/rurozorer")));
}

}  // namespace

QString ShippedFolderBeside(const QString& programFolder, const QString& name) {
    const QString beside = programFolder + QLatin1Char('/') + name;
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed = InstalledDataFolder(programFolder) + QLatin1Char('/') + name;
    if (QFileInfo(installed).isDir()) return installed;
    // For "/src/rz/build/bin" with name "lang" this tries "/src/rz/lang".
    const QString sourceTree = QDir::cleanPath(QDir(programFolder).absoluteFilePath(QStringLiteral("../../") + name));
    if (QFileInfo(sourceTree).isDir()) return sourceTree;
    return beside;
}

QString ShippedFolder(const QString& name) { return ShippedFolderBeside(QCoreApplication::applicationDirPath(), name); }

// A "lang" folder beside the program makes it a built or unpacked one, even when the share folder
// exists.
bool IsInstalledProgram(const QString& programFolder) {
    return QFileInfo(InstalledDataFolder(programFolder)).isDir() &&
           !QFileInfo(programFolder + QStringLiteral("/lang")).isDir();
}

}  // namespace rz
