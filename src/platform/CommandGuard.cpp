/*
 * Keeps the nested error captures as a stack linked through previous_. Each capture pushes itself
 * when it is constructed and puts back the one before it when it is destroyed, so captures must
 * end in the reverse order of their creation.
 */
#include "platform/CommandGuard.h"

namespace rz {
namespace {

// Everything runs on the user-interface thread: one pointer is the whole stack of captures.
CommandErrorCapture* gCapture = nullptr;

}  // namespace

CommandErrorCapture::CommandErrorCapture() : previous_(gCapture) { gCapture = this; }

CommandErrorCapture::~CommandErrorCapture() { gCapture = previous_; }

CommandErrorCapture* CommandErrorCapture::Current() { return gCapture; }

void CommandErrorCapture::RethrowIfFailed() const {
    if (first_) std::rethrow_exception(first_);
}

void CommandErrorCapture::Keep(std::exception_ptr error, const QString& message) {
    errors_ << message;
    // Every message is kept in order, but only the first error is kept for rethrowing.
    if (!first_) first_ = std::move(error);
}

void ReportCommandError(std::exception_ptr error, const QString& message, QWidget* parent) {
    if (CommandErrorCapture* capture = CommandErrorCapture::Current()) {
        capture->Keep(std::move(error), message);
        return;
    }
    // With no capture in force, the message is shown at once.
    ShowErrorMessage(message, parent);
}

}  // namespace rz
