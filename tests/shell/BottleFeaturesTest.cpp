/*
 * Tests the menu bar that the feature controller adds to the main bottle window, and what its
 * items do. Each test builds a fresh TFBottle from Russian and English language files and a
 * temporary user-guide folder, then finds the controller as the window's direct child named
 * BottleFeatureController. The tests check the entries' names, captions and states; language
 * switching, which recaptions the menus and the window and writes the choice to the settings;
 * which user guide opens for each language; the About window; and when the two report items become
 * enabled. FakeServices records the messages shown and the documents opened, and its onModal hook
 * lets a test read a dialog and return without showing it.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "box/Gost9142Form.h"
#include "main/BottleWindow.h"
#include "shell/BottleFeatures.h"
#include "shell/FeatureHooks.h"
#include "shell/LocalizationFixture.h"
#include "shell/UserGuideWindow.h"
#include "support/FakeServices.h"

using namespace rz;

namespace {

// kRussian maps nothing, so captions stay in the source's Russian. kEnglish maps the captions to
// English. Its "Language" entry is one the Language menu must ignore, since that title stays
// "Language" in every test. Its last key is Button2's own lowercase caption, written with е, not
// ё, which shows the window's texts switch as well as the menus'.
const QByteArray kRussian = "language=Русский\n";
const QByteArray kEnglish =
    "language=English\n"
    "Отчёты=Reports\n"
    "Расчёт критерия=Criterion calculation\n"
    "Поиск оптимального диаметра=Optimal diameter search\n"
    "Режим дежурства=Duty mode\n"
    "Упаковка=Packaging\n"
    "Помощь=Help\n"
    "Руководство пользователя=User guide\n"
    "О программе=About\n"
    "Варианты=Designs\n"
    "Файл руководства пользователя не найден=User guide file not found\n"
    "Language=Sprache\n"  // must not reach the Language menu
    "расчет критерия=Calculate criterion\n";

// One entry of the menu bar: the menu's or the item's name, its caption, its state.
struct MenuEntry {
    // The object name of the menu, for an entry that opens one, or else of the item.
    QString name;
    QString caption;
    bool enabled;
    // True when the entry opens a submenu.
    bool submenu;
};

// For an entry that opens a menu, the name and caption come from the menu (objectName and title);
// otherwise from the action (objectName and text).
std::vector<MenuEntry> Entries(const QList<QAction*>& actions) {
    std::vector<MenuEntry> entries;
    for (const QAction* action : actions) {
        const QMenu* menu = action->menu();
        entries.push_back({menu ? menu->objectName() : action->objectName(), menu ? menu->title() : action->text(),
                           action->isEnabled(), menu != nullptr});
    }
    return entries;
}

void ExpectEntries(const QList<QAction*>& actions, const std::vector<MenuEntry>& expected) {
    const std::vector<MenuEntry> entries = Entries(actions);
    // The sizes are asserted first, so the loop never indexes past the actual entries.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].caption, expected[i].caption);
        EXPECT_EQ(entries[i].enabled, expected[i].enabled);
        EXPECT_EQ(entries[i].submenu, expected[i].submenu);
    }
}

// The language files of the Language menu's items, and which of them are checked.
QStringList ItemFiles(const QMenu* menu) {
    QStringList files;
    for (const QAction* item : menu->actions()) files << item->data().toString();
    return files;
}
QStringList CheckedFiles(const QMenu* menu) {
    QStringList files;
    for (const QAction* item : menu->actions())
        if (item->isChecked()) files << item->data().toString();
    return files;
}

// Returns nullptr when no item has that file.
QAction* LanguageItem(const QMenu* menu, const QString& file) {
    for (QAction* item : menu->actions())
        if (item->data().toString() == file) return item;
    return nullptr;
}

class BottleFeaturesTest : public LocalizationFixture {
protected:
    // Points the user-guide lookup at docs_ and writes the two language files before any window is
    // made, because the window reads them when it is built.
    void SetUp() override {
        LocalizationFixture::SetUp();
        ASSERT_TRUE(docs_.isValid());
        SetUserGuideFolderForTests(docs_.path());
        WriteLanguage("Russian.lng", kRussian);
        WriteLanguage("English.lng", kEnglish);
    }
    void TearDown() override {
        // Clears the guide folder before docs_ and its directory go away with the fixture.
        SetUserGuideFolderForTests(QString());
        LocalizationFixture::TearDown();
    }

    // The main window without bottle.ini, with its application menu.
    std::unique_ptr<TFBottle> MakeWindow() { return std::make_unique<TFBottle>(TFBottle::Options{false, false, true}); }
    // The controller must be a direct child with exactly this object name.
    static TBottleFeatureController* Controller(QWidget& window) {
        return window.findChild<TBottleFeatureController*>(QStringLiteral("BottleFeatureController"),
                                                           Qt::FindDirectChildrenOnly);
    }
    void WriteGuide(const QString& name) { WriteFile(docs_.filePath(name), "<html></html>"); }

    test::FakeServices fake_;
    QTemporaryDir docs_;
};

TEST_F(BottleFeaturesTest, MenuBarHoldsTheItemsInOrderWithNamesCaptionsAndStates) {
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    ASSERT_NE(controller, nullptr);
    // The class name is checked as well as the object name, because another object under this name
    // is not a controller (see the impostor test).
    EXPECT_STREQ(controller->metaObject()->className(), "TBottleFeatureController");
    EXPECT_EQ(controller->Form(), window.get());

    auto* bar = window->findChild<QMenuBar*>(QStringLiteral("ApplicationMenu"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(window->layout(), nullptr);
    EXPECT_EQ(window->layout()->menuBar(), bar);

    // Before any calculation both report items are disabled. Duty mode is a single item on the
    // bar, not a submenu, and the Language title is never translated.
    ExpectEntries(bar->actions(), {{"LanguageMenu", "Language", true, true},
                                   {"ReportsMenu", "Отчёты", true, true},
                                   {"PackagingMenu", "Упаковка", true, true},
                                   {"DutyMenu", "Режим дежурства", true, false},
                                   {"HelpMenu", "Помощь", true, true},
                                   {"DesignsMenu", "Варианты", true, true}});
    ExpectEntries(controller->ReportsMenu()->actions(),
                  {{"CriterionReportItem", "Расчёт критерия", false, false},
                   {"OptimizationReportItem", "Поиск оптимального диаметра", false, false}});
    ExpectEntries(controller->HelpMenu()->actions(), {{"UserGuideItem", "Руководство пользователя", true, false},
                                                      {"AboutItem", "О программе", true, false}});

    // The duty timer exists but does not run at start.
    auto* timer = window->findChild<QTimer*>(QStringLiteral("DutyTimer"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(window->windowTitle(), "Rurozorer");
}

TEST_F(BottleFeaturesTest, LanguageItemsAreExclusiveRadioItemsWithTheFileAsHint) {
    auto window = MakeWindow();
    const QMenu* menu = Controller(*window)->LanguageMenu();
    // Sorted, because the menu's order of languages is not what is checked.
    QStringList files = ItemFiles(menu);
    files.sort();
    EXPECT_EQ(files, QStringList({"English.lng", "Russian.lng"}));
    for (const QAction* item : menu->actions()) {
        const QString file = item->data().toString();
        // The caption comes from the file's language= line; the file name is shown as tooltip and
        // status tip.
        EXPECT_EQ(item->text(), file == "English.lng" ? "English" : "Русский");
        EXPECT_EQ(item->toolTip(), file);
        EXPECT_EQ(item->statusTip(), file);
        EXPECT_TRUE(item->isCheckable());
        ASSERT_NE(item->actionGroup(), nullptr);
        EXPECT_TRUE(item->actionGroup()->isExclusive());
        EXPECT_EQ(item->actionGroup(), menu->actions().first()->actionGroup());
    }
    // Without a Language setting, Russian.lng is the checked item.
    EXPECT_EQ(CheckedFiles(menu), QStringList{"Russian.lng"});
}

TEST_F(BottleFeaturesTest, StartUpWithEnglishInTheSettingsShowsEnglishChecked) {
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);

    EXPECT_EQ(CheckedFiles(controller->LanguageMenu()), QStringList{"English.lng"});
    auto* bar = window->findChild<QMenuBar*>(QStringLiteral("ApplicationMenu"));
    ExpectEntries(bar->actions(), {{"LanguageMenu", "Language", true, true},
                                   {"ReportsMenu", "Reports", true, true},
                                   {"PackagingMenu", "Packaging", true, true},
                                   {"DutyMenu", "Duty mode", true, false},
                                   {"HelpMenu", "Help", true, true},
                                   {"DesignsMenu", "Designs", true, true}});
    EXPECT_EQ(controller->CriterionReportItem()->text(), "Criterion calculation");
    EXPECT_EQ(controller->AboutItem()->text(), "About");
    // Button2's caption comes from the lowercase key of kEnglish.
    EXPECT_EQ(window->Button2->text(), "Calculate criterion");
}

TEST_F(BottleFeaturesTest, SwitchingTheLanguageRecaptionsTheMenuAndTheWindow) {
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    QMenu* languages = controller->LanguageMenu();
    ASSERT_EQ(window->Button2->text(), "расчет критерия");

    // Triggering the item switches the language, moves the check mark, recaptions everything, and
    // stores the file under Interface/Language.
    LanguageItem(languages, "English.lng")->trigger();
    EXPECT_EQ(CurrentLanguageFile(), "English.lng");
    EXPECT_EQ(CheckedFiles(languages), QStringList{"English.lng"});
    EXPECT_EQ(languages->title(), "Language");
    EXPECT_EQ(controller->ReportsMenu()->title(), "Reports");
    EXPECT_EQ(controller->OptimizationReportItem()->text(), "Optimal diameter search");
    EXPECT_EQ(controller->DutyMenu()->text(), "Duty mode");
    EXPECT_EQ(controller->UserGuideItem()->text(), "User guide");
    EXPECT_EQ(window->Button2->text(), "Calculate criterion");
    EXPECT_EQ(ReadSettings().ReadString("Interface", "Language"), "English.lng");

    // Switching back with kRussian, which maps nothing, restores the source captions, and neither
    // switch shows a message.
    LanguageItem(languages, "Russian.lng")->trigger();
    EXPECT_EQ(CheckedFiles(languages), QStringList{"Russian.lng"});
    EXPECT_EQ(languages->title(), "Language");
    EXPECT_EQ(controller->ReportsMenu()->title(), "Отчёты");
    EXPECT_EQ(controller->HelpMenu()->title(), "Помощь");
    EXPECT_EQ(window->Button2->text(), "расчет критерия");
    EXPECT_TRUE(fake_.messages.empty());
}

TEST_F(BottleFeaturesTest, AFailedSwitchLeavesMarksCaptionsAndLanguage) {
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    WriteLanguage("German.lng", "language=Deutsch\n");
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    QMenu* languages = controller->LanguageMenu();
    // German.lng existed when the window was built, so it has an item; removing the file makes
    // switching to it fail.
    ASSERT_TRUE(QFile::remove(languages_.filePath("German.lng")));

    // The failed switch moves neither the check mark, the current language, the captions nor the
    // stored setting.
    LanguageItem(languages, "German.lng")->trigger();
    EXPECT_EQ(CheckedFiles(languages), QStringList{"English.lng"});
    EXPECT_EQ(CurrentLanguageFile(), "English.lng");
    EXPECT_EQ(controller->ReportsMenu()->title(), "Reports");
    EXPECT_EQ(ReadSettings().ReadString("Interface", "Language"), "English.lng");

    // Only a menu item can switch the language.
    controller->LanguageItemClick(window.get());
    EXPECT_EQ(CurrentLanguageFile(), "English.lng");
}

TEST_F(BottleFeaturesTest, ALanguageSwitchFillsTheResultsAgainAsAnActivationDoes) {
    auto window = MakeWindow();
    // Label103 holds the gross mass, which must not be "0" once this calculation has run.
    window->Button2Click(nullptr);  // the first activation's calculation
    const QString grossMass = window->Label103->text();
    ASSERT_NE(grossMass, "0");
    LanguageItem(Controller(*window)->LanguageMenu(), "English.lng")->trigger();
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");

    EXPECT_EQ(window->Label103->text(), grossMass);
    EXPECT_NE(window->Label68->text(), "0");
    // No unit label may be left showing the placeholder "val".
    for (const QLabel* unit : window->UnitLabels) EXPECT_NE(unit->text(), "val") << unit->objectName().toStdString();
    // The strength window opened now gets the box's gross mass, not a reset "0".
    QString massInStrengthWindow;
    // Returning 0 ends the dialog without showing it; Edit4 of the strength window is read while
    // it is open.
    fake_.onModal = [&](QDialog* dialog) {
        if (auto* strength = qobject_cast<TFGOST914290*>(dialog)) massInStrengthWindow = strength->Edit4->text();
        return 0;
    };
    window->Button11Click();
    EXPECT_EQ(massInStrengthWindow, grossMass);
}

// Qt's translations switch with the language; the language change Qt announces to every window
// brings no second calculation (each calculation here warns about the nominal volume once).
TEST_F(BottleFeaturesTest, ALanguageSwitchCalculatesOnceWhileQtsTextsSwitchToo) {
    // The locale= lines tie Qt's own translations to each language.
    WriteLanguage("Russian.lng", kRussian + "locale=ru\n");
    WriteLanguage("English.lng", kEnglish + "locale=en\n");
    auto window = MakeWindow();
    // With Edit26 at 0.5 every calculation shows one warning, so counting messages counts
    // calculations.
    window->Edit26->setText("0.5");
    for (const char* file : {"English.lng", "Russian.lng"}) {
        fake_.messages.clear();
        LanguageItem(Controller(*window)->LanguageMenu(), file)->trigger();
        // Delivers Qt's language-change events before the messages are counted, so a second
        // calculation caused by them would show up as a second message.
        QCoreApplication::processEvents();
        EXPECT_EQ(fake_.messages.size(), 1u) << file << ": " << fake_.MessageTexts().join("; ").toStdString();
    }
    // The loop ends on Russian, so Qt's own texts must now be in Russian.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
}

TEST_F(BottleFeaturesTest, WithoutAnApplicationForHtmlTheGuideOpensInTheProgramsOwnWindow) {
    WriteGuide("UserGuide_RU.html");
    auto window = MakeWindow();
    // With the fake unable to open documents, the guide is shown in the program's UserGuideWindow,
    // whose browser must show the guide file.
    fake_.documentsOpen = false;
    QString shownSource;
    fake_.onModal = [&](QDialog* dialog) {
        if (auto* guide = qobject_cast<UserGuideWindow*>(dialog))
            shownSource = guide->Browser()->source().toLocalFile();
        return 0;
    };
    Controller(*window)->UserGuideItem()->trigger();
    EXPECT_EQ(shownSource, docs_.filePath("UserGuide_RU.html"));
    EXPECT_TRUE(fake_.messages.empty());
}

TEST_F(BottleFeaturesTest, TheUserGuideFollowsTheLanguageInForce) {
    WriteGuide("UserGuide_RU.html");
    WriteGuide("UserGuide_EN.html");
    // A language other than Russian.lng gets the English guide even when its name is Russian.
    WriteLanguage("Belarusian.lng", "language=Русский (BY)\n");
    const struct {
        const char* language;
        const char* guide;
    } cases[] = {
        {"Russian.lng", "UserGuide_RU.html"},
        {"English.lng", "UserGuide_EN.html"},
        {"Belarusian.lng", "UserGuide_EN.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Each case writes the setting before a fresh window is built, since the window reads it
        // at start.
        WriteSettings(QByteArray("[Interface]\nLanguage=") + c.language + "\n");
        auto window = MakeWindow();
        ASSERT_EQ(CurrentLanguageFile(), c.language);
        fake_.openedDocuments.clear();
        Controller(*window)->UserGuideItem()->trigger();
        EXPECT_EQ(fake_.openedDocuments, QStringList{docs_.filePath(c.guide)});
        EXPECT_TRUE(fake_.messages.empty());
    }
    // The match ignores case but must be the whole name: "RUSSIAN.LNG" gives the Russian guide,
    // "Russian.lng.bak" the English one.
    EXPECT_EQ(UserGuideFileName("RUSSIAN.LNG"), "UserGuide_RU.html");
    EXPECT_EQ(UserGuideFileName("Russian.lng.bak"), "UserGuide_EN.html");
}

TEST_F(BottleFeaturesTest, AMissingGuideIsReportedWithItsFullPath) {
    // Only the Russian guide exists, and the language is English.
    WriteGuide("UserGuide_RU.html");  // the other language's guide does not stand in
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    auto window = MakeWindow();
    Controller(*window)->UserGuideItem()->trigger();

    EXPECT_TRUE(fake_.openedDocuments.isEmpty());
    ASSERT_EQ(fake_.messages.size(), 1u);
    // The error names the full path of the English guide, so there is no fallback to the other
    // language's guide.
    EXPECT_EQ(fake_.messages[0].text, "User guide file not found: " + docs_.filePath("UserGuide_EN.html"));
    EXPECT_EQ(fake_.messages[0].kind, MessageKind::Error);
}

TEST_F(BottleFeaturesTest, TheAboutItemShowsTheAboutWindowModally) {
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    auto window = MakeWindow();
    QString title;
    QWidget* owner = nullptr;
    // Records the dialog's title and parent, then ends it by returning 0.
    fake_.onModal = [&](QDialog* dialog) {
        title = dialog->windowTitle();
        owner = dialog->parentWidget();
        return 0;
    };
    Controller(*window)->AboutItem()->trigger();
    EXPECT_EQ(fake_.modalCount, 1);
    EXPECT_EQ(title, "About");
    EXPECT_EQ(owner, window.get());
    // No dialog remains among the window's children once it has closed.
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty());  // freed when closed
}

TEST_F(BottleFeaturesTest, ReportItemsAreEnabledByTheCalculationFromTheButtonAndBySearch) {
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    QAction* criterion = controller->CriterionReportItem();
    QAction* optimization = controller->OptimizationReportItem();

    // A calculation started from code does not enable the report items.
    window->FormActivate();  // the calculation run by code does not count
    EXPECT_FALSE(criterion->isEnabled());
    EXPECT_FALSE(optimization->isEnabled());

    // A click on Button2 enables only the criterion report; the search of Button6Click enables the
    // optimization report.
    window->Button2->click();
    EXPECT_TRUE(criterion->isEnabled());
    EXPECT_FALSE(optimization->isEnabled());

    window->Button6Click();
    EXPECT_TRUE(optimization->isEnabled());

    // A later FormActivate leaves both items enabled.
    window->FormActivate();  // once enabled, the items stay enabled
    EXPECT_TRUE(criterion->isEnabled());
    EXPECT_TRUE(optimization->isEnabled());
    EXPECT_TRUE(fake_.messages.empty()) << fake_.MessageTexts().join("; ").toStdString();
}

TEST_F(BottleFeaturesTest, TheSearchAloneEnablesOnlyTheOptimizationReport) {
    auto window = MakeWindow();
    window->Button6Click();
    EXPECT_TRUE(Controller(*window)->OptimizationReportItem()->isEnabled());
    EXPECT_FALSE(Controller(*window)->CriterionReportItem()->isEnabled());
}

TEST_F(BottleFeaturesTest, AttachingTwiceCreatesOneController) {
    auto window = MakeWindow();
    // The window already has a controller, so attaching again adds neither a controller nor a menu
    // bar.
    AttachFeatureController(window.get());
    EXPECT_EQ(window->findChildren<TBottleFeatureController*>().size(), 1);
    EXPECT_EQ(window->findChildren<QMenuBar*>().size(), 1);
    // A null window is accepted by all three calls and changes nothing.
    AttachFeatureController(nullptr);
    EnableCriterionReport(nullptr);
    EnableOptimizationReport(nullptr);
}

TEST_F(BottleFeaturesTest, AnotherComponentUnderTheControllersNameBlocksAttachingAndIsLeftAlone) {
    QWidget window;
    QObject impostor(&window);
    impostor.setObjectName(QStringLiteral("BottleFeatureController"));
    // An object that already holds the controller's name blocks attaching: no menu bar and no
    // controller are made, and the report calls do nothing to it.
    AttachFeatureController(&window);
    EnableCriterionReport(&window);
    EnableOptimizationReport(&window);
    EXPECT_TRUE(window.findChildren<QMenuBar*>().isEmpty());
    EXPECT_TRUE(window.findChildren<TBottleFeatureController*>().isEmpty());
}

TEST_F(BottleFeaturesTest, AWindowWithoutALayoutGetsTheMenuBarAtTheTop) {
    QWidget window;
    // A widget without a layout is given one, with the menu bar as its menuBar, and
    // EnableCriterionReport works on it.
    AttachFeatureController(&window);
    EnableCriterionReport(&window);
    TBottleFeatureController* controller = Controller(window);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(window.layout(), nullptr);
    EXPECT_EQ(window.layout()->menuBar(), controller->MainMenu());
    EXPECT_TRUE(controller->CriterionReportItem()->isEnabled());
    EXPECT_FALSE(controller->OptimizationReportItem()->isEnabled());
}

TEST_F(BottleFeaturesTest, TheMenuBarTakesNoRoomFromTheWindowsContent) {
    auto window = MakeWindow();
    auto* bar = window->findChild<QMenuBar*>(QStringLiteral("ApplicationMenu"));
    auto* scroll = window->findChild<QWidget*>(QStringLiteral("ClientScroll"));
    ASSERT_NE(scroll, nullptr);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_GT(bar->height(), 0);
    // QRect::bottom() is top + height − 1, hence the + 1: the scroll area must start on the first
    // row below the bar.
    EXPECT_GE(scroll->geometry().top(), bar->geometry().bottom() + 1);
    // The screen is large enough: the whole designed client area shows below the menu bar.
    EXPECT_GE(scroll->height(), 521);
}

TEST_F(BottleFeaturesTest, PackagingMenuOpensTheVehicleLoadingWindowAsThePalletTabsButtonDoes) {
    auto window = MakeWindow();
    QMenu* packaging = window->findChild<QMenu*>(QStringLiteral("PackagingMenu"));
    ASSERT_NE(packaging, nullptr);
    // The Packaging menu holds two items; their captions stay in Russian because no language file
    // maps them.
    ExpectEntries(packaging->actions(), {{"BoxArrangementItem", "Подбор ящика", true, false},
                                         {"VehicleLoadingItem", "Загрузка транспорта", true, false}});
    QString opened;
    fake_.onModal = [&](QDialog* dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        return 0;
    };
    // The last item, vehicle loading, must open TVehicleLoadingForm modally without showing a
    // message.
    packaging->actions().back()->trigger();
    EXPECT_EQ(opened, "TVehicleLoadingForm");
    EXPECT_TRUE(fake_.messages.empty());
}

}  // namespace
