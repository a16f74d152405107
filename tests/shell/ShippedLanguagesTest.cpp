// The language files shipped in lang/: well formed, and the English one leaves no Russian text in
// the windows designed with captions.
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "box/Gost9142Form.h"
#include "main/BottleWindow.h"
#include "platform/RadioGroup.h"
#include "shell/BottleFeatures.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"

using namespace rz;

namespace {

const QString kShippedFolder = QStringLiteral(RUROZORER_TEST_DATA "/../lang");

bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(text).hasMatch();
}

// Every caption of a window's components, radio group items included, with the component name.
std::vector<std::pair<QString, QString>> Captions(const QWidget& window) {
    std::vector<std::pair<QString, QString>> captions;
    for (QObject* component : window.findChildren<QObject*>()) {
        const QString caption = CaptionOf(component);
        if (!caption.isEmpty()) captions.emplace_back(component->objectName(), caption);
        if (const auto* group = qobject_cast<const RadioGroup*>(component))
            for (int i = 0; i < group->count(); ++i)
                captions.emplace_back(component->objectName() + ".Item" + QString::number(i), group->itemText(i));
    }
    return captions;
}

// A text holding "=" cannot be named in a language file (the name ends at the first "="), and the
// language items show each language's own name.
void ExpectNoRussianCaption(const QWidget& window, const QStringList& exempt = {}) {
    for (const auto& [name, caption] : Captions(window)) {
        if (caption.contains(QLatin1Char('=')) || exempt.contains(caption)) continue;
        EXPECT_FALSE(HasCyrillic(caption)) << name.toStdString() << ": " << caption.toStdString();
    }
}

class ShippedLanguagesTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        SetLanguageFolderForTests(kShippedFolder);
    }
    test::FakeServices fake_;
};

TEST_F(ShippedLanguagesTest, EveryLineNamesOneTextOnceWithATranslation) {
    for (const char* file : {"English.lng", "Russian.lng"}) {
        SCOPED_TRACE(file);
        QFile lng(kShippedFolder + "/" + file);
        ASSERT_TRUE(lng.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(lng.readAll()).split(QLatin1Char('\n'));
        QSet<QString> names;
        for (const QString& line : lines) {
            if (line.isEmpty()) continue;  // a blank line separates the windows
            EXPECT_FALSE(line.endsWith(QLatin1Char('\r'))) << line.toStdString();
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            ASSERT_GT(equals, 0) << line.toStdString();
            const QString name = line.left(equals);
            EXPECT_FALSE(names.contains(name)) << "twice: " << name.toStdString();
            EXPECT_FALSE(line.mid(equals + 1).isEmpty()) << "no translation: " << name.toStdString();
            names.insert(name);
        }
        EXPECT_TRUE(names.contains(QStringLiteral("language")));
    }
    QStringList files, names;
    ListLanguages(files, names);
    EXPECT_EQ(names[files.indexOf("English.lng")], "English");
    EXPECT_EQ(names[files.indexOf("Russian.lng")], "Русский");
}

TEST_F(ShippedLanguagesTest, EnglishTranslatesTheWholeMainWindowAndItsMenu) {
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    TFBottle window(TFBottle::Options{false, false, true});
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");
    QStringList languageNames;
    for (const QAction* item : window.findChild<QMenu*>("LanguageMenu")->actions()) languageNames << item->text();
    ExpectNoRussianCaption(window, languageNames);
    // Texts the program builds itself.
    for (const char* text : {"Номинальный объём превосходит объём бутылки!",
                             "Стоимость решётки не может быть меньше стоимости работы по высчке и сборке!",
                             "Ошибка в файле bottle.ini", "О программе", "Файл руководства пользователя не найден",
                             "Не удалось создать PDF-отчёт", "Режим дежурства"})
        EXPECT_FALSE(HasCyrillic(LocalizedText(QString::fromUtf8(text)))) << text;
}

TEST_F(ShippedLanguagesTest, EnglishTranslatesTheBoxStrengthWindow) {
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    TFGOST914290 window;
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");
    ExpectNoRussianCaption(window);
    for (const char* word : {"не проводится", "не требуется", "экспериментально"})
        EXPECT_FALSE(HasCyrillic(LocalizedText(QString::fromUtf8(word)))) << word;
}

}  // namespace
