// The settings: server.ini, the command line, and what either refuses.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "server/ServerSettings.h"

using namespace rz::server;

namespace {

// Writes the text as server.ini in the directory and returns the path given to --config.
QString WriteSettings(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("server.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

}  // namespace

// No arguments and no config file give the defaults: bodyLimit 1 << 20 is 1 MiB, rangeBodyLimit 64
// << 20 is 64 MiB, and timeLimitMs 10000 is 10 s.
TEST(ServerSettings, DefaultsListenOnTheLoopbackPort8470) {
    CommandLine line;
    ASSERT_TRUE(ParseCommandLine({}, line).isEmpty());
    const ServerSettings settings = SettingsOf(line);
    EXPECT_EQ(settings.host, "127.0.0.1");
    EXPECT_EQ(settings.port, 8470);
    EXPECT_FALSE(settings.Tls());
    EXPECT_EQ(settings.bodyLimit, 1 << 20);
    EXPECT_EQ(settings.rangeBodyLimit, 64 << 20);
    EXPECT_EQ(settings.timeLimitMs, 10000);
    EXPECT_GE(settings.Workers(), 1);
}

TEST(ServerSettings, TheCommandLineOverridesTheFile) {
    QTemporaryDir dir;
    // The file sets Listen and Jobs, and the command line sets them again. The command line wins
    // for those two (::1, port 0, 5 jobs), while the keys it does not give (Data, TimeLimitSec,
    // BodyLimit, RatePerSecond) keep the file's values.
    const QString file = WriteSettings(dir, "[Server]\nListen=0.0.0.0:9000\nJobs=3\nData=/srv/a\nTimeLimitSec=2\n"
                                            "BodyLimit=2048\nRatePerSecond=2.5\n");
    CommandLine line;
    ASSERT_TRUE(ParseCommandLine({"--config", file, "--listen", "[::1]:0", "--jobs", "5"}, line).isEmpty());
    const ServerSettings settings = SettingsOf(line);
    // The brackets of the IPv6 address are stripped from the host; ListenAddressText puts them
    // back when it joins host and port.
    EXPECT_EQ(settings.host, "::1");
    EXPECT_EQ(settings.port, 0);
    EXPECT_EQ(settings.jobs, 5);
    EXPECT_EQ(settings.dataFolder, "/srv/a");
    // TimeLimitSec=2 is read as seconds and stored as 2000 ms.
    EXPECT_EQ(settings.timeLimitMs, 2000);
    EXPECT_EQ(settings.bodyLimit, 2048);
    EXPECT_DOUBLE_EQ(settings.ratePerSecond, 2.5);
    EXPECT_EQ(ListenAddressText(settings.host, 8470), "[::1]:8470");
}

TEST(ServerSettings, AWrongValueIsRefusedNamingItsKey) {
    struct Case {
        QByteArray text;
        QString named;
    };
    // Each wrong setting must raise an AppError whose text names the key: an unknown key is
    // refused by its own name, a decimal comma is refused, and a Certificate without a Key names
    // Key, the key that is absent.
    for (const Case& c : {Case{"[Server]\nJobs=many\n", "Jobs"}, Case{"[Server]\nListen=nowhere\n", "Listen"},
                          Case{"[Server]\nBodyLimit=-1\n", "BodyLimit"}, Case{"[Server]\nColour=blue\n", "Colour"},
                          Case{"[Server]\nRatePerSecond=1,5\n", "RatePerSecond"},
                          Case{"[Server]\nCertificate=/x.pem\n", "Key"}}) {
        QTemporaryDir dir;
        CommandLine line;
        ASSERT_TRUE(ParseCommandLine({"--config", WriteSettings(dir, c.text)}, line).isEmpty());
        try {
            SettingsOf(line);
            // Reached only when SettingsOf accepts the text.
            ADD_FAILURE() << c.text.constData();
        } catch (const rz::AppError& e) {
            EXPECT_TRUE(e.text().contains(c.named)) << e.text().toStdString();
        }
    }
}

TEST(ServerSettings, TheCommandLineRefusesWhatItCannotUse) {
    struct Case {
        QStringList arguments;
        const char* refusal;
    };
    // The command line returns its refusal as text, empty when all is well; only its opening words
    // are checked. A --jobs of 0 counts as not a number.
    for (const Case& c : {Case{{"--listen", "localhost"}, "--listen needs HOST:PORT"},
                          Case{{"--jobs", "0"}, "--jobs needs a number"},
                          Case{{"--data"}, "--data needs a value"},
                          Case{{"--colour", "blue"}, "unknown option --colour"}}) {
        CommandLine line;
        EXPECT_TRUE(ParseCommandLine(c.arguments, line).startsWith(QLatin1String(c.refusal)))
            << c.arguments.join(' ').toStdString();
    }
    CommandLine line;
    // Options before the first plain word are parsed; that word and everything after it, --role
    // included, become the command and are not read as options.
    ASSERT_TRUE(ParseCommandLine({"--data", "/d", "token", "add", "mes", "--role", "viewer"}, line).isEmpty());
    EXPECT_EQ(line.dataFolder, "/d");
    EXPECT_EQ(line.command, QStringList({"token", "add", "mes", "--role", "viewer"}));
}
