// Where the program finds its language files and guides, in each layout it is run from.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ProgramFolders.h"
#include "platform/Localization.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

void MakeFolders(const QTemporaryDir& root, const QStringList& folders) {
    for (const QString& folder : folders) ASSERT_TRUE(QDir().mkpath(root.filePath(folder)));
}

}  // namespace

TEST(ProgramFolders, ShippedFoldersAreBesideTheProgramThenInstalledThenInTheSourceTree) {
    struct Case {
        QStringList folders;  // under the root; the program lives in usr/bin
        const char* expected;
    };
    const Case cases[] = {
        {{"usr/bin"}, "usr/bin/lang"},  // nothing anywhere: beside, even though it is missing
        {{"usr/bin/lang", "usr/share/rurozorer/lang", "lang"}, "usr/bin/lang"},
        {{"usr/bin", "usr/share/rurozorer/lang", "lang"}, "usr/share/rurozorer/lang"},
        {{"usr/bin", "usr/share/rurozorer/docs", "lang"}, "lang"},  // the guides alone are not the languages
        {{"usr/bin", "lang"}, "lang"},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        MakeFolders(root, c.folders);
        EXPECT_EQ(ShippedFolderBeside(root.filePath("usr/bin"), "lang"), QDir::cleanPath(root.filePath(c.expected)))
            << c.folders.join(' ').toStdString();
    }
}

TEST(ProgramFolders, AnInstalledProgramFindsAndLoadsItsLanguageFiles) {
    // bin/ with share/rurozorer/lang beside it, as the Debian package installs them.
    QTemporaryDir root;
    MakeFolders(root, {"usr/bin", "usr/share/rurozorer/lang"});
    ASSERT_TRUE(QFile::copy(rz::test::ShippedLanguagesFolder() + "/English.lng",
                            root.filePath("usr/share/rurozorer/lang/English.lng")));
    const QString folder = LanguageFolderBeside(root.filePath("usr/bin"));
    EXPECT_EQ(folder, root.filePath("usr/share/rurozorer/lang"));

    SetLanguageFolderForTests(folder);
    QStringList files, names;
    ListLanguages(files, names);
    EXPECT_EQ(files, QStringList{"English.lng"});
    EXPECT_EQ(names, QStringList{"English"});
    ASSERT_TRUE(LoadLanguage("English.lng"));
    EXPECT_EQ(LocalizedText("Помощь"), "Help");
}

TEST(ProgramFolders, OnlyAProgramWithTheInstalledLayoutAndNothingBesideItIsInstalled) {
    struct Case {
        QStringList folders;
        bool installed;
    };
    const Case cases[] = {
        {{"usr/bin", "usr/share/rurozorer"}, true},
        {{"usr/bin/lang", "usr/share/rurozorer"}, false},  // an unpacked copy inside a prefix
        {{"usr/bin", "usr/share/other"}, false},
        {{"build/bin/lang"}, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        MakeFolders(root, c.folders);
        const QString program = root.filePath(c.folders.front().section('/', 0, 1));
        EXPECT_EQ(IsInstalledProgram(program), c.installed) << c.folders.join(' ').toStdString();
    }
}
