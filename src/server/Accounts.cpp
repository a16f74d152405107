/*
 * Reads, validates and writes the accounts file and converts roles to and from their names.
 * ParseAccounts turns the JSON into users and tokens and rejects the whole file at the first entry
 * with a bad name or role; AccountsText writes the same fields back. ChangeAccounts is the only
 * path in this file that writes: it takes the lock file, reads the current file, applies the
 * caller's change and replaces the file, so concurrent changers take turns on the lock.
 */
#include "server/Accounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <chrono>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileOperations.h"

namespace rz::server {
namespace {

const QString kUsers = QStringLiteral("users");
const QString kTokens = QStringLiteral("tokens");

// Linear search that returns the first item with the name, or null. The pointer stays valid only
// until the vector is changed.
template <class Item>
Item* FindNamed(std::vector<Item>& items, const QString& name) {
    for (Item& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

AppError NotAccounts(const QString& file, const QString& why) {
    return AppError(QStringLiteral("%1 is not an accounts file: %2").arg(file, why));
}

Role RoleOfEntry(const QJsonObject& entry, const QString& file) {
    const auto role = RoleNamed(entry.value(QStringLiteral("role")).toString());
    if (!role) throw NotAccounts(file, QStringLiteral("an entry has no valid role"));
    return *role;
}

QString NameOfEntry(const QJsonObject& entry, const QString& file) {
    const QString name = entry.value(QStringLiteral("name")).toString();
    if (!ValidAccountName(name)) throw NotAccounts(file, QStringLiteral("an entry has no valid name"));
    return name;
}

// A parse error, or a top-level value that is not an object, rejects the file. A missing users or
// tokens key reads as an empty array, a missing language defaults to "ru", and a missing password,
// digest or created becomes an empty string.
Accounts ParseAccounts(const QByteArray& bytes, const QString& file) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) throw NotAccounts(file, error.errorString());
    Accounts accounts;
    for (const QJsonValue& value : document.object().value(kUsers).toArray()) {
        const QJsonObject entry = value.toObject();
        UserAccount user;
        user.name = NameOfEntry(entry, file);
        user.role = RoleOfEntry(entry, file);
        user.passwordHash = entry.value(QStringLiteral("password")).toString();
        user.language = entry.value(QStringLiteral("language")).toString(QStringLiteral("ru"));
        accounts.users.push_back(user);
    }
    for (const QJsonValue& value : document.object().value(kTokens).toArray()) {
        const QJsonObject entry = value.toObject();
        ApiToken token;
        token.name = NameOfEntry(entry, file);
        token.role = RoleOfEntry(entry, file);
        token.digest = entry.value(QStringLiteral("digest")).toString();
        token.created = entry.value(QStringLiteral("created")).toString();
        accounts.tokens.push_back(token);
    }
    return accounts;
}

// Indented output keeps the file readable by hand. The field names match those ParseAccounts
// reads.
QByteArray AccountsText(const Accounts& accounts) {
    QJsonArray users, tokens;
    for (const UserAccount& user : accounts.users)
        users.append(QJsonObject{{QStringLiteral("name"), user.name},
                                 {QStringLiteral("role"), RoleName(user.role)},
                                 {QStringLiteral("password"), user.passwordHash},
                                 {QStringLiteral("language"), user.language}});
    for (const ApiToken& token : accounts.tokens)
        tokens.append(QJsonObject{{QStringLiteral("name"), token.name},
                                  {QStringLiteral("role"), RoleName(token.role)},
                                  {QStringLiteral("digest"), token.digest},
                                  {QStringLiteral("created"), token.created}});
    return QJsonDocument(QJsonObject{{kUsers, users}, {kTokens, tokens}}).toJson(QJsonDocument::Indented);
}

// The folder's lock file, held while the accounts are read, changed and written.
FileHandle LockAccounts(const QString& dataFolder) {
    FileHandle lock;
    const QString path = dataFolder + QStringLiteral("/accounts.lock");
    if (const int error = lock.Open(path, O_RDWR | O_CREAT); error != 0)
        throw EInOutError(QStringLiteral("Cannot open %1: %2").arg(path, SystemErrorText(error)));
    // Retries TryLock every 10 ms and gives up once attempt passes 1000, which means 1002 tries
    // and about ten seconds of sleeping.
    for (int attempt = 0; !lock.TryLock(); ++attempt) {
        if (attempt > 1000) throw EInOutError(QStringLiteral("%1 stays locked by another program").arg(path));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lock;
}

// A root who manages a service's accounts leaves the file to the folder's owner (the service's
// user), who must read it.
void GiveToFolderOwner(const QString& dataFolder, const QString& file) {
    // Acts only when running as root and the folder belongs to a non-root user. A folder that
    // cannot be stat'ed is left alone.
    if (geteuid() != 0) return;
    struct stat folder {};
    if (stat(QFile::encodeName(dataFolder).constData(), &folder) != 0 || folder.st_uid == 0) return;
    if (chown(QFile::encodeName(file).constData(), folder.st_uid, folder.st_gid) != 0)
        throw EInOutError(QStringLiteral("Cannot give %1 to the owner of %2: %3")
                              .arg(file, dataFolder, SystemErrorText(errno)));
}

}  // namespace

QString RoleName(Role role) {
    switch (role) {
        case Role::Viewer: return QStringLiteral("viewer");
        case Role::Engineer: return QStringLiteral("engineer");
        case Role::Admin: return QStringLiteral("admin");
    }
    // Reached only for a value outside the enum. The empty name it gives never matches in
    // RoleNamed.
    return QString();
}

std::optional<Role> RoleNamed(const QString& name) {
    for (Role role : {Role::Viewer, Role::Engineer, Role::Admin})
        if (RoleName(role) == name) return role;
    return std::nullopt;
}

UserAccount* Accounts::FindUser(const QString& name) { return FindNamed(users, name); }
const UserAccount* Accounts::FindUser(const QString& name) const {
    // Reuses the non-const search through const_cast, but the found item is returned only as a
    // const pointer.
    return FindNamed(const_cast<std::vector<UserAccount>&>(users), name);
}
ApiToken* Accounts::FindToken(const QString& name) { return FindNamed(tokens, name); }

const ApiToken* Accounts::FindTokenByDigest(const QString& digest) const {
    for (const ApiToken& token : tokens)
        if (token.digest == digest) return &token;
    return nullptr;
}

bool ValidAccountName(const QString& name) {
    // The pattern is anchored, so the whole name must match: "deploy_bot-1" passes, while "a b",
    // an empty name or 65 characters fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._@-]{1,64}$"));
    return pattern.match(name).hasMatch();
}

QString AccountsFileName(const QString& dataFolder) { return dataFolder + QStringLiteral("/accounts.json"); }

Accounts ReadAccounts(const QString& dataFolder) {
    const QString fileName = AccountsFileName(dataFolder);
    QFile file(fileName);
    // A missing file means no accounts yet, not an error, so a fresh data folder starts empty.
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    return ParseAccounts(file.readAll(), fileName);
}

void ChangeAccounts(const QString& dataFolder, const std::function<void(Accounts&)>& change) {
    // A newly created folder is opened to its owner only, before any file is written in it.
    if (!QDir(dataFolder).exists()) {
        if (const int error = MakeFolders(dataFolder); error != 0)
            throw EInOutError(QStringLiteral("Cannot create %1: %2").arg(dataFolder, SystemErrorText(error)));
        QFile::setPermissions(dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The lock is taken before reading, so no other changer can write between this read and the
    // write below.
    FileHandle lock = LockAccounts(dataFolder);
    Accounts accounts = ReadAccounts(dataFolder);
    change(accounts);
    const QString fileName = AccountsFileName(dataFolder);
    // Private from its first byte: the temporary file of the save is made under this mask.
    const mode_t previous = umask(077);
    try {
        WriteFileAtomically(fileName, AccountsText(accounts));
    } catch (...) {
        umask(previous);
        throw;
    }
    umask(previous);
    // Sets 0600 explicitly, whatever mode the atomic write left on the file.
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
    GiveToFolderOwner(dataFolder, fileName);
}

}  // namespace rz::server
