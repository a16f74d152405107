/*
 * Keeps a cached copy of the accounts file and reloads it whenever the file's stat signature
 * changes, so each lookup sees edits made by other processes. Current reads the signature (inode,
 * size and modification time in nanoseconds) before taking the mutex, and rereads the file under
 * the mutex when the signature differs; a failed read keeps the previous accounts. Token lookup
 * compares digests, sign-in checks passwords with at most two hashes running at once, and a
 * language change goes through ChangeAccounts, whose write the next Current picks up.
 */
#include "server/AccountBook.h"

#include <sys/stat.h>

#include <QFile>

#include "platform/Errors.h"
#include "server/Secrets.h"

namespace rz::server {
namespace {

QString FileSignature(const QString& fileName) {
    struct stat info {};
    // A missing file gives "none", which differs from every real signature, so a file that is
    // deleted or created later still counts as a change.
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0) return QStringLiteral("none");
    return QStringLiteral("%1:%2:%3.%4")
        .arg(info.st_ino)
        .arg(info.st_size)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}

Principal UserPrincipal(const UserAccount& user) { return Principal{user.name, user.role, false, user.language}; }

}  // namespace

AccountBook::AccountBook(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

// Reads every time and lets a read error escape, unlike Current, which swallows it.
void AccountBook::Check() {
    std::lock_guard lock(mutex_);
    accounts_ = ReadAccounts(dataFolder_);
    signature_ = FileSignature(AccountsFileName(dataFolder_));
}

Accounts AccountBook::Current() {
    const QString signature = FileSignature(AccountsFileName(dataFolder_));
    std::lock_guard lock(mutex_);
    if (signature != signature_) {
        try {
            accounts_ = ReadAccounts(dataFolder_);
            signature_ = signature;
        } catch (const AppError&) {
            // Being replaced, or broken by hand: the accounts read last stay in force.
        }
    }
    return accounts_;
}

std::optional<Principal> AccountBook::TokenHolder(const QByteArray& token) {
    const QString digest = SecretDigest(token);
    const Accounts accounts = Current();
    for (const ApiToken& entry : accounts.tokens)
        if (SameDigest(entry.digest, digest)) return Principal{entry.name, entry.role, true, QString()};
    return std::nullopt;
}

std::optional<Principal> AccountBook::SignIn(const QString& name, const QByteArray& password) {
    const Accounts accounts = Current();
    const UserAccount* user = accounts.FindUser(name);
    // At most two password checks run at once, because the semaphore starts at 2. The Release
    // guard gives the slot back even when PasswordMatches throws.
    hashing_.acquire();
    struct Release {
        std::counting_semaphore<4>& semaphore;
        ~Release() { semaphore.release(); }
    } release{hashing_};
    // An unknown name costs as much as a wrong password, so the time tells nothing.
    static const QString unknownUser = HashPassword(QByteArrayLiteral("no user has this password"));
    const bool matches = PasswordMatches(user ? user->passwordHash : unknownUser, password);
    if (!user || !matches) return std::nullopt;
    return UserPrincipal(*user);
}

std::optional<Principal> AccountBook::User(const QString& name) {
    const Accounts accounts = Current();
    if (const UserAccount* user = accounts.FindUser(name)) return UserPrincipal(*user);
    return std::nullopt;
}

void AccountBook::SetLanguage(const QString& name, const QString& language) {
    ChangeAccounts(dataFolder_, [&](Accounts& accounts) {
        UserAccount* user = accounts.FindUser(name);
        if (!user) throw AppError(QStringLiteral("no user %1").arg(name));
        user->language = language;
    });
}

}  // namespace rz::server
