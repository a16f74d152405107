#pragma once
// The server's settings: built-in defaults, then server.ini (section [Server]), then the command
// line. Every limit the service applies lives here, so a plant's IT finds them in one place.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace rz::server {

struct ServerSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 8470;                 // 0 picks a free port
    QString certificateFile;         // TLS when both are given (PEM)
    QString keyFile;
    int jobs = 0;                    // calculation workers; 0: one per core
    int queueLength = 64;            // calculations waiting for a worker before 503
    int timeLimitMs = 10000;         // one calculation, from its arrival in the queue
    int headerTimeoutMs = 10000;     // the request line and headers, from their first byte
    int bodyTimeoutMs = 60000;       // the whole body
    int writeTimeoutMs = 30000;      // one write of the answer to a client that does not read
    int keepAliveTimeoutMs = 5000;   // an idle connection waiting for its next request
    int keepAliveRequests = 1000;    // requests on one connection
    int maxConnections = 256;        // connections served at once; more wait for a free place
    std::int64_t bodyLimit = 1 << 20;        // bytes of a request body
    std::int64_t rangeBodyLimit = 64 << 20;  // bytes of a range table
    double ratePerSecond = 50;       // requests per second and client; 0: no limit
    int rateBurst = 100;             // requests a client may send at once
    int sessionIdleMs = 8 * 3600 * 1000;  // a browser session ends after this long unused
    QString dataFolder;              // accounts; the default: the user's data folder
    QString webFolder;               // the browser page; the default: the shipped "web" folder
    QString accessLog;               // a file for the access log; empty: standard output

    bool Tls() const { return !certificateFile.isEmpty() || !keyFile.isEmpty(); }
    // One worker per core when jobs is 0.
    int Workers() const;
};

// The data folder a user's server keeps its accounts in when none is given.
QString DefaultDataFolder();

// Reads [Server] of a settings file into `settings`. Raises AppError naming the file and key of
// a value that is missing or wrong, and EInOutError for a file that cannot be read.
void LoadSettingsFile(const QString& fileName, ServerSettings& settings);
// "HOST:PORT" ("[::1]:8470" for IPv6); false when it is none.
bool ParseListenAddress(const QString& text, QString& host, int& port);
// HOST:PORT as a client writes it.
QString ListenAddressText(const QString& host, int port);

// What the command line asks for.
struct CommandLine {
    QString configFile;
    QString listen;       // as given; empty: the settings' address
    QString dataFolder;
    int jobs = 0;         // 0: not given
    QStringList command;  // "user add NAME" …; empty: serve
    bool help = false;
    bool version = false;
};

// Parses the arguments (without the program's name). Empty when they are valid, otherwise why not.
QString ParseCommandLine(const QStringList& arguments, CommandLine& line);
// The settings a command line makes: the defaults, its settings file, then its options. Raises
// AppError for a bad settings file or option value.
ServerSettings SettingsOf(const CommandLine& line);
QString UsageText();

}  // namespace rz::server
