#pragma once
// Every command (click, menu item, timer tick, activation) runs inside this guard: an error
// ends the command, is shown in the standard message box, and the window stays usable.
#include <exception>
#include <utility>

#include "platform/Errors.h"
#include "platform/Services.h"

namespace rz {

// Runs the command; returns false when an error ended it (the message was shown).
template <class Command>
bool RunGuarded(QWidget* parent, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const AppError& error) {
        ShowErrorMessage(error.text(), parent);
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromLocal8Bit(error.what()), parent);
    }
    return false;
}

}  // namespace rz
