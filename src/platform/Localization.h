#pragma once
// Interface languages: language files map each Russian source text to its translation.
// Designed windows remember their captions in the source language the first time they are
// seen; applying a language re-sets each caption from the translation of its source text.
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace rz {

// Full path of settings.ini in the per-user folder "Zedoruda"; creates the folder.
QString SettingsFileName();
// Folder of the language files, without a trailing delimiter.
QString LanguageFolder();
// Two parallel lists: file names (with extension) and display names.
void ListLanguages(QStringList& files, QStringList& names);
// Also puts Qt's own texts into the language whose code the file's line "locale" names (the
// source language, Russian, when the file does not load).
bool LoadLanguage(const QString& fileName);
QString CurrentLanguageFile();
// The translation of a source text, or the text itself.
QString LocalizedText(const QString& text);

void RememberCaptions(QWidget* window);
void ApplyLanguage(QWidget* window);
// Remembers the window's captions, loads the start-up language and applies it.
void InitFormLanguage(QWidget* window);

// The caption of a translatable component (label, button, check box, radio button, group box,
// radio group, tab sheet, menu item, menu); empty for every other kind.
QString CaptionOf(const QObject* component);
void SetCaptionOf(QObject* component, const QString& caption);

// The language folder for a program living in programFolder: its "lang", else
// "../share/rurozorer/lang" (an installed program), else "../../lang" (a build tree beside the
// sources), else its "lang" even though it does not exist.
QString LanguageFolderBeside(const QString& programFolder);
// True when the primary language of the user's interface language is English.
bool UserInterfaceIsEnglish();

// Test hooks. An empty folder restores the folder beside the program; an empty check restores
// the one that asks the system.
void SetLanguageFolderForTests(const QString& folder);
void SetUserInterfaceEnglishCheckForTests(std::function<bool()> check);
// Forgets the loaded language, the remembered captions and the test hooks, and leaves Qt's texts
// untranslated; the current language becomes "Russian.lng" again, as at start.
void ResetLocalizationForTests();

}  // namespace rz
