#pragma once
// Every command (click, menu item, timer tick, activation) runs inside this guard: an error
// ends the command, is shown in the standard message box, and the window stays usable.
#include <QString>
#include <QStringList>
#include <exception>
#include <utility>

#include "platform/Errors.h"
#include "platform/Services.h"

namespace rz {

// Code that runs a window's commands itself (duty mode clicking the search, a report clicking the
// calculation) owns the errors of those commands: while a capture lives, a guarded command that
// fails ends as usual, but its error is kept here instead of being shown, so that the caller can
// end with it as its own. Captures nest; the innermost one keeps.
class CommandErrorCapture {
public:
    CommandErrorCapture();
    ~CommandErrorCapture();
    CommandErrorCapture(const CommandErrorCapture&) = delete;
    CommandErrorCapture& operator=(const CommandErrorCapture&) = delete;

    // The messages of every error kept, in order.
    const QStringList& errors() const { return errors_; }
    bool Failed() const { return static_cast<bool>(first_); }
    // Raises the first error kept, as it was raised; nothing kept: nothing happens.
    void RethrowIfFailed() const;
    void RaiseFirst() const { RethrowIfFailed(); }

    // The capture in force, or null.
    static CommandErrorCapture* Current();
    void Keep(std::exception_ptr error, const QString& message);

private:
    QStringList errors_;
    std::exception_ptr first_;
    CommandErrorCapture* previous_;
};

// Shows the message of an error that ended a command, or keeps the error in the capture in force.
void ReportCommandError(std::exception_ptr error, const QString& message, QWidget* parent);

// Runs the command; returns false when an error ended it (the message was shown, or the error
// went to the capture in force).
template <class Command>
bool RunGuarded(QWidget* parent, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const AppError& error) {
        ReportCommandError(std::current_exception(), error.text(), parent);
    } catch (const std::exception& error) {
        ReportCommandError(std::current_exception(), QString::fromLocal8Bit(error.what()), parent);
    }
    return false;
}

}  // namespace rz
