#pragma once
// Qt's own texts (the file dialog, the buttons of message boxes) in the interface language: the
// translation catalogue Qt was installed with for the language's code.
#include <QString>

namespace rz {

// Installs Qt's translations for a language code ("ru", "en"); an empty code, or one without a
// catalogue, leaves Qt's texts as Qt writes them (English). Nothing happens while the code is the
// one in force.
void UseQtTranslations(const QString& languageCode);
// The code in force; empty before any was used.
QString QtTranslationsLanguage();

}  // namespace rz
