#pragma once
// Every command (click, menu item, timer tick, activation) runs inside this guard: an error
// ends the command, is shown in the standard message box, and the window stays usable.
#include <exception>
#include <utility>

#include "platform/Errors.h"
#include "platform/Services.h"

namespace rz {

// While one lives, a guarded command that fails hands its error over instead of showing it. A
// command that runs another through its button (a report clicking the calculation) thus ends
// with that error as its own, as if it had called the handler. Captures nest; the innermost takes
// the error.
class CommandErrorCapture {
public:
    CommandErrorCapture() : outer_(current_) { current_ = this; }
    ~CommandErrorCapture() { current_ = outer_; }
    CommandErrorCapture(const CommandErrorCapture&) = delete;
    CommandErrorCapture& operator=(const CommandErrorCapture&) = delete;

    static CommandErrorCapture* Current() { return current_; }
    // Keeps the first error; a later one belongs to a command that ran on after it.
    void Keep(std::exception_ptr error) {
        if (!error_) error_ = std::move(error);
    }
    bool Failed() const { return static_cast<bool>(error_); }
    // Raises the kept error, if any.
    void RethrowIfFailed() const {
        if (error_) std::rethrow_exception(error_);
    }

private:
    static inline CommandErrorCapture* current_ = nullptr;
    CommandErrorCapture* outer_;
    std::exception_ptr error_;
};

// Runs the command; returns false when an error ended it (the message was shown, or the error
// went to the capture in force).
template <class Command>
bool RunGuarded(QWidget* parent, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const AppError& error) {
        if (CommandErrorCapture* capture = CommandErrorCapture::Current())
            capture->Keep(std::current_exception());
        else
            ShowErrorMessage(error.text(), parent);
    } catch (const std::exception& error) {
        if (CommandErrorCapture* capture = CommandErrorCapture::Current())
            capture->Keep(std::current_exception());
        else
            ShowErrorMessage(QString::fromLocal8Bit(error.what()), parent);
    }
    return false;
}

}  // namespace rz
