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

// Code that runs a window's commands itself, as duty mode clicks the search button, owns the
// errors of those commands: while a capture lives, a guarded command that fails ends as usual
// but its message is kept here instead of being shown. Captures nest; the innermost one keeps.
class CommandErrorCapture {
public:
    CommandErrorCapture();
    ~CommandErrorCapture();
    CommandErrorCapture(const CommandErrorCapture&) = delete;
    CommandErrorCapture& operator=(const CommandErrorCapture&) = delete;

    const QStringList& errors() const { return errors_; }
    // Raises the first kept error as the caller's own (AppError with its text); nothing kept:
    // nothing happens.
    void RaiseFirst() const;

    // The capture in force, or null.
    static CommandErrorCapture* Current();
    void Keep(const QString& message) { errors_ << message; }

private:
    QStringList errors_;
    CommandErrorCapture* previous_;
};

// Shows the message of an error that ended a command, or keeps it in the capture in force.
void ReportCommandError(const QString& message, QWidget* parent);

// Runs the command; returns false when an error ended it (the message was shown).
template <class Command>
bool RunGuarded(QWidget* parent, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const AppError& error) {
        ReportCommandError(error.text(), parent);
    } catch (const std::exception& error) {
        ReportCommandError(QString::fromLocal8Bit(error.what()), parent);
    }
    return false;
}

}  // namespace rz
