#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace rz {
namespace {

struct QtTranslationsState {
    QString languageCode;
    std::unique_ptr<QTranslator> translator;
};

QtTranslationsState& State() {
    static QtTranslationsState state;
    return state;
}

}  // namespace

void UseQtTranslations(const QString& languageCode) {
    QtTranslationsState& state = State();
    if (languageCode == state.languageCode || !QCoreApplication::instance()) return;
    state.languageCode = languageCode;
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator.get());
        state.translator.reset();
    }
    if (!languageCode.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLocale(languageCode), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator.get()))
            state.translator = std::move(translator);
    }
    // Qt posts a language change to every window. The program's windows take their captions from
    // ApplyLanguage when the language switches, and the main window would recalculate once more.
    QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
}

QString QtTranslationsLanguage() { return State().languageCode; }

}  // namespace rz
