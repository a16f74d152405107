// The language files shipped in lang/: well formed, and the English one leaves no Russian text in
// the windows designed with captions and fits their controls.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>

#include "box/Gost9142Form.h"
#include "main/BottleWindow.h"
#include "platform/RadioGroup.h"
#include "shell/BottleFeatures.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

bool HasCyrillic(const QString& text) {
    // The pattern matches any code point of the Cyrillic block, U+0400 to U+04FF. It is static, so
    // it is compiled once for all calls.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(text).hasMatch();
}

// Every caption of a window's components, radio group items included, with the component name.
std::vector<std::pair<QString, QString>> Captions(const QWidget& window) {
    std::vector<std::pair<QString, QString>> captions;
    // findChildren searches all descendants, not only direct children. Radio group items get a
    // name built from the group name plus ".Item" and the index, for example RadioGroup4.Item2, so
    // a failure points at the exact item.
    for (QObject* component : window.findChildren<QObject*>()) {
        const QString caption = CaptionOf(component);
        if (!caption.isEmpty()) captions.emplace_back(component->objectName(), caption);
        if (const auto* group = qobject_cast<const RadioGroup*>(component))
            for (int i = 0; i < group->count(); ++i)
                captions.emplace_back(component->objectName() + ".Item" + QString::number(i), group->itemText(i));
    }
    return captions;
}

// The language items show each language's own name.
void ExpectNoRussianCaption(const QWidget& window, const QStringList& exempt = {}) {
    for (const auto& [name, caption] : Captions(window)) {
        // The exemption compares whole captions, so a language name is passed over only when it
        // matches one in the list exactly.
        if (exempt.contains(caption)) continue;
        EXPECT_FALSE(HasCyrillic(caption)) << name.toStdString() << ": " << caption.toStdString();
    }
}

// Every label, check box, radio item and button of a window shows its whole text.
void ExpectTextsFit(const QWidget& window) {
    // Each group's layout is activated first, so its radio buttons have their final widths before
    // the button checks below measure them.
    for (RadioGroup* group : window.findChildren<RadioGroup*>()) group->layout()->activate();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->isHidden()) continue;
        const QFontMetrics metrics(label->font());
        // A word-wrapped label's text is laid into a box as wide as the label and 1000 pixels
        // tall, so the height is what shows overflow. A single-line label needs its full advance
        // width and one line of height.
        const QRect needed =
            label->wordWrap() ? metrics.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text())
                              : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
        EXPECT_LE(needed.width(), label->width())
            << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
        EXPECT_LE(needed.height(), label->height())
            << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QStyle* style = button->style();
        int chrome = 8;  // a push button's padding of 4 pixels at each side
        // For check boxes and radio buttons, the chrome is the style's indicator width plus its
        // label spacing. Every other button kind except push buttons is skipped.
        if (qobject_cast<const QCheckBox*>(button))
            chrome =
                style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else if (qobject_cast<const QRadioButton*>(button))
            chrome = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        else if (!qobject_cast<const QPushButton*>(button))
            continue;
        // For example, a push button whose text advances 80 pixels must be at least 88 pixels
        // wide.
        EXPECT_LE(chrome + button->fontMetrics().horizontalAdvance(button->text()), button->width())
            << button->objectName().toStdString() << " \"" << button->text().toStdString() << "\"";
    }
    // The minimum size hint covers all of a group's items together, so a group narrower than its
    // contents fails here even when each button fits on its own.
    for (const RadioGroup* group : window.findChildren<RadioGroup*>())
        EXPECT_LE(group->minimumSizeHint().width(), group->width()) << group->objectName().toStdString();
}

class ShippedLanguagesTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // Loads then read the real shipped files rather than files a test wrote.
        SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    }
    test::FakeServices fake_;
};

TEST_F(ShippedLanguagesTest, EveryLineNamesOneTextOnceWithATranslation) {
    for (const char* file : {"English.lng", "Russian.lng"}) {
        SCOPED_TRACE(file);
        QFile lng(rz::test::ShippedLanguagesFolder() + "/" + file);
        ASSERT_TRUE(lng.open(QIODevice::ReadOnly));
        // The split is on '\n' only, so a Windows line ending leaves '\r' at the end of each line,
        // which the check below reports.
        const QStringList lines = QString::fromUtf8(lng.readAll()).split(QLatin1Char('\n'));
        QSet<QString> names;
        for (const QString& line : lines) {
            if (line.isEmpty()) continue;  // a blank line separates the windows
            EXPECT_FALSE(line.endsWith(QLatin1Char('\r'))) << line.toStdString();
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // This rejects a line with no '=' or with an empty name. As an ASSERT it ends the
            // whole test, so the remaining files are not checked.
            ASSERT_GT(equals, 0) << line.toStdString();
            const QString name = line.left(equals);
            EXPECT_FALSE(names.contains(name)) << "twice: " << name.toStdString();
            EXPECT_FALSE(line.mid(equals + 1).isEmpty()) << "no translation: " << name.toStdString();
            names.insert(name);
        }
        EXPECT_TRUE(names.contains(QStringLiteral("language")));
    }
    QStringList files, names;
    // ListLanguages fills two parallel lists, so a file's index in files gives its display name at
    // the same index in names.
    ListLanguages(files, names);
    EXPECT_EQ(names[files.indexOf("English.lng")], "English");
    EXPECT_EQ(names[files.indexOf("Russian.lng")], "Русский");
}

TEST_F(ShippedLanguagesTest, EnglishTranslatesTheWholeMainWindowAndItsMenuAndFits) {
    // The settings choose English before the window is built, so the window applies the language
    // while it is constructed, as the assert below confirms.
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    TFBottle window(TFBottle::Options{false, false, true});
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");
    QStringList languageNames;
    // The language menu items are exempt because each one shows its language's own name, Русский
    // included.
    for (const QAction* item : window.findChild<QMenu*>("LanguageMenu")->actions()) languageNames << item->text();
    ExpectNoRussianCaption(window, languageNames);
    ExpectTextsFit(window);
    // Fit is checked both before and after the window is shown, because showing it lays out the
    // groups and runs a calculation that can change texts and sizes.
    window.show();  // lays out the groups and runs the first calculation
    QApplication::processEvents();
    ExpectTextsFit(window);
    // Texts the program builds itself.
    for (const char* text :
         {"Номинальный объём превосходит объём бутылки!",
          "Стоимость решётки не может быть меньше стоимости работы по высчке и сборке!", "Ошибка в файле bottle.ini",
          "О программе", "Файл руководства пользователя не найден", "Не удалось создать PDF-отчёт", "Режим дежурства"})
        EXPECT_FALSE(HasCyrillic(LocalizedText(QString::fromUtf8(text)))) << text;
}

TEST_F(ShippedLanguagesTest, EnglishTranslatesTheBoxStrengthWindowAndFits) {
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    TFGOST914290 window;
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");
    // This window has no language menu, so nothing is exempt.
    ExpectNoRussianCaption(window);
    ExpectTextsFit(window);
    for (const char* word : {"не проводится", "не требуется", "экспериментально"})
        EXPECT_FALSE(HasCyrillic(LocalizedText(QString::fromUtf8(word)))) << word;
}

}  // namespace
