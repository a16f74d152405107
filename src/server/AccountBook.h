#pragma once
// The accounts as the running server sees them: accounts.json read again whenever it changed on
// disk, so a user removed or a token revoked from the command line is refused at its next request.
#include <QString>
#include <mutex>
#include <optional>
#include <semaphore>

#include "server/Accounts.h"
#include "server/Principal.h"

namespace rz::server {

class AccountBook {
public:
    explicit AccountBook(QString dataFolder);

    // The token's holder; none for a token that is not (or no longer) known.
    std::optional<Principal> TokenHolder(const QByteArray& token);
    // The user with this password; none when the name or the password is wrong. Argon2id is
    // made slow and large on purpose: only a few run at once.
    std::optional<Principal> SignIn(const QString& name, const QByteArray& password);
    // The user as the accounts hold them now (a session's role follows a change); none when gone.
    std::optional<Principal> User(const QString& name);
    // Keeps the user's language (a change from the page). Raises AppError when it cannot be saved.
    void SetLanguage(const QString& name, const QString& language);
    // Raises AppError when the accounts file cannot be read (at start, to say so at once).
    void Check();

private:
    // The accounts, read again when the file changed; the last good ones when it cannot be read.
    Accounts Current();

    const QString dataFolder_;
    std::mutex mutex_;
    Accounts accounts_;
    QString signature_;  // inode, size and time of the file read
    std::counting_semaphore<4> hashing_{2};
};

}  // namespace rz::server
