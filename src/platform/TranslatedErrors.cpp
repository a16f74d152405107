/*
 * Turns a captured error into a message in the interface's language: a box count error by
 * translating its pattern, then filling in the count; an application error by translating its
 * whole text.
 */
#include "platform/TranslatedErrors.h"

#include "platform/Localization.h"

namespace rz {

AppError TranslatedCountError(const EBoxCountOutOfRange& error) {
    return AppError(error.TextFrom(LocalizedText(EBoxCountOutOfRange::Pattern(error.count()))));
}

QString TranslatedErrorText(const std::exception_ptr& error) {
    // A null error gives the empty text.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const EBoxCountOutOfRange& e) {
        return TranslatedCountError(e).text();
    } catch (const AppError& e) {
        return LocalizedText(e.text());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace rz
