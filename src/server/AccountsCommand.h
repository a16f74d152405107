#pragma once
// rurozorer-server [--data DIR] user add|remove|passwd|list and token add|revoke|list: the
// accounts managed from the command line, the only way to make the first admin (there is no
// built-in account or password).
#include <QStringList>
#include <cstdio>

namespace rz::server {

// Runs the command (the words after the options); a password is read from `in` (its first
// line). Exit code 0 done, 1 it could not be done (the reason on `err`), 2 the words are wrong.
int RunAccountsCommand(const QStringList& command, const QString& dataFolder, std::FILE* in, std::FILE* out,
                       std::FILE* err);

}  // namespace rz::server
