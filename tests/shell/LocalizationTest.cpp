/*
 * Checks the language layer. It covers how a language file's lines are read and matched to texts,
 * how available languages are listed and named, and how loading a language records it in
 * settings.ini. It also checks which names may be loaded, where the settings file and the language
 * folder live, how the start-up language is chosen, and that the shipped language files are well
 * formed.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSet>
#include <QWidget>

#include "platform/LanguageFile.h"
#include "shell/LocalizationFixture.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

// Pairs the two parallel lists from ListLanguages into a file-to-name map. The loop stops at the
// shorter list, so a size mismatch fails the EXPECT without indexing past either list.
QMap<QString, QString> LanguagesListed() {
    QStringList files, names;
    ListLanguages(files, names);
    EXPECT_EQ(files.size(), names.size());
    QMap<QString, QString> listed;
    for (int i = 0; i < files.size() && i < names.size(); ++i) listed.insert(files[i], names[i]);
    return listed;
}

}  // namespace

using Localization = LocalizationFixture;

TEST_F(Localization, TextsTranslateOnlyByTheirExactName) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // A line's name runs up to its first "=", and the rest of the line is the value. A text that
    // holds "=" is instead matched against the start of a value. For example, the text "a=b" and
    // the line "a=b=c=d" give the name "a" and the value "b=c=d". That value begins with "b=", so
    // the translation is "c=d". CR, LF and CRLF all end a line, and a leading BOM is skipped.
    const Case cases[] = {
        {"Отчёты=Reports\n", "Отчёты", "Reports"},
        {"Отчёты = Reports\n", "Отчёты", "Отчёты"},     // the name ends in a space
        {"Отчёты = Reports\n", "Отчёты ", " Reports"},  // nothing is trimmed
        {"Отчёты=Reports \n", "Отчёты", "Reports "},
        {"отчёты=Reports\nОТЧЁТЫ=Reports\n", "Отчёты", "Отчёты"},  // names are case-sensitive
        {"Отчёты=\n", "Отчёты", "Отчёты"},                         // an empty value translates nothing
        {"Отчёты=\nОтчёты=Reports\n", "Отчёты", "Отчёты"},         // the first line wins, even when empty
        {"Отчёты=Reports\nОтчёты=Other\n", "Отчёты", "Reports"},
        {"a=b=c\n", "a", "b=c"},
        {"Отчёты\nОтчёты=Reports", "Отчёты", "Reports"},  // a line without "=" is ignored
        {"\xEF\xBB\xBFОтчёты=Reports\r\n", "Отчёты", "Reports"},
        {"x=1\r\nОтчёты=Reports\r\ny=2", "Отчёты", "Reports"},
        {"x=1\rОтчёты=Reports\ry=2", "Отчёты", "Reports"},
        {"x=1\r\rОтчёты=Reports\n\ny=2", "y", "2"},
        {"Отчёты=Reports", "Помощь", "Помощь"},
        // A text that holds "=" stands in the file as it is, "=" and the translation: the line's
        // name ends at the text's first "=", and the rest of the text opens its value.
        {"Влажность (K0=1,86)=Humidity (K0=1.86)\n", "Влажность (K0=1,86)", "Humidity (K0=1.86)"},
        {"a=b=c=d\n", "a=b", "c=d"},     // the translation may hold "=" itself
        {"a=c=x\na=b=y\n", "a=b", "y"},  // the line whose value goes on as the text does
        {"a=b=\n", "a=b", "a=b"},        // nothing after the text: untranslated
        {"a=bc=x\n", "a=b", "a=b"},      // "=" must follow the whole text
        {"A=b=x\n", "a=b", "a=b"},
    };
    // Each case rewrites and reloads Test.lng, so no translation carries over from the previous
    // case.
    for (const Case& c : cases) {
        WriteLanguage("Test.lng", c.file);
        ASSERT_TRUE(LoadLanguage("Test.lng"));
        EXPECT_EQ(LocalizedText(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << "file " << c.file << " text " << c.text;
    }
}

// Without a load, the English file on disk has no effect, and the current language still reads as
// Russian.lng.
TEST_F(Localization, EveryTextIsItselfBeforeALanguageIsLoaded) {
    WriteLanguage("English.lng", "Отчёты=Reports\n");
    EXPECT_EQ(LocalizedText("Отчёты"), "Отчёты");
    EXPECT_EQ(CurrentLanguageFile(), "Russian.lng");
}

// Worked through: the BOM is dropped, and the empty line and "no sign" are skipped. "a =b" keeps
// the space in its name. "c= d=e" splits at the first "=", and "=f" gives an empty name.
TEST(LanguageFile, LinesKeepTheirNamesAndValuesInFileOrder) {
    const std::vector<LanguageLine> lines = ParseLanguageText(
        "\xEF\xBB\xBF"
        "a =b\r\n\r\nno sign\rc= d=e\n=f\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, "a ");
    EXPECT_EQ(lines[0].value, "b");
    EXPECT_EQ(lines[1].name, "c");
    EXPECT_EQ(lines[1].value, " d=e");
    EXPECT_EQ(lines[2].name, "");
    EXPECT_EQ(lines[2].value, "f");
}

// Listing keeps only files ending in .lng, so the text file and the folder are left out. The name
// comes from the first line named "language" in any case, and the file name without .lng is used
// when there is none. Blank.lng shows that an empty first language line falls back to the file
// name without reaching the later "Language=Other".
TEST_F(Localization, ListedLanguagesTakeTheirNameFromTheLanguageLineInAnyCase) {
    WriteLanguage("Deutsch.lng", "Отчёты=Berichte\nLANGUAGE=Deutsch\nlanguage=Zweite\n");
    WriteLanguage("Plain.lng", "Отчёты=Reports\n");
    WriteLanguage("Blank.lng", "language=\nLanguage=Other\n");
    WriteLanguage("my.lang.lng", "\xEF\xBB\xBFlanguage=Mine\r\n");
    WriteLanguage("notes.txt", "language=Notes\n");
    ASSERT_TRUE(QDir(languages_.path()).mkdir("Folder.lng"));
    const QMap<QString, QString> expected{
        {"Deutsch.lng", "Deutsch"}, {"Plain.lng", "Plain"}, {"Blank.lng", "Blank"}, {"my.lang.lng", "Mine"}};
    EXPECT_EQ(LanguagesListed(), expected);

    // The language line names the language; as a text to translate it is compared exactly.
    ASSERT_TRUE(LoadLanguage("Deutsch.lng"));
    // As texts to translate, "LANGUAGE" and "language" are different names, and "Language" has no
    // line at all.
    EXPECT_EQ(LocalizedText("LANGUAGE"), "Deutsch");
    EXPECT_EQ(LocalizedText("language"), "Zweite");
    EXPECT_EQ(LocalizedText("Language"), "Language");
}

// The loop covers both an empty folder and one that does not exist. Either way Russian.lng is
// still offered, but loading it fails because there is no file, and no settings file is created.
TEST_F(Localization, WithoutLanguageFilesOnlyRussianIsOfferedAndItDoesNotLoad) {
    for (const QString& folder : {languages_.path(), languages_.filePath("missing")}) {
        SetLanguageFolderForTests(folder);
        QStringList files, names;
        ListLanguages(files, names);
        EXPECT_EQ(files, QStringList{"Russian.lng"});
        EXPECT_EQ(names, QStringList{"Русский"});
        EXPECT_FALSE(LoadLanguage("Russian.lng"));
        EXPECT_EQ(CurrentLanguageFile(), "Russian.lng");
    }
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

// Loading writes Interface/Language and leaves the other sections of settings.ini as they were.
TEST_F(Localization, LoadingWritesTheLanguageIntoTheSettingsAndKeepsTheRest) {
    WriteSettings("[Duty]\r\nEnabled=1\r\nInputDir=C:\\in\r\n");
    WriteLanguage("English.lng", "Отчёты=Reports\n");
    ASSERT_TRUE(LoadLanguage("English.lng"));
    EXPECT_EQ(CurrentLanguageFile(), "English.lng");
    EXPECT_EQ(LocalizedText("Отчёты"), "Reports");
    IniFile settings = ReadSettings();
    EXPECT_EQ(settings.ReadString("Interface", "Language"), "English.lng");
    EXPECT_EQ(settings.ReadString("Duty", "Enabled"), "1");
    EXPECT_EQ(settings.ReadString("Duty", "InputDir"), "C:\\in");

    // A missing file empties the translations and changes neither the language nor the settings.
    EXPECT_FALSE(LoadLanguage("Missing.lng"));
    EXPECT_EQ(LocalizedText("Отчёты"), "Отчёты");
    EXPECT_EQ(CurrentLanguageFile(), "English.lng");
    EXPECT_EQ(ReadSettings().ReadString("Interface", "Language"), "English.lng");
}

// Names that reach outside the language folder are refused: a subfolder with either slash, "..",
// or an absolute path. Nothing is loaded, even when the file they point to exists.
TEST_F(Localization, ALanguageNameThatLeavesTheLanguageFolderIsNotLoaded) {
    WriteLanguage("English.lng", "Отчёты=Reports\n");
    QDir(languages_.path()).mkdir("sub");
    WriteLanguage("sub/Hidden.lng", "Отчёты=Hidden\n");
    for (const QString& name :
         {QStringLiteral("sub/Hidden.lng"), QStringLiteral("../lang/English.lng"), QStringLiteral("sub\\Hidden.lng"),
          languages_.filePath("English.lng"), QStringLiteral("..")}) {
        EXPECT_FALSE(LoadLanguage(name)) << name.toStdString();
        EXPECT_EQ(LocalizedText("Отчёты"), "Отчёты");
    }
    EXPECT_EQ(CurrentLanguageFile(), "Russian.lng");
}

// The settings file cannot be written, so the load fails and its translations do not take effect.
TEST_F(Localization, ASettingsFileThatCannotBeWrittenFailsTheLoad) {
    WriteLanguage("English.lng", "Отчёты=Reports\n");
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));  // a folder where the file should be
    EXPECT_FALSE(LoadLanguage("English.lng"));
    EXPECT_EQ(LocalizedText("Отчёты"), "Отчёты");
}

// APPDATA takes precedence. Without it, XDG_CONFIG_HOME is used. In both cases the Zedoruda folder
// is created. TearDown restores APPDATA after this test unsets it.
TEST_F(Localization, SettingsLiveInZedorudaUnderAppDataOrTheConfigFolder) {
    const QString appData = appData_.filePath("Roaming/deeper");
    qputenv("APPDATA", appData.toUtf8());
    EXPECT_EQ(SettingsFileName(), appData + "/Zedoruda/settings.ini");
    EXPECT_TRUE(QFileInfo(appData + "/Zedoruda").isDir());

    const bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    const QString configHome = appData_.filePath("config");
    qunsetenv("APPDATA");
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    // XDG_CONFIG_HOME is put back before the checks, so later tests see the original environment.
    const QString fileName = SettingsFileName();
    if (hadConfigHome)
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(QDir::cleanPath(fileName), configHome + "/Zedoruda/settings.ini");
    EXPECT_TRUE(QFileInfo(configHome + "/Zedoruda").isDir());
}

// An empty Language key counts as a first start. The section and key match in any case. A missing
// chosen file falls back to Russian but stays recorded in the settings. When no English file
// ships, an English interface gets Russian and nothing is written.
TEST_F(Localization, StartUpLanguageComesFromTheSettingsOrTheUserInterfaceLanguage) {
    struct Case {
        const char* name;
        bool englishUserInterface;
        const char* settings;  // nullptr: no settings file
        bool englishFileShipped;
        const char* current;
        const char* writtenLanguage;
        const char* reports;
    };
    const Case cases[] = {
        {"first start, English", true, nullptr, true, "English.lng", "English.lng", "Reports"},
        {"first start, other", false, nullptr, true, "Russian.lng", "Russian.lng", "Отчёты"},
        {"first start, English, no file", true, nullptr, false, "Russian.lng", "", "Отчёты"},
        {"empty key", true, "[Interface]\r\nLanguage=\r\n", true, "English.lng", "English.lng", "Reports"},
        {"chosen English", false, "[Interface]\r\nLanguage=English.lng\r\n", true, "English.lng", "English.lng",
         "Reports"},
        {"chosen Russian", true, "[interface]\r\nlanguage=Russian.lng\r\n", true, "Russian.lng", "Russian.lng",
         "Отчёты"},
        {"chosen but missing", true, "[Interface]\r\nLanguage=Missing.lng\r\n", true, "Russian.lng", "Missing.lng",
         "Отчёты"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole table, so each case resets the state and rebuilds its own
        // files.
        ResetLocalizationForTests();
        SetLanguageFolderForTests(languages_.path());
        SetUserInterfaceEnglishCheckForTests([&c] { return c.englishUserInterface; });
        QFile::remove(SettingsPath());
        QFile::remove(languages_.filePath("English.lng"));
        WriteLanguage("Russian.lng", "language=Русский\n");
        if (c.englishFileShipped) WriteLanguage("English.lng", "language=English\nОтчёты=Reports\n");
        if (c.settings) WriteSettings(c.settings);

        QWidget window;
        InitFormLanguage(&window);
        EXPECT_EQ(CurrentLanguageFile(), c.current);
        EXPECT_EQ(LocalizedText("Отчёты"), QString::fromUtf8(c.reports));
        EXPECT_EQ(ReadSettings().ReadString("Interface", "Language"), c.writtenLanguage);
    }
}

// With root/build/bin as the program folder, a lang folder in root is found above it. A lang
// folder beside the program takes precedence, and when neither exists the folder beside the
// program is returned anyway.
TEST(LanguageFolder, IsBesideTheProgramOrInTheSourceTreeAboveIt) {
    QTemporaryDir root;
    const QString program = root.filePath("build/bin");
    ASSERT_TRUE(QDir().mkpath(program));
    EXPECT_EQ(LanguageFolderBeside(program), program + "/lang");  // neither exists

    ASSERT_TRUE(QDir().mkpath(root.filePath("lang")));
    EXPECT_EQ(LanguageFolderBeside(program), QDir::cleanPath(root.filePath("lang")));

    ASSERT_TRUE(QDir().mkpath(program + "/lang"));
    EXPECT_EQ(LanguageFolderBeside(program), program + "/lang");
}

TEST(LanguageFolder, DefaultsToTheFolderBesideTheTestProgram) {
    ResetLocalizationForTests();
    EXPECT_EQ(LanguageFolder(), LanguageFolderBeside(QCoreApplication::applicationDirPath()));
}

// The shipped menu texts must be translated, with no leading or trailing spaces in the
// translation.
TEST_F(Localization, ShippedFilesNameTheirLanguagesAndTranslateTheMenu) {
    SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    const QMap<QString, QString> listed = LanguagesListed();
    EXPECT_EQ(listed.value("Russian.lng"), "Русский");
    EXPECT_EQ(listed.value("English.lng"), "English");

    ASSERT_TRUE(LoadLanguage("English.lng"));
    for (const char* text : {"Отчёты", "Расчёт критерия", "Поиск оптимального диаметра", "Режим дежурства", "Помощь",
                             "Руководство пользователя", "О программе", "Файл руководства пользователя не найден"}) {
        const QString translated = LocalizedText(QString::fromUtf8(text));
        EXPECT_NE(translated, QString::fromUtf8(text));
        EXPECT_EQ(translated.trimmed(), translated) << text;
    }

    // Every line is blank or one text with its translation; a name given twice would be dead.
    for (const char* file : {"English.lng", "Russian.lng"}) {
        QFile f(rz::test::ShippedLanguagesFolder() + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        QSet<QString> names;
        for (const QString& line : QString::fromUtf8(bytes).split('\n')) {
            if (line.isEmpty()) continue;
            const qsizetype eq = line.indexOf('=');
            ASSERT_GT(eq, 0) << file << ": " << line.toStdString();
            EXPECT_FALSE(names.contains(line.left(eq))) << file << ": " << line.toStdString();
            names.insert(line.left(eq));
            EXPECT_FALSE(line.mid(eq + 1).isEmpty()) << file << ": " << line.toStdString();
        }
    }
}
