/*
 * Keeps one process-wide store of the language in force and of every window's captions as first
 * seen, and re-sets captions from that store. RememberCaptions records each named component's
 * caption, tool tip and radio items under keys built from the window's class and the component's
 * name. It must run before any language is applied, because only the first text seen under a key
 * is kept as the source. LoadLanguage reads a language file from the language folder into the
 * translations, saves its name in settings.ini and switches Qt's own texts. ApplyLanguage then
 * sets each remembered text to LocalizedText of it, and InitFormLanguage runs these steps in that
 * order.
 */
#include "platform/Localization.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStandardPaths>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolders.h"
#include "platform/RadioGroup.h"
#include "platform/TabSheet.h"
#include "platform/LanguageFile.h"
#include "platform/QtTranslations.h"

namespace rz {

namespace {

// The source language's file name: the current language at start, and the only entry offered when
// the folder holds no language files.
const QString kSourceLanguageFile = QStringLiteral("Russian.lng");
// The code of the source language, for Qt's own texts while no language file is in force.
const QString kSourceLanguageCode = QStringLiteral("ru");
// The line of a language file that names its language's code for Qt's own texts.
const QString kLanguageCodeLine = QStringLiteral("locale");

// The process-wide state: the language in force, the captions as first seen, the test hooks.
struct LocalizationState {
    // Translation by source text; of lines with the same name the first wins.
    QHash<QString, QString> translations;
    // The values holding "=" of every line, by name in file order: a source text that holds "="
    // itself is split there too (see LocalizedText).
    QHash<QString, QStringList> valuesWithEquals;
    // Source texts by key "Class.object.Caption", "Class.object.Hint" or "Class.object.ItemN";
    // only the first text seen for a key is stored.
    QHash<QString, QString> sourceCaptions;
    QString currentLanguageFile = kSourceLanguageFile;
    // Set by the test hook; empty means the folder found beside the program.
    QString languageFolderOverride;
    // When set, its answer replaces the system's in UserInterfaceIsEnglish.
    std::function<bool()> englishCheck;
};

// A function-local static, built on first use and shared by every function here.
LocalizationState& State() {
    static LocalizationState state;
    return state;
}

// A component "okButton" on a window of class "MainForm" gives "MainForm.okButton.Caption"; two
// components of one name in one window share a key.
QString CaptionKey(const QWidget* window, const QObject* component) {
    return QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('.') + component->objectName() +
           QStringLiteral(".Caption");
}

QString HintKey(const QWidget* window, const QObject* component) {
    return QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('.') + component->objectName() +
           QStringLiteral(".Hint");
}

// Items are numbered from 0, as the radio group counts them: "Form.kind.Item0".
QString ItemKey(const QWidget* window, const QObject* component, int item) {
    return QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('.') + component->objectName() +
           QStringLiteral(".Item") + QString::number(item);
}

// Another window inside this one (a dialog given this window as parent) has components of its
// own under its own class name; menus are popup windows but belong to the window's menu bar.
bool IsOwnWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

// Depth first, each parent before its children. A nested window is skipped with everything inside
// it, while an unnamed object is left out itself but its children are still searched.
void CollectComponents(const QObject* parent, QList<QObject*>& components) {
    for (QObject* child : parent->children()) {
        if (IsOwnWindow(child)) continue;
        if (!child->objectName().isEmpty()) components << child;
        CollectComponents(child, components);
    }
}

// The named components of a window, in creation order.
QList<QObject*> Components(const QWidget* window) {
    QList<QObject*> components;
    CollectComponents(window, components);
    return components;
}

}  // namespace

// APPDATA is used where it is set, and the system's generic configuration folder elsewhere. The
// folder is created on every call so the file can be written at once.
QString SettingsFileName() {
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = QDir(base).filePath(QStringLiteral("Zedoruda"));
    QDir().mkpath(folder);
    return folder + QStringLiteral("/settings.ini");
}

QString LanguageFolderBeside(const QString& programFolder) {
    return ShippedFolderBeside(programFolder, QStringLiteral("lang"));
}

QString LanguageFolder() {
    const QString& folder = State().languageFolderOverride;
    if (!folder.isEmpty()) return folder;
    return LanguageFolderBeside(QCoreApplication::applicationDirPath());
}

// Each display name comes from the first line named "language", compared without case. When that
// value is empty, or the file cannot be read, the base name stands, as "English" for
// "English.lng". The listing is unsorted and includes hidden files.
void ListLanguages(QStringList& files, QStringList& names) {
    files.clear();
    names.clear();
    const QDir folder(LanguageFolder());
    const QStringList entries = folder.entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& file : entries) {
        QString name = QFileInfo(file).completeBaseName();
        std::vector<LanguageLine> lines;
        if (ReadLanguageFile(folder.filePath(file), lines)) {
            for (const LanguageLine& line : lines) {
                if (line.name.compare(QLatin1String("language"), Qt::CaseInsensitive) != 0) continue;
                if (!line.value.isEmpty()) name = line.value;
                break;
            }
        }
        files << file;
        names << name;
    }
    // With no language file in the folder the list still offers the source language, so a chooser
    // is never empty.
    if (files.isEmpty()) {
        files << kSourceLanguageFile;
        names << QStringLiteral("Русский");
    }
}

namespace {

bool ReadLanguage(const QString& fileName) {
    LocalizationState& state = State();
    // Cleared before any check, so a file that fails to load leaves no translations and every text
    // shows in the source language.
    state.translations.clear();
    state.valuesWithEquals.clear();
    // A language is a file of the language folder: a name from settings.ini that reaches
    // elsewhere ("../x", "/etc/x") is treated as a missing file.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String(".."))
        return false;
    const QString path = LanguageFolder() + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile()) return false;
    std::vector<LanguageLine> lines;
    if (!ReadLanguageFile(path, lines)) return false;
    QHash<QString, QString> translations;
    QHash<QString, QStringList> valuesWithEquals;
    // Every value holding "=" is kept under its name, duplicates included, because LocalizedText
    // searches them all; translations keep only the first value.
    for (LanguageLine& line : lines) {
        if (line.value.contains(QLatin1Char('='))) valuesWithEquals[line.name] << line.value;
        if (!translations.contains(line.name)) translations.insert(line.name, std::move(line.value));
    }
    state.currentLanguageFile = fileName;
    // The choice is saved so the next start loads the same file. A failed write makes the load
    // count as failed, and the translations stay empty.
    try {
        IniFile settings(SettingsFileName());
        settings.Load();
        settings.WriteString(QStringLiteral("Interface"), QStringLiteral("Language"), fileName);
        settings.Save();
    } catch (const AppError&) {
        return false;
    }
    // The new tables are moved in only after the settings are saved.
    state.translations = std::move(translations);
    state.valuesWithEquals = std::move(valuesWithEquals);
    return true;
}

}  // namespace

bool LoadLanguage(const QString& fileName) {
    const bool loaded = ReadLanguage(fileName);
    // Without a language file in force the interface shows the source language.
    UseQtTranslations(loaded ? State().translations.value(kLanguageCodeLine) : kSourceLanguageCode);
    return loaded;
}

QString CurrentLanguageFile() { return State().currentLanguageFile; }

// A translation that is empty counts as none.
QString LocalizedText(const QString& text) {
    const LocalizationState& state = State();
    const auto found = state.translations.constFind(text);
    if (found != state.translations.constEnd() && !found->isEmpty()) return *found;
    // A text holding "=" (as "(K0=1,86)") is written in the file as it stands, "=" and its
    // translation; the line's name then ends at the text's first "=", and its value begins with
    // the rest of the text and "=".
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) return text;
    // For "(K0=1,86)" the name looked up is "(K0" and rest is "1,86)=". The file line
    // "(K0=1,86)=(K0=1.86)" was stored with value "1,86)=(K0=1.86)", which starts with rest, so
    // "(K0=1.86)" is returned. A value equal to rest, with nothing after it, is passed over.
    const QString rest = text.mid(equals + 1) + QLatin1Char('=');
    for (const QString& value : state.valuesWithEquals.value(text.left(equals)))
        if (value.startsWith(rest) && value.size() > rest.size()) return value.mid(rest.size());
    return text;
}

// QGroupBox is tried first, so a radio group, being a group box, gives its title.
QString CaptionOf(const QObject* component) {
    if (const auto* group = qobject_cast<const QGroupBox*>(component)) return group->title();
    if (const auto* label = qobject_cast<const QLabel*>(component)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(component)) return button->text();
    if (const auto* sheet = qobject_cast<const TabSheet*>(component)) return sheet->caption();
    if (const auto* action = qobject_cast<const QAction*>(component)) return action->text();
    if (const auto* menu = qobject_cast<const QMenu*>(component)) return menu->title();
    return QString();
}

// Tries the kinds in the same order as CaptionOf, so a caption is written where it was read; any
// other kind is left untouched.
void SetCaptionOf(QObject* component, const QString& caption) {
    if (auto* group = qobject_cast<QGroupBox*>(component))
        group->setTitle(caption);
    else if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(component))
        button->setText(caption);
    else if (auto* sheet = qobject_cast<TabSheet*>(component))
        sheet->setCaption(caption);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(caption);
    else if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(caption);
}

// A key already present is never overwritten, so a second call made after a translation was
// applied keeps the source text, not the translated one.
void RememberCaptions(QWidget* window) {
    if (!window) return;
    QHash<QString, QString>& captions = State().sourceCaptions;
    for (QObject* component : Components(window)) {
        const QString caption = CaptionOf(component);
        const QString key = CaptionKey(window, component);
        if (!caption.isEmpty() && !captions.contains(key)) captions.insert(key, caption);
        // Hints are remembered and translated like captions.
        if (const auto* widget = qobject_cast<const QWidget*>(component); widget && !widget->toolTip().isEmpty()) {
            const QString hintKey = HintKey(window, component);
            if (!captions.contains(hintKey)) captions.insert(hintKey, widget->toolTip());
        }
        // Items are keyed by index, so an item keeps the text first seen at its position.
        if (const auto* group = qobject_cast<const RadioGroup*>(component)) {
            for (int i = 0; i < group->count(); ++i) {
                const QString item = group->itemText(i);
                const QString itemKey = ItemKey(window, component, i);
                if (!item.isEmpty() && !captions.contains(itemKey)) captions.insert(itemKey, item);
            }
        }
    }
}

// Components with no remembered text keep what they show. A text missing from the language file
// comes back as its source text, so switching back to the source language restores every caption.
void ApplyLanguage(QWidget* window) {
    if (!window) return;
    const QHash<QString, QString>& captions = State().sourceCaptions;
    for (QObject* component : Components(window)) {
        const auto caption = captions.constFind(CaptionKey(window, component));
        if (caption != captions.constEnd()) SetCaptionOf(component, LocalizedText(*caption));
        const auto hint = captions.constFind(HintKey(window, component));
        if (auto* widget = qobject_cast<QWidget*>(component); widget && hint != captions.constEnd())
            widget->setToolTip(LocalizedText(*hint));
        if (auto* group = qobject_cast<RadioGroup*>(component)) {
            for (int i = 0; i < group->count(); ++i) {
                const auto item = captions.constFind(ItemKey(window, component, i));
                if (item != captions.constEnd()) group->setItemText(i, LocalizedText(*item));
            }
        }
    }
}

// The test hook answers first. Otherwise the first of the user's interface languages decides, so
// "en-GB" gives English; the system locale's language is used only when that list is empty.
bool UserInterfaceIsEnglish() {
    const std::function<bool()>& check = State().englishCheck;
    if (check) return check();
    const QLocale system = QLocale::system();
    const QStringList uiLanguages = system.uiLanguages();
    const QLocale::Language primary =
        uiLanguages.isEmpty() ? system.language() : QLocale(uiLanguages.first()).language();
    return primary == QLocale::English;
}

void InitFormLanguage(QWidget* window) {
    RememberCaptions(window);
    QString language;
    try {
        IniFile settings(SettingsFileName());
        settings.Load();
        language = settings.ReadString(QStringLiteral("Interface"), QStringLiteral("Language"));
    } catch (const AppError&) {
        // An unreadable settings file is a first start.
    }
    // With no saved choice, English.lng is used for an English interface, else the source
    // language.
    if (language.isEmpty()) language = UserInterfaceIsEnglish() ? QStringLiteral("English.lng") : kSourceLanguageFile;
    // The result is not checked: a file that does not load leaves the source texts, which
    // ApplyLanguage then shows.
    LoadLanguage(language);
    ApplyLanguage(window);
}

// Trailing slashes are removed, but a lone "/" is kept.
void SetLanguageFolderForTests(const QString& folder) {
    QString cleaned = folder;
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/'))) cleaned.chop(1);
    State().languageFolderOverride = cleaned;
}

void SetUserInterfaceEnglishCheckForTests(std::function<bool()> check) { State().englishCheck = std::move(check); }

// A fresh state makes the source file current again and clears both hooks; the empty code removes
// Qt's translator.
void ResetLocalizationForTests() {
    State() = LocalizationState{};
    UseQtTranslations(QString());
}

}  // namespace rz
