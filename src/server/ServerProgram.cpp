#include "server/ServerProgram.h"

#include <pthread.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <thread>

#include "platform/Errors.h"
#include "server/Service.h"

namespace rz::server {
namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

void Print(std::FILE* file, const QString& text) {
    std::fputs(text.toUtf8().constData(), file);
    std::fflush(file);
}

}  // namespace

void BlockStopSignals() {
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A client gone while its answer is written is an error of that write, not of the process.
    signal(SIGPIPE, SIG_IGN);
}

int RunServer(const ServerSettings& settings, std::FILE* out, std::FILE* err) {
    // The windows' language files keep their choice in settings.ini: the service's own, in its
    // data folder, never a user's.
    const QString settingsFolder = settings.dataFolder + QStringLiteral("/settings");
    QDir().mkpath(settingsFolder);
    qputenv("APPDATA", QFile::encodeName(settingsFolder));

    std::unique_ptr<Service> service;
    int port = 0;
    try {
        service = std::make_unique<Service>(settings);
        port = service->Bind();
    } catch (const AppError& e) {
        Print(err, QStringLiteral("rurozorer-server: %1\n").arg(e.text()));
        return 1;
    }
    Print(out, QStringLiteral("listening on %1\n").arg(ListenAddressText(settings.host, port)));

    std::thread waiter([&service] {
        const sigset_t stop = StopSignals();
        int signal = 0;
        sigwait(&stop, &signal);
        service->Stop();
    });
    // Once every connection is done the workers end (the event loop still serving the jobs that
    // wait for it), then the loop.
    std::thread serving([&service] {
        service->Listen();
        service->StopWorkers();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    serving.join();
    service->Stop();
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    service.reset();
    return 0;
}

}  // namespace rz::server
