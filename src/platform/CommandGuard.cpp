#include "platform/CommandGuard.h"

namespace rz {
namespace {

// Everything runs on the user-interface thread: one pointer is the whole stack of captures.
CommandErrorCapture* gCapture = nullptr;

}  // namespace

CommandErrorCapture::CommandErrorCapture() : previous_(gCapture) { gCapture = this; }

CommandErrorCapture::~CommandErrorCapture() { gCapture = previous_; }

CommandErrorCapture* CommandErrorCapture::Current() { return gCapture; }

void CommandErrorCapture::RaiseFirst() const {
    if (!errors_.isEmpty()) throw AppError(errors_.front());
}

void ReportCommandError(const QString& message, QWidget* parent) {
    if (CommandErrorCapture* capture = CommandErrorCapture::Current()) {
        capture->Keep(message);
        return;
    }
    ShowErrorMessage(message, parent);
}

}  // namespace rz
