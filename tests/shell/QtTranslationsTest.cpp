// Qt's own texts (file dialog, message box buttons) follow the interface language: the language
// file's "locale" line names Qt's catalogue, and without a language file in force they are Russian.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/SaveFileDialog.h"
#include "shell/LocalizationFixture.h"
#include "platform/QtTranslations.h"
#include "support/FakeServices.h"

using namespace rz;

namespace {

// QtCancel reads the Cancel text through the translation context of Qt's platform theme, so it
// reflects whichever Qt catalogue is installed at the moment of the call.
QString QtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

class QtTranslationsTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteLanguage("Russian.lng", "language=Русский\nlocale=ru\n");
        WriteLanguage("English.lng", "language=English\nlocale=en\n");
        // Plain.lng has no locale line, so loading it names no Qt catalogue, and the steps below
        // expect an empty code for it.
        WriteLanguage("Plain.lng", "language=Plain\n");
    }
};

TEST_F(QtTranslationsTest, QtsTextsFollowTheLanguageFileInForce) {
    struct Step {
        const char* file;
        bool loads;
        const char* code;
        const char* cancel;
    };
    // The steps run in order, and each starts from the state the step before it left. The
    // Missing.lng step comes right after English: its failed load must not keep English in force
    // but bring back the Russian catalogue.
    const Step steps[] = {
        {"Russian.lng", true, "ru", "Отмена"},  {"English.lng", true, "en", "Cancel"},
        {"Missing.lng", false, "ru", "Отмена"},  // the source language shows
        {"Plain.lng", true, "", "Cancel"},       // no catalogue named: Qt's own words
        {"Russian.lng", true, "ru", "Отмена"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file);
        EXPECT_EQ(LoadLanguage(step.file), step.loads);
        EXPECT_EQ(QtTranslationsLanguage(), step.code);
        EXPECT_EQ(QtCancel(), QString::fromUtf8(step.cancel));
    }
    // Resetting leaves no Qt catalogue at all, so Qt's untranslated word shows. A failed load, by
    // contrast, installs the Russian one again.
    ResetLocalizationForTests();
    EXPECT_EQ(QtCancel(), "Cancel");
}

TEST_F(QtTranslationsTest, TheSaveDialogSpeaksTheInterfaceLanguage) {
    ASSERT_TRUE(LoadLanguage("Russian.lng"));
    test::FakeServices fake;
    QTemporaryDir dir;
    // The title is passed in already in Russian, while the Cancel button and the error text come
    // only from the Qt catalogue.
    SaveFileDialog dialog(nullptr, QStringLiteral("Сохранить отчёт PDF"), "report.pdf", "PDF (*.pdf)", "pdf");
    EXPECT_EQ(dialog.windowTitle(), "Сохранить отчёт PDF");
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Отмена");
    dialog.setDirectory(dir.path());
    // A file in a folder that does not exist makes accept report exactly one message through the
    // recording services instead of closing, and that message must be in Russian.
    dialog.selectFile(dir.filePath("missing/report.pdf"));
    dialog.accept();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].text.contains("Каталог не найден")) << fake.messages[0].text.toStdString();
}

}  // namespace
