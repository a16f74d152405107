#pragma once
// The calculation's errors whose messages are the system's own texts, shown in the interface's
// language: the pattern of the text is translated, then its numbers put in.
#include <QString>
#include <exception>

#include "packing/BoxCountLimits.h"
#include "platform/Errors.h"

namespace rz {

// The error of a count that does not fit its type, its message in the current language.
AppError TranslatedCountError(const EBoxCountOutOfRange& error);

// The message of any error in the current language: a count's through its pattern, any other the
// translation of its whole text (the text itself when the language has none).
QString TranslatedErrorText(const std::exception_ptr& error);

}  // namespace rz
