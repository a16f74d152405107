#pragma once
// The language files and guides the program ships, and the batch program. The build copies lang/
// and docs/ beside the programs, the test programs among them, so the tests find all three from
// their own folder: nothing of the clone's path is compiled in, and every test file compiles the
// same in any clone. Call these once the application object exists.
#include <QCoreApplication>
#include <QString>

namespace rz::test {

inline QString ShippedLanguagesFolder() { return QCoreApplication::applicationDirPath() + "/lang"; }
inline QString ShippedDocsFolder() { return QCoreApplication::applicationDirPath() + "/docs"; }
inline QString BatchProgram() { return QCoreApplication::applicationDirPath() + "/rurozorer-batch"; }

}  // namespace rz::test
