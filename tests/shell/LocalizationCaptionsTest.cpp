/*
 * Checks that a window's designed captions follow the loaded language and come back when another
 * language is applied. TFLangMain holds one component of each kind that carries a caption, plus an
 * edit and a window title that must not be translated. TFLangOther reuses the component name
 * Label54 in another class. Each test either calls InitFormLanguage, which also picks the start-up
 * language, or calls RememberCaptions, then LoadLanguage, then ApplyLanguage. kEnglish maps each
 * Russian source text to its English translation.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

#include "platform/RadioGroup.h"
#include "platform/TabSheet.h"
#include "shell/LocalizationFixture.h"

using namespace rz;

namespace {

// Gives the object its name and hands back the same pointer, so a component is created and named
// in one expression. The tests below match components across windows and classes by these names.
template <typename T>
T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A designed window with one component of every kind, captions in the source language.
class TFLangMain : public QWidget {
    Q_OBJECT
public:
    // The captions are Russian source texts. Even the label's "0" is a caption, and kEnglish
    // translates it to "zero". The result label is designed empty. The edit holds a text that
    // kEnglish could translate, but it must stay as it is, and so must the window title.
    explicit TFLangMain(QWidget* parent = nullptr) : QWidget(parent) {
        setWindowTitle("Бутылка");
        label = Named(new QLabel("0", this), "Label54");
        result = Named(new QLabel(this), "Label60");  // designed empty, written by calculations
        button = Named(new QPushButton("Рассчитать", this), "Button1");
        check = Named(new QCheckBox("Крышка", this), "CheckBox1");
        radio = Named(new QRadioButton("Вручную", this), "RadioButton1");
        group = Named(new QGroupBox("Размеры", this), "GroupBox1");
        inner = Named(new QLabel("Высота", group), "Label1");
        radioGroup = Named(new RadioGroup("Дно", {"Плоское", "Выпуклое"}, this), "RadioGroup4");
        auto* pages = Named(new QTabWidget(this), "PageControl1");
        // The sheet's caption is the same text as the window title. It is translated while the
        // title is not.
        sheet = Named(new TabSheet(pages, "Бутылка"), "TabSheet1");
        edit = Named(new QLineEdit("Рассчитать", this), "Edit1");
        auto* bar = Named(new QMenuBar(this), "MainMenu1");
        menu = Named(bar->addMenu("Отчёты"), "ReportsMenu");
        item = Named(menu->addAction("О программе"), "AboutItem");
    }
    QLabel* label;
    QLabel* result;
    QPushButton* button;
    QCheckBox* check;
    QRadioButton* radio;
    QGroupBox* group;
    QLabel* inner;
    RadioGroup* radioGroup;
    TabSheet* sheet;
    QLineEdit* edit;
    QMenu* menu;
    QAction* item;
};

// Another window class whose components are named like those of TFLangMain.
class TFLangOther : public QDialog {
    Q_OBJECT
public:
    // Same component name as TFLangMain::label, but a different caption. A translation looked up
    // by name alone would give this label "zero".
    explicit TFLangOther(QWidget* parent = nullptr) : QDialog(parent) {
        label = Named(new QLabel("Ширина", this), "Label54");
    }
    QLabel* label;
};

// The "language" line names the language. Every other line is a source text, "=", and its
// translation.
const QByteArray kEnglish =
    "language=English\n"
    "0=zero\n"
    "Бутылка=Bottle\n"
    "Рассчитать=Calculate\n"
    "Крышка=Cap\n"
    "Вручную=Manually\n"
    "Размеры=Dimensions\n"
    "Высота=Height\n"
    "Дно=Bottom\n"
    "Плоское=Flat\n"
    "Выпуклое=Convex\n"
    "Отчёты=Reports\n"
    "О программе=About\n"
    "Ширина=Width\n";

}  // namespace

using LocalizationCaptions = LocalizationFixture;

TEST_F(LocalizationCaptions, EveryTranslatableKindFollowsTheLanguageAndComesBack) {
    WriteLanguage("English.lng", kEnglish);
    WriteLanguage("Russian.lng", "language=Русский\n");
    // With no settings file, this makes InitFormLanguage start in English.lng.
    englishUserInterface_ = true;
    TFLangMain w;
    InitFormLanguage(&w);
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");
    EXPECT_EQ(w.label->text(), "zero");
    EXPECT_EQ(w.button->text(), "Calculate");
    EXPECT_EQ(w.check->text(), "Cap");
    EXPECT_EQ(w.radio->text(), "Manually");
    EXPECT_EQ(w.group->title(), "Dimensions");
    EXPECT_EQ(w.inner->text(), "Height");
    EXPECT_EQ(w.radioGroup->title(), "Bottom");
    EXPECT_EQ(w.radioGroup->itemText(0), "Flat");
    EXPECT_EQ(w.radioGroup->itemText(1), "Convex");
    EXPECT_EQ(w.sheet->caption(), "Bottle");
    EXPECT_EQ(w.menu->title(), "Reports");
    EXPECT_EQ(w.item->text(), "About");
    // Neither an edit nor the window's own title is a caption.
    EXPECT_EQ(w.edit->text(), "Рассчитать");
    EXPECT_EQ(w.windowTitle(), "Бутылка");
    // A line edit has no caption, so CaptionOf gives an empty text and SetCaptionOf leaves the
    // edit untouched.
    EXPECT_EQ(CaptionOf(w.edit), "");
    SetCaptionOf(w.edit, "x");
    EXPECT_EQ(w.edit->text(), "Рассчитать");

    // Calculations write results; switching back re-sets what was designed with a caption.
    w.label->setText("12.5");
    w.result->setText("7");
    // Russian.lng holds only its language line, so every caption falls back to the remembered
    // source text.
    ASSERT_TRUE(LoadLanguage("Russian.lng"));
    ApplyLanguage(&w);
    EXPECT_EQ(w.label->text(), "0");
    EXPECT_EQ(w.result->text(), "7");
    EXPECT_EQ(w.button->text(), "Рассчитать");
    EXPECT_EQ(w.radioGroup->title(), "Дно");
    EXPECT_EQ(w.radioGroup->itemText(1), "Выпуклое");
    EXPECT_EQ(w.sheet->caption(), "Бутылка");
    EXPECT_EQ(w.menu->title(), "Отчёты");
    EXPECT_EQ(w.item->text(), "О программе");
}

TEST_F(LocalizationCaptions, HintsFollowTheLanguageLikeCaptions) {
    WriteLanguage("English.lng", "language=English\nрасчитать критерий=calculate the criterion\n");
    WriteLanguage("Russian.lng", "language=Русский\n");
    TFLangMain w;
    // The hint is set before InitFormLanguage, so it is remembered as the source text just like a
    // caption.
    w.button->setToolTip("расчитать критерий");
    InitFormLanguage(&w);
    // englishUserInterface_ is false here, so InitFormLanguage started in Russian. English has to
    // be loaded explicitly.
    ASSERT_TRUE(LoadLanguage("English.lng"));
    ApplyLanguage(&w);
    EXPECT_EQ(w.button->toolTip(), "calculate the criterion");
    ASSERT_TRUE(LoadLanguage("Russian.lng"));
    ApplyLanguage(&w);
    EXPECT_EQ(w.button->toolTip(), "расчитать критерий");
}

TEST_F(LocalizationCaptions, ASecondWindowOfTheClassIsTranslatedFromTheFirstSeenCaptions) {
    WriteLanguage("English.lng", kEnglish);
    TFLangMain first;
    RememberCaptions(&first);
    ASSERT_TRUE(LoadLanguage("English.lng"));
    ApplyLanguage(&first);

    // Created after the switch with captions that are no longer the source texts.
    TFLangMain second;
    // Before InitFormLanguage, this second window shows English texts. It must be translated from
    // the Russian captions remembered from the first window, not from its own.
    second.button->setText("Calculate");
    second.radioGroup->setItemText(0, "Flat");
    InitFormLanguage(&second);
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");
    EXPECT_EQ(second.button->text(), "Calculate");
    EXPECT_EQ(second.radioGroup->itemText(0), "Flat");

    // With English.lng deleted, the Russian texts checked below can only come from the captions
    // remembered for the class.
    ASSERT_TRUE(QFile::remove(languages_.filePath("English.lng")));
    WriteLanguage("Russian.lng", "language=Русский\n");
    ASSERT_TRUE(LoadLanguage("Russian.lng"));
    ApplyLanguage(&second);
    EXPECT_EQ(second.button->text(), "Рассчитать");
    EXPECT_EQ(second.radioGroup->itemText(0), "Плоское");
}

TEST_F(LocalizationCaptions, EquallyNamedComponentsOfTwoClassesKeepTheirOwnCaptions) {
    WriteLanguage("English.lng", kEnglish);
    TFLangMain main;
    TFLangOther other;
    RememberCaptions(&main);
    RememberCaptions(&other);
    ASSERT_TRUE(LoadLanguage("English.lng"));
    ApplyLanguage(&main);
    ApplyLanguage(&other);
    EXPECT_EQ(main.label->text(), "zero");
    EXPECT_EQ(other.label->text(), "Width");
}

// A dialog parented to the main window is left out of the main window's remembered captions. Its
// own Label54 is translated only after it is remembered as a window in its own right.
TEST_F(LocalizationCaptions, AWindowInsideAnotherIsNotAComponentOfIt) {
    WriteLanguage("English.lng", kEnglish);
    TFLangMain main;
    auto* dialog = new TFLangOther(&main);  // e.g. a window opened from the main window
    RememberCaptions(&main);
    ASSERT_TRUE(LoadLanguage("English.lng"));
    ApplyLanguage(&main);
    EXPECT_EQ(main.label->text(), "zero");
    EXPECT_EQ(dialog->label->text(), "Ширина");  // not the main window's Label54
    RememberCaptions(dialog);
    ApplyLanguage(dialog);
    EXPECT_EQ(dialog->label->text(), "Width");
}

#include "LocalizationCaptionsTest.moc"
