/*
 * These tests cover the TProjectSplash class in its two roles. As the start-up splash it must show
 * the credit line and version, take its size and place on the work area, and draw its picture
 * under a black credit bar. As the About window it must get its flags, title and place over the
 * main window. The start-up wait must show the splash, then free it even when a pause throws. Each
 * test builds its FakeServices before the splash, because the tests set its work area, clock and
 * modal hook for the splash code to use. LiveSplashes looks for splashes among the top-level
 * widgets, so a test can check that none outlives the wait.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <stdexcept>

#include "Version.h"
#include "shell/LocalizationFixture.h"
#include "shell/SplashForm.h"
#include "support/FakeServices.h"

using namespace rz;

namespace {

// The splash windows that exist right now (the splash has no owner, so it is a top-level widget).
QList<TProjectSplash*> LiveSplashes() {
    QList<TProjectSplash*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<TProjectSplash*>(widget)) found << splash;
    return found;
}

// A pixel counts as aqua when its red is below 40 and its green and blue are both above 215.
bool IsAqua(QRgb c) { return qRed(c) < 40 && qGreen(c) > 215 && qBlue(c) > 215; }

}  // namespace

TEST(SplashForm, CreditLineShowsTheBuildVersionAndTheAuthor) {
    test::FakeServices fake;
    // The expected text is major.minor from the build's version macros, which the next line checks
    // as two groups of digits separated by a dot.
    const QString version = QString("%1.%2").arg(RUROZORER_VERSION_MAJOR + 0).arg(RUROZORER_VERSION_MINOR + 0);
    EXPECT_EQ(FileVersionText(), version);
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(FileVersionText()).hasMatch());

    TProjectSplash splash(nullptr);
    EXPECT_EQ(splash.CreditLabel()->text(), "Версия " + version + " | Автор: Varorive");
    EXPECT_EQ(splash.CreditLabel()->objectName(), "CreditLabel");
}

TEST(SplashForm, IsABorderlessBlackWindowOf960By640CentredOnTheScreen) {
    struct Case {
        QRect workArea;
        QPoint topLeft;
    };
    // The window is centred on the work area: (1920 - 960) / 2 = 480 and (1040 - 640) / 2 = 200.
    // In the second case, 100 + (1000 - 960) / 2 = 120 and 50 + (700 - 640) / 2 = 80.
    const Case cases[] = {
        {{0, 0, 1920, 1040}, {480, 200}},
        {{100, 50, 1000, 700}, {120, 80}},  // work area not at the origin (task bar on the left)
    };
    for (const Case& c : cases) {
        // A fresh set of services for each case sets that case's work area before the splash is
        // built.
        test::FakeServices fake;
        fake.workArea = c.workArea;
        TProjectSplash splash(nullptr);
        EXPECT_STREQ(splash.metaObject()->className(), "TProjectSplash");
        EXPECT_EQ(splash.size(), QSize(960, 640));
        EXPECT_EQ(splash.geometry().topLeft(), c.topLeft) << c.workArea.width();
        EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(splash.parentWidget(), nullptr);
        EXPECT_EQ(splash.Image()->geometry(), QRect(0, 0, 960, 640));
        EXPECT_EQ(splash.Image()->objectName(), "FImage");
    }
}

TEST(SplashForm, PictureResourceIs1536By1024WithoutAlpha) {
    const QImage picture(":/SPLASHIMAGE");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1536, 1024));
    EXPECT_FALSE(picture.hasAlphaChannel());

    test::FakeServices fake;
    TProjectSplash splash(nullptr);
    // The splash keeps the picture at full resolution, and it is only scaled down when drawn into
    // the 960 x 640 window.
    EXPECT_EQ(splash.Picture().size(), QSize(1536, 1024));
}

TEST(SplashForm, CreditBarIsBoldAquaOnOpaqueBlackOverThePicture) {
    test::FakeServices fake;
    TProjectSplash splash(nullptr);
    QLabel* credit = splash.CreditLabel();
    // The bar starts at y = 586 and is 54 pixels tall, so it covers the window's bottom 54 rows.
    EXPECT_EQ(credit->geometry(), QRect(0, 640 - 54, 960, 54));
    EXPECT_TRUE(credit->font().bold());
    EXPECT_EQ(credit->font().pointSize(), 18);
    EXPECT_EQ(credit->alignment(), Qt::AlignCenter);

    // What the user sees: the picture fills the window exactly, the bar covers its bottom strip.
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(960, 640));
    const QImage picture = splash.Picture().toImage().convertToFormat(QImage::Format_RGB32);
    // Points on the bottle, on a box and on the title's background, scaled by 1536 / 960 = 1.6.
    for (const QPoint p : {QPoint(774, 520), QPoint(130, 350), QPoint(480, 100)}) {
        // For example, the point (774, 520) samples the picture at (1238, 832). The tolerance of
        // 16 per channel allows for smoothing during scaling.
        const QRgb expected = picture.pixel(int(p.x() * 1.6), int(p.y() * 1.6));
        const QRgb actual = shown.pixel(p);
        EXPECT_NEAR(qRed(actual), qRed(expected), 16) << p.x() << "," << p.y();
        EXPECT_NEAR(qGreen(actual), qGreen(expected), 16) << p.x() << "," << p.y();
        EXPECT_NEAR(qBlue(actual), qBlue(expected), 16) << p.x() << "," << p.y();
    }
    int aqua = 0, other = 0;
    // This scans every pixel of the bar: 54 rows of 960, or 51840 pixels.
    for (int y = 640 - 54; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            const QRgb c = shown.pixel(x, y);
            if (IsAqua(c)) ++aqua;
            // Antialiased glyph edges blend aqua into black: red stays 0 and green equals blue. The
            // picture's dark strip underneath has neither, so any of it showing through counts here.
            else if (qRed(c) != 0 || qGreen(c) != qBlue(c))
                ++other;
        }
    EXPECT_GT(aqua, 500);  // the text is there, drawn in aqua
    EXPECT_EQ(other, 0);   // and nothing of the picture shows through the bar
    // Points just inside the bar's top edge, at its bottom-right corner and near its left end,
    // away from the centred text, must be pure black.
    for (const QPoint p : {QPoint(0, 587), QPoint(959, 639), QPoint(5, 639)}) EXPECT_EQ(shown.pixel(p), qRgb(0, 0, 0));
}

class AboutWindow : public LocalizationFixture {};

TEST_F(AboutWindow, HasAFixedBorderWithOnlyCloseTranslatedTitleAndSitsOverTheMainWindow) {
    // The English file translates only the About title, which is enough for the title check below.
    WriteLanguage("English.lng", "О программе=About\n");
    ASSERT_TRUE(LoadLanguage("English.lng"));
    test::FakeServices fake;
    QWidget mainWindow;
    mainWindow.setGeometry(300, 120, 1100, 860);

    TProjectSplash about(&mainWindow);
    // ConfigureAsAboutWindow turns the frameless splash into a titled dialog owned by the main
    // window.
    ConfigureAsAboutWindow(&about, &mainWindow);
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_EQ(about.windowType(), Qt::Dialog);
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    for (Qt::WindowType wanted :
         {Qt::WindowTitleHint, Qt::WindowCloseButtonHint, Qt::CustomizeWindowHint, Qt::MSWindowsFixedSizeDialogHint})
        EXPECT_TRUE(flags.testFlag(wanted)) << wanted;
    for (Qt::WindowType unwanted :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(unwanted)) << unwanted;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.parentWidget(), &mainWindow);
    EXPECT_EQ(about.size(), QSize(960, 640));
    // The window is centred on the main window's frame geometry, which with a setGeometry of 300,
    // 120, 1100 x 860 lies around (850, 550).
    EXPECT_EQ(about.geometry().center(), mainWindow.frameGeometry().center());
}

TEST_F(AboutWindow, IsShownModallyAndFreedWhenClosed) {
    test::FakeServices fake;
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 1200, 900);
    QPointer<QDialog> shown;
    QString title;
    bool frameless = true;
    // The hook stands in for the modal run. It records the dialog while it is open and returns 0
    // at once, so ShowAboutWindow returns without blocking.
    fake.onModal = [&](QDialog* dialog) {
        shown = dialog;
        title = dialog->windowTitle();
        frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
        EXPECT_EQ(dialog->parentWidget(), &mainWindow);
        return 0;
    };
    ShowAboutWindow(&mainWindow);
    EXPECT_EQ(fake.modalCount, 1);
    // No language file is loaded in this test, so the title stays in the Russian source text.
    EXPECT_EQ(title, "О программе");
    EXPECT_FALSE(frameless);
    // The QPointer turns null once the dialog is deleted, which shows that ShowAboutWindow frees
    // the dialog after the modal call returns.
    EXPECT_TRUE(shown.isNull());  // freed once closed
}

namespace {

// Watches the splash at every pause of the start-up wait.
class WatchingServices : public test::FakeServices {
public:
    int sleeps = 0;
    int pausesWithVisibleSplash = 0;
    int throwAtSleep = -1;
    void SleepMs(int ms) override {
        ++sleeps;
        const QList<TProjectSplash*> live = LiveSplashes();
        // A pause counts only when exactly one splash exists and it is visible.
        if (live.size() == 1 && live.front()->isVisible()) ++pausesWithVisibleSplash;
        // The default of -1 never matches, because sleeps is at least 1 by this point.
        if (sleeps == throwAtSleep) throw std::runtime_error("wait failed");
        FakeServices::SleepMs(ms);
    }
};

}  // namespace

TEST(SplashForm, StartUpWaitShowsTheSplashFor1400MsOfTheClockThenFreesIt) {
    WatchingServices clock;
    clock.tick = 5000;  // the clock need not start at zero
    ShowSplashFor(SplashDisplayMs);
    EXPECT_EQ(SplashDisplayMs, 1400);
    // 140 pauses over 1400 ms make 10 ms each, so the clock must end between 6400 and 6409.
    EXPECT_GE(clock.tick, 5000u + 1400u);
    EXPECT_LT(clock.tick, 5000u + 1400u + 10u);
    EXPECT_EQ(clock.sleeps, 140);
    EXPECT_EQ(clock.pausesWithVisibleSplash, clock.sleeps);
    EXPECT_TRUE(LiveSplashes().isEmpty());
}

TEST(SplashForm, AFailedStartUpWaitStillFreesTheSplash) {
    WatchingServices clock;
    // The throw comes at the third pause, so the splash was visible at pauses one to three and
    // must still be freed while the exception unwinds.
    clock.throwAtSleep = 3;
    EXPECT_THROW(ShowSplashFor(SplashDisplayMs), std::runtime_error);
    EXPECT_EQ(clock.pausesWithVisibleSplash, 3);
    EXPECT_TRUE(LiveSplashes().isEmpty());
}
