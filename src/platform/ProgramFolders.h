#pragma once
// Where the files shipped with the program (language files, user guides) are found. A program
// run from its build or unpacked folder has them beside it; a program installed as
// <prefix>/bin/rurozorer has them in <prefix>/share/rurozorer; a program in a build tree inside
// the sources finds them in the source tree two levels up.
#include <QString>

namespace rz {

// The folder `name` ("lang", "docs") of a program living in programFolder: beside it, else
// ../share/rurozorer/<name>, else ../../<name>; when none exists, the one beside it.
QString ShippedFolderBeside(const QString& programFolder, const QString& name);
// The same for the running program.
QString ShippedFolder(const QString& name);

// True for a program installed as <prefix>/bin with <prefix>/share/rurozorer and nothing shipped
// beside it: its folder is the system's, never a place for the user's files.
bool IsInstalledProgram(const QString& programFolder);

}  // namespace rz
