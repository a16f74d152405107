// Duty mode in the program: the timer of the application menu, its looks into the inbox, the busy
// flag, the error dialog and the settings dialog.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "main/BottleWindow.h"
#include "platform/RadioGroup.h"
#include "reports/DutySettings.h"
#include "shell/BottleFeatures.h"
#include "shell/DutySettingsDialog.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

// Services whose message boxes run a piece of code while they are "open".
class InterruptingServices : public test::FakeServices {
public:
    // Optional hook run right after the base class has recorded the message, so a test can act
    // while the box counts as open. It stays empty unless a test sets it.
    std::function<void()> duringMessage;
    // The base call comes first, so the message is already in messages when duringMessage runs.
    void ShowMessage(QWidget* parent, const QString& text, MessageKind kind) override {
        FakeServices::ShowMessage(parent, text, kind);
        if (duringMessage) duringMessage();
    }
};

class DutyModeTest : public LocalizationFixture {
protected:
    // The fake clock is fixed here. Report and Archived build their timestamped names from this
    // same moment, so those paths match the files the processing writes.
    void SetUp() override {
        LocalizationFixture::SetUp();
        ASSERT_TRUE(work_.isValid());
        fake_.fixedNow = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
        inbox_ = work_.filePath("inbox");
        reports_ = work_.filePath("reports");
        archive_ = work_.filePath("archive");
        // Only the inbox is created here. The reports and archive folders are left for the code
        // under test to make.
        ASSERT_TRUE(QDir().mkpath(inbox_));
    }

    // [Duty] with the temporary folders, and the given extra lines.
    QByteArray DutySection(const QByteArray& lines) const {
        // Points all three duty folders at the temporary directory, so timer ticks never read or
        // write outside it. Extra lines such as Enabled or IntervalSec follow the three folder
        // lines in the same section.
        return "[Duty]\nInputDir=" + inbox_.toUtf8() + "\nOutputDir=" + reports_.toUtf8() +
               "\nArchiveDir=" + archive_.toUtf8() + "\n" + lines;
    }
    std::unique_ptr<TFBottle> MakeWindow() { return std::make_unique<TFBottle>(TFBottle::Options{false, false, true}); }
    // Looks only among direct children, so a controller nested deeper in the window is not picked
    // up.
    static TBottleFeatureController* Controller(QWidget& window) {
        return window.findChild<TBottleFeatureController*>(QStringLiteral("BottleFeatureController"),
                                                           Qt::FindDirectChildrenOnly);
    }
    QString Request() const { return inbox_ + "/bottle-request.ini"; }
    // Writes the whole file in one go. The settling tests rewrite it to change its contents
    // between ticks.
    void Drop(const QByteArray& bytes) { WriteFile(Request(), bytes); }
    QByteArray SettingsBytes() const {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    QString Report() const { return reports_ + "/BottleReport_20250302_140309.txt"; }
    QString Archived() const { return archive_ + "/20250302_140309_bottle-request.ini"; }

    InterruptingServices fake_;
    QTemporaryDir work_;
    QString inbox_, reports_, archive_;
};

// Each case rebuilds the window from its own settings file and checks the timer right after
// construction. A disabled or unreadable setup still gets an interval, and the interval is
// clamped. For example, 99999999999 seconds ends up as 2147483 s × 1000 = 2147483000 ms, which
// still fits in an int.
TEST_F(DutyModeTest, TheTimerRunsFromTheStartExactlyWhenDutyModeIsEnabled) {
    const struct {
        const char* name;
        QByteArray settings;  // empty: no settings.ini at all
        bool active;
        int interval;
    } cases[] = {
        {"no settings file", QByteArray(), false, 10000},
        {"empty settings file", "\n", false, 10000},
        {"malformed settings file", "\xFF\xFE[Duty\nEnabled\n==1\n", false, 10000},
        {"enabled", "[Duty]\nEnabled=1\n", true, 10000},
        {"disabled", "[Duty]\nEnabled=0\nIntervalSec=5\n", false, 5000},
        {"interval 0", "[Duty]\nEnabled=1\nIntervalSec=0\n", true, 1000},
        {"negative interval", "[Duty]\nEnabled=1\nIntervalSec=-7\n", true, 1000},
        {"non-numeric interval", "[Duty]\nEnabled=1\nIntervalSec=ten\n", true, 10000},
        {"huge interval", "[Duty]\nEnabled=1\nIntervalSec=99999999999\n", true, 2147483000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before every case so the previous case's file cannot leak into a "no settings
        // file" case.
        QFile::remove(SettingsPath());
        // An empty byte array means no file at all. The "empty settings file" case therefore uses
        // "\n" so that it still writes a file.
        if (!c.settings.isEmpty()) WriteSettings(c.settings);
        auto window = MakeWindow();
        auto* timer = window->findChild<QTimer*>(QStringLiteral("DutyTimer"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->isActive(), c.active);
        EXPECT_EQ(timer->interval(), c.interval);
        // Even a malformed file must start silently, with no message box.
        EXPECT_TRUE(fake_.messages.empty());
    }
}

// Processing waits one short settle step. The first tick only records the request and rearms the
// timer at 500 ms. A tick 500 ms later on the fake clock, with the file unchanged, processes it:
// the report is written, the request is moved to the archive, Edit1 is filled, and the timer goes
// back to the configured 7 s.
TEST_F(DutyModeTest, ASettledRequestIsProcessedAndTheTimerRestartsWithAFullInterval) {
    WriteSettings(DutySection("Enabled=1\nIntervalSec=7\n"));
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    QTimer* timer = controller->Timer();
    Drop("[Parameters]\nEdit1=220\n");

    // Only the difference between ticks matters. Here it is 1500 − 1000 = 500, which is exactly
    // the settle step.
    fake_.tick = 1000;
    controller->DutyTimerTick();  // first seen: it may still be being written
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_FALSE(QFile::exists(Report()));

    fake_.tick = 1500;
    controller->DutyTimerTick();
    EXPECT_TRUE(QFile::exists(Report()));
    EXPECT_TRUE(QFile::exists(Archived()));
    EXPECT_FALSE(QFile::exists(Request()));
    EXPECT_EQ(window->Edit1->text(), "220");
    EXPECT_FALSE(controller->Busy());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 7000);
    EXPECT_TRUE(fake_.messages.empty()) << fake_.MessageTexts().join("; ").toStdString();
}

// A request whose bytes changed since the last look is not processed, even when more than 500 ms
// passed. Only a look that finds the same contents at least 500 ms after the last change processes
// it. That happens here after two changes and a final +500.
TEST_F(DutyModeTest, ARequestStillGrowingIsLookedAtAgainEveryHalfSecond) {
    WriteSettings(DutySection("Enabled=1\nIntervalSec=60\n"));
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    Drop("[Parameters]\n");
    controller->DutyTimerTick();
    WriteFile(Request(), "[Parameters]\nEdit1=2");
    fake_.tick += 600;
    controller->DutyTimerTick();
    EXPECT_EQ(controller->Timer()->interval(), 500);
    EXPECT_FALSE(QFile::exists(Report()));
    WriteFile(Request(), "[Parameters]\nEdit1=230\n");
    fake_.tick += 600;
    controller->DutyTimerTick();
    EXPECT_FALSE(QFile::exists(Report()));
    fake_.tick += 500;
    controller->DutyTimerTick();
    EXPECT_TRUE(QFile::exists(Report()));
    EXPECT_EQ(window->Edit1->text(), "230");

    // A request that disappears while settling: back to the full interval.
    Drop("[Parameters]\n");
    // Settling starts again for the new request. Removing the file before the next tick must bring
    // the timer back to the full 60 s, not leave it on 500 ms.
    controller->DutyTimerTick();
    EXPECT_EQ(controller->Timer()->interval(), 500);
    ASSERT_TRUE(QFile::remove(Request()));
    controller->DutyTimerTick();
    EXPECT_EQ(controller->Timer()->interval(), 60000);
    EXPECT_TRUE(controller->Timer()->isActive());
}

// With no InputDir in the settings, the tick must resolve the request name against the dialog's
// default inbox, not against an empty folder. The interval stays at the 10 s default because
// nothing was found.
TEST_F(DutyModeTest, TheTickLooksIntoTheDialogsDefaultInboxWhenNoneIsSet) {
    WriteSettings("[Duty]\nEnabled=1\nFileName=my-request.ini\n");
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    // Nothing there: nothing happens, and nothing is looked for in the file-system root.
    controller->DutyTimerTick();
    EXPECT_EQ(controller->Timer()->interval(), 10000);
    EXPECT_EQ(PathInFolder(LoadDutySettings(SettingsPath()).inputDir, "my-request.ini"),
              DutyDefaultsFolder() + "inbox/my-request.ini");
}

// During the error box, duringMessage checks that the controller reports itself busy and that its
// timer is stopped. It also fires two ticks with the clock far ahead; these must neither process
// the request nor open a second box. After the box the timer restarts at 3 s and the faulty
// request is left byte for byte.
TEST_F(DutyModeTest, AnErrorIsShownWhileBusyWithTheTimerStoppedAndTheRequestStays) {
    WriteSettings(DutySection("Enabled=1\nIntervalSec=3\n"));
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    const QByteArray request = "[Parameters]\nEdit1=abc\n";
    Drop(request);

    bool busyDuringDialog = false, timerActiveDuringDialog = true;
    fake_.duringMessage = [&] {
        busyDuringDialog = controller->Busy();
        timerActiveDuringDialog = controller->Timer()->isActive();
        // A tick that arrives while the dialog is open does nothing.
        fake_.tick += 100000;
        controller->DutyTimerTick();
        controller->DutyTimerTick();
    };
    // The first tick only starts settling. The second, 500 ms later, tries to process the request
    // and hits the bad Edit1 value.
    controller->DutyTimerTick();
    fake_.tick += 500;
    controller->DutyTimerTick();

    ASSERT_EQ(fake_.messages.size(), 1u) << fake_.MessageTexts().join("; ").toStdString();
    EXPECT_EQ(fake_.messages[0].text, "Ошибка режима дежурства: 'abc' is not a valid floating point value");
    EXPECT_EQ(fake_.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(busyDuringDialog);
    EXPECT_FALSE(timerActiveDuringDialog);
    EXPECT_FALSE(controller->Busy());
    EXPECT_TRUE(controller->Timer()->isActive());
    EXPECT_EQ(controller->Timer()->interval(), 3000);
    QFile kept(Request());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), request);
    EXPECT_FALSE(QFile::exists(Report()));
}

// The request path is a folder, so each of the four ticks, 3 s apart, finds the same trouble. Only
// one message is expected, and the timer keeps running at its normal interval.
TEST_F(DutyModeTest, ATroubleOfTheInboxIsShownOnceNotAtEveryTick) {
    WriteSettings(DutySection("Enabled=1\nIntervalSec=3\n"));
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    ASSERT_TRUE(QDir().mkpath(Request()));  // a folder where the request is looked for
    for (int tick = 0; tick < 4; ++tick) {
        controller->DutyTimerTick();
        fake_.tick += 3000;
    }
    EXPECT_EQ(fake_.MessageTexts(),
              QStringList{"Ошибка режима дежурства: \"" + Request() + "\" is not a regular file; it is not read."});
    EXPECT_TRUE(controller->Timer()->isActive());
    EXPECT_EQ(controller->Timer()->interval(), 3000);
}

// The settings dialog as the menu item opens it; inspect runs while it is "open" and returns its
// result.
void OpenDutySettings(TBottleFeatureController& controller, test::FakeServices& fake,
                      const std::function<int(TDutySettingsDialog&)>& inspect) {
    // The lambda captures inspect by reference. It is valid only while this call runs, which is
    // why it is replaced again after the trigger returns.
    fake.onModal = [&](QDialog* dialog) {
        auto* duty = qobject_cast<TDutySettingsDialog*>(dialog);
        EXPECT_NE(duty, nullptr);
        // The returned value is handed back as the modal result, so inspect decides whether the
        // dialog counts as accepted or rejected.
        return duty ? inspect(*duty) : 0;
    };
    // The menu action opens the dialog through the fake services, which call onModal synchronously
    // in place of a real exec.
    controller.DutyMenu()->trigger();
    // Resets the hook to a plain reject, so a later modal call does not invoke the dangling
    // inspect.
    fake.onModal = [](QDialog*) { return 0; };
}

int PressKey(QDialog& dialog, Qt::Key key) {
    // The dialog is shown without appearing on screen. It is then visible like a real open dialog,
    // and isVisible can tell afterwards whether the key closed it.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // The event is sent directly and synchronously. The dialog's own key handling decides between
    // accepting, refusing or rejecting.
    QCoreApplication::sendEvent(&dialog, &press);
    // Still the initial value when the key did not close the dialog. This happens, for example,
    // when Save refuses the entries.
    return dialog.result();
}

// Checks the fixed-size dialog against its layout table: exact geometry and text for each named
// control, parented and centred on the main window. The test returns Rejected so that nothing is
// saved.
TEST_F(DutyModeTest, TheSettingsDialogHoldsEveryControlAtItsPlace) {
    auto window = MakeWindow();
    OpenDutySettings(*Controller(*window), fake_, [&](TDutySettingsDialog& dialog) -> int {
        EXPECT_EQ(dialog.windowTitle(), "Режим дежурства");
        EXPECT_EQ(dialog.parentWidget(), window.get());
        EXPECT_EQ(dialog.size(), QSize(595, 350));
        EXPECT_EQ(dialog.geometry().center(), window->frameGeometry().center());
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        const struct {
            const char* name;
            QRect geometry;
            const char* text;
        } controls[] = {
            {"EnabledCheckBox", {16, 12, 400, 22}, "Включить автоматическую обработку"},
            {"InputDirLabel", {16, 49, 185, 20}, "Входная папка:"},
            {"InputDirEdit", {205, 45, 335, 24}, nullptr},
            {"InputDirButton", {545, 45, 30, 24}, "…"},
            {"FileNameLabel", {16, 81, 185, 20}, "Имя INI-файла:"},
            {"FileNameEdit", {205, 77, 370, 24}, nullptr},
            {"OutputDirLabel", {16, 113, 185, 20}, "Папка отчётов:"},
            {"OutputDirEdit", {205, 109, 335, 24}, nullptr},
            {"OutputDirButton", {545, 109, 30, 24}, "…"},
            {"ArchiveDirLabel", {16, 145, 185, 20}, "Архивная папка:"},
            {"ArchiveDirEdit", {205, 141, 335, 24}, nullptr},
            {"ArchiveDirButton", {545, 141, 30, 24}, "…"},
            {"IntervalSecLabel", {16, 177, 185, 20}, "Интервал, сек.:"},
            {"IntervalSecEdit", {205, 173, 80, 24}, nullptr},
            {"AfterActionGroup", {16, 207, 559, 70}, "После расчёта"},
            {"SaveButton", {385, 303, 90, 30}, "Сохранить"},
            {"CancelButton", {485, 303, 90, 30}, "Отмена"},
        };
        for (const auto& c : controls) {
            SCOPED_TRACE(c.name);
            auto* control = dialog.findChild<QWidget*>(c.name);
            EXPECT_NE(control, nullptr);
            if (!control) continue;
            EXPECT_EQ(control->geometry(), c.geometry);
            if (!c.text) continue;
            // A control can match more than one cast. Each cast that succeeds checks its own kind
            // of text: label text, button text or group title.
            if (auto* label = qobject_cast<QLabel*>(control)) EXPECT_EQ(label->text(), c.text);
            if (auto* button = qobject_cast<QAbstractButton*>(control)) EXPECT_EQ(button->text(), c.text);
            if (auto* group = qobject_cast<RadioGroup*>(control)) EXPECT_EQ(group->title(), c.text);
        }
        EXPECT_EQ(dialog.AfterActionGroup->count(), 2);
        EXPECT_EQ(dialog.AfterActionGroup->itemText(0), "Переместить в архив");
        EXPECT_EQ(dialog.AfterActionGroup->itemText(1), "Удалить входной файл");
        EXPECT_TRUE(dialog.SaveButton->isDefault());
        return QDialog::Rejected;
    });
    EXPECT_EQ(fake_.modalCount, 1);
    // After the dialog closes, no QDialog may remain a child of the window.
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty());  // freed when closed
}

// The language file translates both the title and "Отмена". Only the title may change, and the
// Cancel button keeps its Russian text.
TEST_F(DutyModeTest, OnlyTheDialogsTitleIsTranslated) {
    WriteLanguage("English.lng", "language=English\nРежим дежурства=Duty mode\nОтмена=Cancel\n");
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    auto window = MakeWindow();
    OpenDutySettings(*Controller(*window), fake_, [](TDutySettingsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Duty mode");
        EXPECT_EQ(dialog.CancelButton->text(), "Отмена");
        return QDialog::Rejected;
    });
}

// Missing or invalid values fall back to the defaults. A non-numeric interval shows "10", and an
// out-of-range action shows item 0. An explicit interval 0 is shown as "0" rather than being
// replaced.
TEST_F(DutyModeTest, TheDialogShowsTheSettingsWithItsDefaults) {
    const QString p = DutyDefaultsFolder();
    const struct {
        const char* name;
        QByteArray settings;
        bool enabled;
        QString inputDir, fileName, outputDir, archiveDir, interval;
        int item;
    } cases[] = {
        {"no settings", QByteArray(), false, p + "inbox", "bottle-request.ini", p + "reports", p + "archive", "10", 0},
        {"all set",
         "[Duty]\nEnabled=1\nInputDir=/in\nFileName=r.ini\nOutputDir=/out\nArchiveDir=/arc\nIntervalSec=25\n"
         "AfterAction=1\n",
         true, "/in", "r.ini", "/out", "/arc", "25", 1},
        // 2 archives, so the dialog shows the archive item: saving it must not turn it into deleting.
        {"action 2, interval not a number", "[Duty]\nAfterAction=2\nIntervalSec=x\n", false, p + "inbox",
         "bottle-request.ini", p + "reports", p + "archive", "10", 0},
        {"action -1, interval 0", "[Duty]\nAfterAction=-1\nIntervalSec=0\n", false, p + "inbox", "bottle-request.ini",
         p + "reports", p + "archive", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Same reset as in the timer test, so each case reads only its own settings.
        QFile::remove(SettingsPath());
        if (!c.settings.isEmpty()) WriteSettings(c.settings);
        auto window = MakeWindow();
        OpenDutySettings(*Controller(*window), fake_, [&](TDutySettingsDialog& dialog) {
            EXPECT_EQ(dialog.EnabledCheckBox->isChecked(), c.enabled);
            EXPECT_EQ(dialog.InputDirEdit->text(), c.inputDir);
            EXPECT_EQ(dialog.FileNameEdit->text(), c.fileName);
            EXPECT_EQ(dialog.OutputDirEdit->text(), c.outputDir);
            EXPECT_EQ(dialog.ArchiveDirEdit->text(), c.archiveDir);
            EXPECT_EQ(dialog.IntervalSecEdit->text(), c.interval);
            EXPECT_EQ(dialog.AfterActionGroup->itemIndex(), c.item);
            return QDialog::Rejected;
        });
    }
}

// Saving rewrites only the [Duty] keys it owns. The comment line, the odd line, the other section
// and the unknown Extra key all survive. The interval is trimmed from " 12 " to "12", and the
// timer is armed immediately at 12 × 1000 ms.
TEST_F(DutyModeTest, SavingWithEnterWritesTheSettingsKeepsTheRestAndArmsTheTimer) {
    WriteSettings("; mine\n[Interface]\nLanguage=Russian.lng\nodd line\n[Duty]\nEnabled=0\nExtra=kept\n");
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    ASSERT_FALSE(controller->Timer()->isActive());
    OpenDutySettings(*controller, fake_, [&](TDutySettingsDialog& dialog) {
        dialog.EnabledCheckBox->setChecked(true);
        dialog.InputDirEdit->setText(inbox_);
        dialog.FileNameEdit->setText("req.ini");
        dialog.OutputDirEdit->setText(reports_);
        dialog.ArchiveDirEdit->setText(archive_);
        dialog.IntervalSecEdit->setText(" 12 ");
        // No item selected. It is saved as "-1" rather than being replaced by a default.
        dialog.AfterActionGroup->setItemIndex(-1);
        return PressKey(dialog, Qt::Key_Return);
    });
    const IniFile saved = ReadSettings();
    EXPECT_EQ(saved.ReadString("Duty", "Enabled"), "1");
    EXPECT_EQ(saved.ReadString("Duty", "InputDir"), inbox_);
    EXPECT_EQ(saved.ReadString("Duty", "FileName"), "req.ini");
    EXPECT_EQ(saved.ReadString("Duty", "OutputDir"), reports_);
    EXPECT_EQ(saved.ReadString("Duty", "ArchiveDir"), archive_);
    EXPECT_EQ(saved.ReadString("Duty", "IntervalSec"), "12");
    EXPECT_EQ(saved.ReadString("Duty", "AfterAction"), "-1");
    EXPECT_EQ(saved.ReadString("Duty", "Extra"), "kept");
    EXPECT_EQ(saved.ReadString("Interface", "Language"), "Russian.lng");
    EXPECT_TRUE(SettingsBytes().contains("; mine"));
    EXPECT_TRUE(SettingsBytes().contains("odd line"));
    EXPECT_TRUE(controller->Timer()->isActive());
    EXPECT_EQ(controller->Timer()->interval(), 12000);

    // Saved again with the box cleared and the delete item: duty mode goes off.
    OpenDutySettings(*controller, fake_, [&](TDutySettingsDialog& dialog) {
        EXPECT_EQ(dialog.FileNameEdit->text(), "req.ini");
        dialog.EnabledCheckBox->setChecked(false);
        dialog.AfterActionGroup->setItemIndex(1);
        dialog.IntervalSecEdit->setText("45");
        dialog.SaveButton->click();
        return dialog.result();
    });
    EXPECT_EQ(ReadSettings().ReadString("Duty", "AfterAction"), "1");
    EXPECT_EQ(ReadSettings().ReadString("Duty", "IntervalSec"), "45");
    EXPECT_FALSE(controller->Timer()->isActive());
    EXPECT_EQ(controller->Timer()->interval(), 45000);
}

// A refused entry shows one error with the reason and keeps the dialog open. The settings file is
// left byte for byte, and the timer keeps its 4 s. The upper bound 2147483 is the largest number
// of seconds whose milliseconds fit in an int. 2147484 × 1000 = 2147484000 exceeds 2147483647, so
// it is refused.
TEST_F(DutyModeTest, EntriesThatCannotBeSavedAreRefusedWithTheReasonAndTheDialogStaysOpen) {
    const QByteArray before = "[Duty]\nEnabled=1\nIntervalSec=4\n";
    WriteSettings(before);
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    const QString interval = "Интервал должен быть целым числом секунд от 1 до 2147483: «%1» не подходит.";
    const struct {
        const char* interval;
        const char* fileName;
        QString refusal;  // empty: saved
    } cases[] = {
        {"abc", "r.ini", interval.arg("abc")},
        {"-5", "r.ini", interval.arg("-5")},
        {"0", "r.ini", interval.arg("0")},
        {"2.5", "r.ini", interval.arg("2.5")},
        {"1e3", "r.ini", interval.arg("1e3")},
        {"", "r.ini", interval.arg("")},
        {"2147484", "r.ini", interval.arg("2147484")},
        {"99999999999", "r.ini", interval.arg("99999999999")},
        {"5", "../outside/r.ini",
         "Имя файла заявки должно быть именем файла во входной папке, без пути: «../outside/r.ini»"},
        {"5", "", "Имя файла заявки должно быть именем файла во входной папке, без пути: «»"},
        {"1", "r.ini", QString()},
        {"2147483", "r.ini", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " " + c.fileName);
        // Rewritten every time, because the two accepted cases change the file.
        WriteSettings(before);
        fake_.messages.clear();
        bool stayedOpen = false;
        OpenDutySettings(*controller, fake_, [&](TDutySettingsDialog& dialog) {
            dialog.IntervalSecEdit->setText(c.interval);
            dialog.FileNameEdit->setText(c.fileName);
            const int result = PressKey(dialog, Qt::Key_Return);
            stayedOpen = dialog.isVisible();
            return result;
        });
        // An accepted value is written exactly as typed. Here that is "1" and "2147483".
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(fake_.messages.empty()) << fake_.MessageTexts().join("; ").toStdString();
            EXPECT_EQ(ReadSettings().ReadString("Duty", "IntervalSec"), c.interval);
            continue;
        }
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(fake_.messages.size(), 1u);
        EXPECT_EQ(fake_.messages[0].text, c.refusal);
        EXPECT_EQ(fake_.messages[0].kind, MessageKind::Error);
        // The file must be untouched: SettingsBytes must return exactly the same bytes as before.
        EXPECT_EQ(SettingsBytes(), before);
        EXPECT_EQ(controller->Timer()->interval(), 4000);
    }
}

// Uses the shipped English language file. Problem returns the refusal text without saving, and the
// translated texts use straight quotes in place of «».
TEST_F(DutyModeTest, TheRefusalsAreInTheInterfacesLanguage) {
    QFile shipped(rz::test::ShippedLanguagesFolder() + "/English.lng");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    WriteLanguage("English.lng", shipped.readAll());
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    auto window = MakeWindow();
    OpenDutySettings(*Controller(*window), fake_, [](TDutySettingsDialog& dialog) {
        dialog.IntervalSecEdit->setText("-5");
        EXPECT_EQ(dialog.Problem(),
                  "The interval must be a whole number of seconds from 1 to 2147483: \"-5\" does not fit.");
        dialog.IntervalSecEdit->setText("5");
        dialog.FileNameEdit->setText("a/b.ini");
        EXPECT_EQ(dialog.Problem(),
                  "The request file name must be the name of a file in the input folder, without a path: \"a/b.ini\"");
        return QDialog::Rejected;
    });
}

// Each of the three buttons is clicked twice. The first click takes the single queued answer and
// puts it into its edit. The second finds no answer, which counts as cancelled, so the edit keeps
// its text.
TEST_F(DutyModeTest, EachFolderHasAButtonThatPicksIt) {
    auto window = MakeWindow();
    OpenDutySettings(*Controller(*window), fake_, [&](TDutySettingsDialog& dialog) {
        const struct {
            QPushButton* button;
            QLineEdit* edit;
        } folders[] = {{dialog.InputDirButton, dialog.InputDirEdit},
                       {dialog.OutputDirButton, dialog.OutputDirEdit},
                       {dialog.ArchiveDirButton, dialog.ArchiveDirEdit}};
        for (const auto& folder : folders) {
            SCOPED_TRACE(folder.button->objectName().toStdString());
            folder.edit->setText("/typed");
            // One answer per iteration, so the second click of the same button always gets none.
            fake_.folderAnswers = {"/picked/folder"};
            folder.button->click();
            EXPECT_EQ(folder.edit->text(), "/picked/folder");
            folder.button->click();  // cancelled: the edit keeps its text
            EXPECT_EQ(folder.edit->text(), "/picked/folder");
            // None of the pick buttons may become the default, or Enter would open a folder picker
            // instead of saving.
            EXPECT_FALSE(folder.button->isDefault());
        }
        // Three buttons × two clicks gives six picker calls, each with the same title.
        EXPECT_EQ(fake_.folderDialogTitles, QStringList(6, "Выберите папку"));
        return QDialog::Rejected;
    });
}

// Both Esc and the Cancel button must discard the changes made in the dialog. The file stays byte
// for byte and the timer keeps running at 4 s.
TEST_F(DutyModeTest, CancellingWritesNothing) {
    const QByteArray before = "[Duty]\nEnabled=1\nIntervalSec=4\n";
    WriteSettings(before);
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel button");
        OpenDutySettings(*controller, fake_, [&](TDutySettingsDialog& dialog) {
            dialog.EnabledCheckBox->setChecked(false);
            dialog.IntervalSecEdit->setText("99");
            if (escape) return PressKey(dialog, Qt::Key_Escape);
            dialog.CancelButton->click();
            return dialog.result();
        });
        EXPECT_EQ(SettingsBytes(), before);
        EXPECT_TRUE(controller->Timer()->isActive());
        EXPECT_EQ(controller->Timer()->interval(), 4000);
    }
}

TEST_F(DutyModeTest, ASettingsFileThatCannotBeWrittenIsReportedAndChangesNothing) {
    auto window = MakeWindow();
    TBottleFeatureController* controller = Controller(*window);
    // A folder where the settings file would be written.
    QFile::remove(SettingsPath());
    // A directory takes the settings file's path, so writing the file fails.
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    OpenDutySettings(*controller, fake_, [](TDutySettingsDialog& dialog) {
        dialog.EnabledCheckBox->setChecked(true);
        // Returning Accepted directly skips the dialog's own Save checks and exercises only the
        // controller's write. The write fails, one error is expected, and the timer stays as the
        // missing settings left it, that is off.
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_EQ(fake_.messages.size(), 1u);
    EXPECT_EQ(fake_.messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(controller->Timer()->isActive());
    // The failed save must not remove or replace the directory.
    EXPECT_TRUE(QFileInfo(SettingsPath()).isDir());
}

}  // namespace
