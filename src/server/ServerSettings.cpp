/*
 * Turns the [Server] section of a settings file and the command line into a ServerSettings. Each
 * known key pairs a name with a parser closure that range-checks the text and writes it through a
 * member pointer; most of these closures are built by the Count, Seconds, Bytes and Path makers.
 * LoadSettingsFile looks each key of the file up in that table and stops at the first unknown or
 * invalid one. ParseCommandLine only records what the options say. SettingsOf then lays the file
 * over the defaults and the options over the file, and fills in the folders that are still empty.
 */
#include "server/ServerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <thread>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolders.h"

namespace rz::server {
namespace {

// Only this section is read; keys in any other section of the file are never looked at.
const QString kSection = QStringLiteral("Server");

// Parses base-ten text after trimming spaces: " 42 " gives 42, while "4x" gives none. The 64-bit
// result lets callers check the range before narrowing to int.
std::optional<std::int64_t> WholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// One key of [Server]: its name, and how its text goes into the settings (false: not valid).
struct SettingKey {
    const char* name;
    const char* expected;  // what a valid value is, for the message
    // Writes the parsed value into its field and returns true; it returns false, leaving the field
    // untouched, when the text is not a number or is out of range.
    std::function<bool(const QString&, ServerSettings&)> take;
};

// Both bounds are inclusive: with 0..256, "256" is stored and "257" is refused. The check runs on
// the 64-bit value, so a huge number is refused instead of being wrapped by the cast.
std::function<bool(const QString&, ServerSettings&)> Count(int ServerSettings::*field, std::int64_t lowest,
                                                            std::int64_t highest) {
    return [=](const QString& text, ServerSettings& s) {
        const auto value = WholeNumber(text);
        if (!value || *value < lowest || *value > highest) return false;
        s.*field = static_cast<int>(*value);
        return true;
    };
}

// A number of seconds, fractions allowed (a test's limits are short), kept in milliseconds.
std::function<bool(const QString&, ServerSettings&)> Seconds(int ServerSettings::*field, double lowest = 0.001,
                                                              double highest = 86400) {
    return [=](const QString& text, ServerSettings& s) {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);  // always "." whatever the locale
        // The negated comparison also refuses a NaN, because every comparison with it fails.
        if (!ok || !(value >= lowest) || value > highest) return false;
        // Rounds to the nearest millisecond: "1.5" gives 1500, and "0.0014" gives 1.4 + 0.5,
        // truncated to 1. The max keeps every accepted value at 1 ms or more.
        s.*field = std::max(1, static_cast<int>(value * 1000 + 0.5));
        return true;
    };
}

// Accepts 1024 up to 1 << 32 (4294967296) bytes, both inclusive; the value is kept in 64 bits
// because the upper bound does not fit an int.
std::function<bool(const QString&, ServerSettings&)> Bytes(std::int64_t ServerSettings::*field) {
    return [=](const QString& text, ServerSettings& s) {
        const auto value = WholeNumber(text);
        if (!value || *value < 1024 || *value > (std::int64_t{1} << 32)) return false;
        s.*field = *value;
        return true;
    };
}

// Never fails: any text, including empty text, is taken as given. SettingsOf later replaces an
// empty data or web folder with its default.
std::function<bool(const QString&, ServerSettings&)> Path(QString ServerSettings::*field) {
    return [=](const QString& text, ServerSettings& s) {
        s.*field = text;
        return true;
    };
}

// Built once, on first use, as a function-local static and shared by every load. The order only
// decides the order of the search; each name appears once.
const std::vector<SettingKey>& Keys() {
    static const std::vector<SettingKey> keys = {
        {"Listen", "HOST:PORT",
         [](const QString& text, ServerSettings& s) { return ParseListenAddress(text, s.host, s.port); }},
        {"Certificate", "a PEM file", Path(&ServerSettings::certificateFile)},
        {"Key", "a PEM file", Path(&ServerSettings::keyFile)},
        {"Jobs", "0 (one per core) to 256", Count(&ServerSettings::jobs, 0, 256)},
        {"QueueLength", "0 to 100000", Count(&ServerSettings::queueLength, 0, 100000)},
        {"TimeLimitSec", "0.001 to 86400 seconds", Seconds(&ServerSettings::timeLimitMs)},
        {"HeaderTimeoutSec", "0.001 to 86400 seconds", Seconds(&ServerSettings::headerTimeoutMs)},
        {"BodyTimeoutSec", "0.001 to 86400 seconds", Seconds(&ServerSettings::bodyTimeoutMs)},
        {"WriteTimeoutSec", "0.001 to 86400 seconds", Seconds(&ServerSettings::writeTimeoutMs)},
        {"KeepAliveSec", "0.001 to 86400 seconds", Seconds(&ServerSettings::keepAliveTimeoutMs)},
        {"SessionIdleSec", "1 to 31536000 seconds", Seconds(&ServerSettings::sessionIdleMs, 1, 31536000)},
        {"KeepAliveRequests", "1 to 1000000", Count(&ServerSettings::keepAliveRequests, 1, 1000000)},
        {"MaxConnections", "1 to 4096", Count(&ServerSettings::maxConnections, 1, 4096)},
        {"BodyLimit", "1024 to 4294967296 bytes", Bytes(&ServerSettings::bodyLimit)},
        {"RangeBodyLimit", "1024 to 4294967296 bytes", Bytes(&ServerSettings::rangeBodyLimit)},
        {"RatePerSecond", "0 (no limit) to 1000000",
         [](const QString& text, ServerSettings& s) {
             bool ok = false;
             const double value = text.trimmed().toDouble(&ok);  // always "." whatever the locale
             // Unlike the Seconds parser, this accepts 0 and keeps fractions as they are; NaN and
             // negative values fail the negated comparison.
             if (!ok || !(value >= 0) || value > 1e6) return false;
             s.ratePerSecond = value;
             return true;
         }},
        {"RateBurst", "1 to 1000000", Count(&ServerSettings::rateBurst, 1, 1000000)},
        {"Data", "a folder", Path(&ServerSettings::dataFolder)},
        {"Web", "a folder", Path(&ServerSettings::webFolder)},
        {"AccessLog", "a file", Path(&ServerSettings::accessLog)},
    };
    return keys;
}

// Builds the message for a rejected value, e.g. server.ini: Jobs = "300" is not valid; it takes 0
// (one per core) to 256.
AppError WrongValue(const QString& where, const QString& key, const QString& value, const char* expected) {
    return AppError(QStringLiteral("%1: %2 = \"%3\" is not valid; it takes %4")
                        .arg(where, key, value, QString::fromUtf8(expected)));
}

}  // namespace

// A positive jobs value wins. Otherwise the core count is used, or 1 when hardware_concurrency
// reports 0 because it cannot tell.
int ServerSettings::Workers() const {
    return jobs > 0 ? jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Appends a fixed subfolder to Qt's writable generic data location; the folder itself is not
// created here.
QString DefaultDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Rurozorer/server");
}

void LoadSettingsFile(const QString& fileName, ServerSettings& settings) {
    // Stops with EInOutError when the path is not a regular file, before IniFile is given it.
    if (!QFileInfo(fileName).isFile())
        throw EInOutError(QStringLiteral("settings file not found: %1").arg(fileName));
    IniFile file(fileName);
    file.Load();
    // Names are matched regardless of case, so "jobs" sets Jobs. When a key throws, the values
    // taken from earlier keys stay in `settings`.
    for (const QString& key : file.Keys(kSection)) {
        const auto known = std::find_if(Keys().begin(), Keys().end(), [&](const SettingKey& k) {
            return key.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0;
        });
        if (known == Keys().end())
            throw AppError(QStringLiteral("%1: unknown setting %2 in [Server]").arg(fileName, key));
        const QString value = file.ReadString(kSection, key);
        if (!known->take(value, settings)) throw WrongValue(fileName, key, value, known->expected);
    }
}

// Splits at the last colon so an IPv6 host keeps its own colons: "[::1]:8470" gives host "::1" and
// port 8470, and so does "::1:8470". No colon, a colon at index 0, an empty host such as "[]:80",
// or a port outside 0..65535 returns false and leaves host and port unchanged.
bool ParseListenAddress(const QString& text, QString& host, int& port) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) return false;
    QString name = text.left(colon);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
    const auto number = WholeNumber(text.mid(colon + 1));
    if (name.isEmpty() || !number || *number < 0 || *number > 65535) return false;
    host = name;
    port = static_cast<int>(*number);
    return true;
}

// Brackets any host that contains a colon, so "::1" with port 8470 gives "[::1]:8470", which
// ParseListenAddress reads back to the same host and port.
QString ListenAddressText(const QString& host, int port) {
    const QString shown = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return shown + QLatin1Char(':') + QString::number(port);
}

// The first word that does not start with "--" begins the command, and every later word goes into
// the command as is, options included: in "user add bob --role admin", --role stays with the
// command. Options given before the command may repeat, and the last value wins.
QString ParseCommandLine(const QStringList& arguments, CommandLine& line) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (!line.command.isEmpty() || !word.startsWith(QLatin1String("--"))) {
            line.command << word;
            continue;
        }
        if (word == QLatin1String("--help")) {
            line.help = true;
            continue;
        }
        if (word == QLatin1String("--version")) {
            line.version = true;
            continue;
        }
        const bool takesValue = word == QLatin1String("--config") || word == QLatin1String("--listen") ||
                                word == QLatin1String("--data") || word == QLatin1String("--jobs");
        if (!takesValue) return QStringLiteral("unknown option %1; see --help").arg(word);
        // The value may not be missing, empty or another option, so "--data --jobs" fails instead
        // of taking "--jobs" as the folder.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty() || arguments[i + 1].startsWith(QLatin1String("--")))
            return QStringLiteral("%1 needs a value").arg(word);
        const QString value = arguments[++i];
        if (word == QLatin1String("--config")) {
            line.configFile = value;
        } else if (word == QLatin1String("--listen")) {
            QString host;
            int port = 0;
            if (!ParseListenAddress(value, host, port))
                return QStringLiteral("--listen needs HOST:PORT, not %1").arg(value);
            // The address is only validated here; the text is kept and parsed again by SettingsOf.
            line.listen = value;
        } else if (word == QLatin1String("--data")) {
            line.dataFolder = value;
        } else {
            const auto jobs = WholeNumber(value);
            // Unlike the Jobs key, 0 is refused here, because in CommandLine a jobs value of 0
            // means the option was not given.
            if (!jobs || *jobs < 1 || *jobs > 256)
                return QStringLiteral("--jobs needs a number of threads from 1 to 256, not %1").arg(value);
            line.jobs = static_cast<int>(*jobs);
        }
    }
    // Empty means the arguments are valid; help and version are only flagged, and acting on them
    // is left to the caller.
    return QString();
}

// The options are applied after LoadSettingsFile, so --jobs 4 wins over Jobs = 8 in the file. The
// result of ParseListenAddress is ignored because ParseCommandLine already accepted the same text.
ServerSettings SettingsOf(const CommandLine& line) {
    ServerSettings settings;
    if (!line.configFile.isEmpty()) LoadSettingsFile(line.configFile, settings);
    if (!line.listen.isEmpty()) ParseListenAddress(line.listen, settings.host, settings.port);
    if (!line.dataFolder.isEmpty()) settings.dataFolder = line.dataFolder;
    if (line.jobs > 0) settings.jobs = line.jobs;
    // The folder defaults come last, so a folder left empty by both the file and the options still
    // gets one.
    if (settings.dataFolder.isEmpty()) settings.dataFolder = DefaultDataFolder();
    if (settings.webFolder.isEmpty()) settings.webFolder = ShippedFolder(QStringLiteral("web"));
    // Tls() is true when either file is given, so giving one file without the other is refused
    // here.
    if (settings.Tls() && (settings.certificateFile.isEmpty() || settings.keyFile.isEmpty()))
        throw AppError(QStringLiteral("TLS needs both Certificate and Key in [Server]"));
    return settings;
}

QString UsageText() {
    return QStringLiteral(
        "usage: rurozorer-server [--config FILE] [--listen HOST:PORT] [--data DIR] [--jobs N]\n"
        "       rurozorer-server [--data DIR] user add NAME [--role ROLE] | user remove NAME |\n"
        "                                     user passwd NAME | user list\n"
        "       rurozorer-server [--data DIR] token add NAME --role ROLE | token revoke NAME | token list\n"
        "\n"
        "Serves the calculation over HTTP (JSON API version 1 under /api/v1, the OpenAPI document at\n"
        "/api/openapi.json). It listens on 127.0.0.1:8470 unless told otherwise and prints\n"
        "\"listening on HOST:PORT\" once it accepts connections; port 0 picks a free one.\n"
        "  --config FILE      settings file (section [Server]; see the manual page)\n"
        "  --listen HOST:PORT the address to listen on\n"
        "  --data DIR         the folder of the accounts (accounts.json)\n"
        "  --jobs N           calculation workers (default: one per core)\n"
        "Roles: viewer (calculations), engineer (also files), admin (also users and tokens).\n"
        "user add and user passwd read the new password from standard input; token add prints the\n"
        "new token alone on its last line: it is shown once and stored only as a hash.\n"
        "SIGTERM stops the server gracefully: requests under way finish, new ones are refused.\n");
}

}  // namespace rz::server
