// rurozorer-server: the calculation as an HTTP service, and its accounts on the command line.
// See UsageText() in src/server/ServerSettings.cpp and the manual page rurozorer-server(1).
#include <sys/stat.h>

#include <QApplication>
#include <cstdio>

#include "Version.h"
#include "platform/Errors.h"
#include "server/AccountsCommand.h"
#include "server/ServerProgram.h"
#include "server/ServerSettings.h"

int main(int argc, char** argv) {
    // Whatever the service writes (accounts, temporary files of a request) is its own alone.
    umask(077);
    rz::server::BlockStopSignals();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rurozorer"));

    rz::server::CommandLine line;
    if (const QString refusal = rz::server::ParseCommandLine(QApplication::arguments().mid(1), line); !refusal.isEmpty()) {
        std::fprintf(stderr, "rurozorer-server: %s\n", refusal.toUtf8().constData());
        return 2;
    }
    if (line.help) {
        std::fputs(rz::server::UsageText().toUtf8().constData(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("rurozorer-server %d.%d\n", RUROZORER_VERSION_MAJOR, RUROZORER_VERSION_MINOR);
        return 0;
    }
    rz::server::ServerSettings settings;
    try {
        settings = rz::server::SettingsOf(line);
    } catch (const rz::AppError& e) {
        std::fprintf(stderr, "rurozorer-server: %s\n", e.text().toUtf8().constData());
        return 2;
    }
    if (!line.command.isEmpty())
        return rz::server::RunAccountsCommand(line.command, settings.dataFolder, stdin, stdout, stderr);
    return rz::server::RunServer(settings, stdout, stderr);
}
