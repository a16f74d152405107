/*
 * Runs a callable on the Qt application's thread, blocks the caller until it ends, and rethrows
 * any exception it raised.
 */
#include "server/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>

namespace rz::server {

void RunOnGuiThread(const std::function<void()>& work) {
    QCoreApplication* application = QCoreApplication::instance();
    // With no application, or when already on its thread, the work runs in place; a blocking
    // queued call to the caller's own thread would never return.
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        application,
        [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace rz::server
