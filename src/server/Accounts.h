#pragma once
// The server's accounts: users with a role and an Argon2id password hash, and API tokens with a
// role, kept only as the digest of the token. One file, accounts.json in the data folder, mode
// 0600, replaced whole on each change (temporary file and rename) under a lock file, so the
// command line and a running server never lose each other's changes.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace rz::server {

// What a role may do; each includes the ones before it.
enum class Role { Viewer, Engineer, Admin };

QString RoleName(Role role);
std::optional<Role> RoleNamed(const QString& name);
inline bool Allows(Role held, Role needed) { return static_cast<int>(held) >= static_cast<int>(needed); }

struct UserAccount {
    QString name;
    Role role = Role::Viewer;
    QString passwordHash;
    QString language = QStringLiteral("ru");  // "ru" or "en": the page's language of this user
};

struct ApiToken {
    QString name;
    Role role = Role::Viewer;
    QString digest;   // SecretDigest of the token
    QString created;  // UTC, ISO 8601
};

struct Accounts {
    std::vector<UserAccount> users;
    std::vector<ApiToken> tokens;

    UserAccount* FindUser(const QString& name);
    const UserAccount* FindUser(const QString& name) const;
    ApiToken* FindToken(const QString& name);
    const ApiToken* FindTokenByDigest(const QString& digest) const;
};

// Names of users and tokens: 1 to 64 of A-Z a-z 0-9 . _ - @, so that they go into logs, JSON and
// headers as they are.
bool ValidAccountName(const QString& name);

QString AccountsFileName(const QString& dataFolder);
// The accounts of a data folder; none when it has no file. Raises AppError for a file that is
// not an accounts file and EInOutError for one that cannot be read.
Accounts ReadAccounts(const QString& dataFolder);
// Reads the accounts under the folder's lock, lets `change` edit them and writes them back
// (creating the folder, mode 0700, when missing). Nothing is written when `change` throws.
void ChangeAccounts(const QString& dataFolder, const std::function<void(Accounts&)>& change);

}  // namespace rz::server
