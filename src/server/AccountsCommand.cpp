/*
 * Carries out the user and token subcommands of the server's command line on top of ReadAccounts
 * and ChangeAccounts. RunAccountsCommand starts libsodium and dispatches on the first word. It
 * maps a Misuse to exit code 2 and an AppError to 1, printing both to err. Each changing verb
 * first validates its words, then makes its edit inside ChangeAccounts and checks existence again
 * there, because another process may have changed the file since any earlier read.
 */
#include "server/AccountsCommand.h"

#include <QDateTime>
#include <string>

#include "platform/Errors.h"
#include "server/Accounts.h"
#include "server/Secrets.h"

namespace rz::server {
namespace {

constexpr int kShortestPassword = 8;
constexpr int kLongestPassword = 4096;

// A refusal of the command's words (exit code 2).
struct Misuse {
    QString why;
};

void Print(std::FILE* file, const QString& text) { std::fputs(text.toUtf8().constData(), file); }

// The first line of the input, without its line break; the input is not echoed by anything here.
QByteArray ReadPassword(std::FILE* in) {
    std::string line;
    // The limit is checked before each byte is appended, so reading stops with an error once the
    // line has grown past kLongestPassword bytes.
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in)) {
        if (line.size() > kLongestPassword) throw AppError(QStringLiteral("the password is too long"));
        line.push_back(static_cast<char>(c));
    }
    // A CRLF line ending leaves a trailing carriage return, which is dropped here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QByteArray password = QByteArray::fromStdString(line);
    // The length is counted in UTF-16 units of the decoded text, not in bytes: eight Cyrillic
    // letters take 16 bytes but count as 8.
    if (QString::fromUtf8(password).size() < kShortestPassword)
        throw AppError(QStringLiteral("the password needs at least %1 characters (read from standard input)")
                           .arg(kShortestPassword));
    return password;
}

// "--role ROLE" among the words after the name; `fallback` when absent.
Role RoleOption(const QStringList& words, qsizetype from, std::optional<Role> fallback) {
    // Only "--role ROLE" pairs may follow the name, and a repeated --role overrides earlier ones.
    // Without a fallback the option is required. For example, "user add ann --role admin" gives
    // Admin, while "user add ann" gives the Viewer fallback.
    std::optional<Role> role = fallback;
    for (qsizetype i = from; i < words.size(); ++i) {
        if (words[i] != QLatin1String("--role") || i + 1 >= words.size())
            throw Misuse{QStringLiteral("unexpected %1; see --help").arg(words[i])};
        role = RoleNamed(words[++i]);
        if (!role) throw Misuse{QStringLiteral("unknown role %1; the roles are viewer, engineer, admin").arg(words[i])};
    }
    if (!role) throw Misuse{QStringLiteral("--role ROLE is needed: viewer, engineer or admin")};
    return *role;
}

QString NameArgument(const QStringList& command) {
    // Verb has already checked words 0 and 1, the command and its verb, so the name is word 2.
    if (command.size() < 3) throw Misuse{QStringLiteral("%1 %2 needs a NAME").arg(command[0], command[1])};
    const QString name = command[2];
    if (!ValidAccountName(name))
        throw Misuse{QStringLiteral("%1 is no valid name: 1 to 64 of A-Z a-z 0-9 . _ - @").arg(name)};
    return name;
}

void NoMoreWords(const QStringList& command, qsizetype count) {
    // count is the number of words the verb takes; the first extra word is named in the refusal.
    if (command.size() > count) throw Misuse{QStringLiteral("unexpected %1; see --help").arg(command[count])};
}

// Removes the user or token of that name; refuses a name that is not there.
template <class Item>
int RemoveNamed(const QString& folder, std::vector<Item> Accounts::*list, const char* kind, const QString& name,
                const char* done, std::FILE* out) {
    ChangeAccounts(folder, [&](Accounts& accounts) {
        // erase_if returns the number of items removed, so zero means the name was absent, and the
        // throw cancels the save.
        if (std::erase_if(accounts.*list, [&](const Item& item) { return item.name == name; }) == 0)
            throw AppError(QStringLiteral("no %1 %2").arg(QLatin1String(kind), name));
    });
    Print(out, QStringLiteral("%1 %2 %3\n").arg(QLatin1String(kind), name, QLatin1String(done)));
    return 0;
}

// The command's verb, refused unless it is one of `verbs`.
QString Verb(const QStringList& command, const QStringList& verbs) {
    // value(1) gives an empty string when the verb is missing, which the message reports as
    // "nothing".
    const QString verb = command.value(1);
    if (!verbs.contains(verb))
        throw Misuse{QStringLiteral("%1 takes %2, not %3").arg(command[0], verbs.join(QStringLiteral(", ")),
                                                              verb.isEmpty() ? QStringLiteral("nothing") : verb)};
    return verb;
}

int UserCommand(const QStringList& command, const QString& folder, std::FILE* in, std::FILE* out) {
    const QString verb = Verb(command, {QStringLiteral("add"), QStringLiteral("remove"), QStringLiteral("passwd"),
                                        QStringLiteral("list")});
    if (verb == QLatin1String("list")) {
        NoMoreWords(command, 2);
        // Reads without the lock and prints one "name role" line per user.
        for (const UserAccount& user : ReadAccounts(folder).users)
            Print(out, user.name + QLatin1Char(' ') + RoleName(user.role) + QLatin1Char('\n'));
        return 0;
    }
    const QString name = NameArgument(command);
    if (verb == QLatin1String("add")) {
        // The role is parsed before standard input is read, so a bad option fails without
        // consuming the password.
        const Role role = RoleOption(command, 3, Role::Viewer);
        // Checked before hashing so that an existing name fails quickly. ChangeAccounts checks
        // again under the lock, because the file can change in between.
        if (ReadAccounts(folder).FindUser(name)) throw AppError(QStringLiteral("user %1 exists already").arg(name));
        // Hashing runs outside the lock, which is held only for the short read, change and write.
        const QString hash = HashPassword(ReadPassword(in));
        ChangeAccounts(folder, [&](Accounts& accounts) {
            if (accounts.FindUser(name)) throw AppError(QStringLiteral("user %1 exists already").arg(name));
            accounts.users.push_back(UserAccount{name, role, hash, QStringLiteral("ru")});
        });
        Print(out, QStringLiteral("user %1 added with role %2\n").arg(name, RoleName(role)));
        return 0;
    }
    if (verb == QLatin1String("passwd")) {
        NoMoreWords(command, 3);
        if (!ReadAccounts(folder).FindUser(name)) throw AppError(QStringLiteral("no user %1").arg(name));
        const QString hash = HashPassword(ReadPassword(in));
        ChangeAccounts(folder, [&](Accounts& accounts) {
            UserAccount* user = accounts.FindUser(name);
            if (!user) throw AppError(QStringLiteral("no user %1").arg(name));
            user->passwordHash = hash;
        });
        Print(out, QStringLiteral("password of %1 changed\n").arg(name));
        return 0;
    }
    // The only verb left at this point is remove.
    NoMoreWords(command, 3);
    return RemoveNamed(folder, &Accounts::users, "user", name, "removed", out);
}

int TokenCommand(const QStringList& command, const QString& folder, std::FILE* out) {
    const QString verb = Verb(command, {QStringLiteral("add"), QStringLiteral("revoke"), QStringLiteral("list")});
    if (verb == QLatin1String("list")) {
        NoMoreWords(command, 2);
        for (const ApiToken& token : ReadAccounts(folder).tokens)
            Print(out, QStringLiteral("%1 %2 %3\n").arg(token.name, RoleName(token.role), token.created));
        return 0;
    }
    const QString name = NameArgument(command);
    if (verb == QLatin1String("add")) {
        // Tokens have no default role, so --role must be given.
        const Role role = RoleOption(command, 3, std::nullopt);
        // The clear token exists only in memory and on out; the file keeps only its SecretDigest.
        const QString token = NewSecret("rzt_");
        ChangeAccounts(folder, [&](Accounts& accounts) {
            if (accounts.FindToken(name)) throw AppError(QStringLiteral("token %1 exists already").arg(name));
            accounts.tokens.push_back(ApiToken{name, role, SecretDigest(token.toLatin1()),
                                               QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
        });
        Print(out, QStringLiteral("token %1 added with role %2; it is shown only now:\n").arg(name, RoleName(role)));
        Print(out, token + QLatin1Char('\n'));
        return 0;
    }
    NoMoreWords(command, 3);
    return RemoveNamed(folder, &Accounts::tokens, "token", name, "revoked", out);
}

}  // namespace

int RunAccountsCommand(const QStringList& command, const QString& dataFolder, std::FILE* in, std::FILE* out,
                       std::FILE* err) {
    try {
        // InitSecrets must succeed before any password hashing, digest or new token is made.
        if (!InitSecrets()) throw AppError(QStringLiteral("libsodium cannot start"));
        if (command.value(0) == QLatin1String("user")) return UserCommand(command, dataFolder, in, out);
        if (command.value(0) == QLatin1String("token")) return TokenCommand(command, dataFolder, out);
        throw Misuse{QStringLiteral("unknown command %1; see --help").arg(command.value(0))};
    } catch (const Misuse& misuse) {
        Print(err, QStringLiteral("rurozorer-server: %1\n").arg(misuse.why));
        return 2;
    } catch (const AppError& e) {
        Print(err, QStringLiteral("rurozorer-server: %1\n").arg(e.text()));
        return 1;
    }
}

}  // namespace rz::server
