/*
 * Builds the main window's menu bar in code and runs duty mode from a timer. CreateForForm makes
 * the controller a child of the window, builds the menus, loads the start-up language, sets the
 * captions and check marks, fits the window and only then arms the timer. Every menu and timer
 * handler goes through Guarded. FBusy and dutySettling_ are shared by DutyTimerTick,
 * ProcessRequestFile and ApplyDutySettings: while FBusy is set the timer stays stopped and
 * ApplyDutySettings returns at once, so whoever clears FBusy must re-arm the timer. A language
 * switch reloads the captions, refits the window and sends a LanguageChange event.
 */
#include "shell/BottleFeatures.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "main/FitMainWindow.h"
#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/ProgramFolders.h"
#include "platform/Services.h"
#include "reports/DutyProcessing.h"
#include "reports/DutySettings.h"
#include "platform/Localization.h"
#include "platform/RequestFile.h"
#include "shell/DesignMenu.h"
#include "reports/ReportExport.h"
#include "shell/DutySettingsDialog.h"
#include "shell/SplashForm.h"
#include "shell/UserGuideWindow.h"

using namespace rz;

namespace {

// The menu captions in the source language; the Language menu keeps its English caption in
// every language so that a user who cannot read the current one still finds the way back.
const QString kLanguageCaption = QStringLiteral("Language");
// Each constant is both the caption a menu is created with and the key LocalizedText translates in
// UpdateMenuCaptions, so editing one text also changes its lookup key.
const QString kReportsCaption = QStringLiteral("Отчёты");
const QString kCriterionReportCaption = QStringLiteral("Расчёт критерия");
const QString kOptimizationReportCaption = QStringLiteral("Поиск оптимального диаметра");
const QString kDutyCaption = QStringLiteral("Режим дежурства");
const QString kHelpCaption = QStringLiteral("Помощь");
const QString kUserGuideCaption = QStringLiteral("Руководство пользователя");
const QString kAboutCaption = QStringLiteral("О программе");
const QString kPackagingCaption = QStringLiteral("Упаковка");
const QString kBoxArrangementCaption = QStringLiteral("Подбор ящика");
const QString kVehicleLoadingCaption = QStringLiteral("Загрузка транспорта");

// A function-local static is built on first use, so no static initialisation order between files
// matters; an empty value means no override, as UserGuideFolder checks.
QString& UserGuideFolderOverride() {
    static QString folder;
    return folder;
}

// The language file a language item stands for (its hint).
QString LanguageFileOf(const QAction* item) { return item->data().toString(); }

}  // namespace

// Only this file's lambdas instantiate the template, which is why it can be defined here rather
// than in the header.
template <class Command>
void TBottleFeatureController::Guarded(Command&& command) {
    RunGuarded(FForm, std::forward<Command>(command));
}

// The window is the QObject parent, so the controller is deleted with it; the inbox is owned
// through dutyInbox_, so its callbacks, which capture this, cannot outlive the controller. Events
// of any kind other than Failed or Trouble are ignored.
TBottleFeatureController::TBottleFeatureController(QWidget* mainWindow) : QObject(mainWindow), FForm(mainWindow) {
    setObjectName(QStringLiteral("BottleFeatureController"));
    dutyInbox_ = std::make_unique<DutyInbox>(
        [this](const QString& path, const QByteArray& request) { return AnswerOnWindow(FForm, path, request); },
        [this](const DutyEvent& event) {
            // A calculation's error is shown at every answer; a trouble of the inbox once.
            if (event.kind == DutyEvent::Kind::Failed || event.kind == DutyEvent::Kind::Trouble)
                ShowErrorMessage(DutyErrorText(event.text), FForm);
        });
}

TBottleFeatureController::~TBottleFeatureController() = default;

// The order matters: captions need the menus built, the check marks need the language loaded,
// fitting needs the final caption widths and the bar in the layout, and the timer starts only when
// the window is ready.
TBottleFeatureController* TBottleFeatureController::CreateForForm(QWidget* mainWindow) {
    auto* controller = new TBottleFeatureController(mainWindow);
    // The timer's parent is the main window, not the controller; both go with the window.
    controller->FTimer = Named(new QTimer(mainWindow), QStringLiteral("DutyTimer"));
    QObject::connect(controller->FTimer, &QTimer::timeout, controller,
                     [controller] { controller->Guarded([controller] { controller->DutyTimerTick(); }); });
    controller->BuildMenus();
    InitFormLanguage(mainWindow);
    controller->UpdateMenuCaptions();
    // BuildLanguageMenu ran inside BuildMenus before InitFormLanguage loaded the start-up
    // language, so the marks are set again for the language now in force.
    controller->CheckLanguageItems(CurrentLanguageFile());
    FitMainWindow(mainWindow);
    controller->ApplyDutySettings();
    return controller;
}

void TBottleFeatureController::BuildMenus() {
    FMainMenu = Named(new QMenuBar(FForm), QStringLiteral("ApplicationMenu"));
    // The menu bar sits above the window's content in its layout. A window designed without a
    // layout gets an empty one so that the bar still has its place at the top.
    QLayout* layout = FForm->layout();
    if (!layout) {
        layout = new QVBoxLayout(FForm);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // setMenuBar puts the bar above every item of the layout rather than adding it as one of them,
    // so existing content keeps its order.
    layout->setMenuBar(FMainMenu);

    FLanguageMenu = Named(new QMenu(kLanguageCaption, FMainMenu), QStringLiteral("LanguageMenu"));
    FMainMenu->addMenu(FLanguageMenu);

    FReportsMenu = Named(new QMenu(kReportsCaption, FMainMenu), QStringLiteral("ReportsMenu"));
    FMainMenu->addMenu(FReportsMenu);
    FCriterionReportItem =
        Named(new QAction(kCriterionReportCaption, FReportsMenu), QStringLiteral("CriterionReportItem"));
    // Both report items lead to ExportReport (false for the criterion, true for the optimisation)
    // and are created disabled.
    FCriterionReportItem->setEnabled(false);
    FReportsMenu->addAction(FCriterionReportItem);
    connect(FCriterionReportItem, &QAction::triggered, this,
            [this] { Guarded([this] { CriterionReportItemClick(); }); });
    FOptimizationReportItem =
        Named(new QAction(kOptimizationReportCaption, FReportsMenu), QStringLiteral("OptimizationReportItem"));
    FOptimizationReportItem->setEnabled(false);
    FReportsMenu->addAction(FOptimizationReportItem);
    connect(FOptimizationReportItem, &QAction::triggered, this,
            [this] { Guarded([this] { OptimizationReportItemClick(); }); });

    // The packaging windows open through the main window's buttons, as a click on them would.
    FPackagingMenu = Named(new QMenu(kPackagingCaption, FMainMenu), QStringLiteral("PackagingMenu"));
    FMainMenu->addMenu(FPackagingMenu);
    FBoxArrangementItem =
        Named(new QAction(kBoxArrangementCaption, FPackagingMenu), QStringLiteral("BoxArrangementItem"));
    FPackagingMenu->addAction(FBoxArrangementItem);
    // No Guarded wrapper here: ClickFormButton does nothing but click, and does nothing at all
    // when no button of that name exists.
    connect(FBoxArrangementItem, &QAction::triggered, this, [this] { ClickFormButton("BoxArrangementButton"); });
    FVehicleLoadingItem =
        Named(new QAction(kVehicleLoadingCaption, FPackagingMenu), QStringLiteral("VehicleLoadingItem"));
    FPackagingMenu->addAction(FVehicleLoadingItem);
    connect(FVehicleLoadingItem, &QAction::triggered, this, [this] { ClickFormButton("VehicleLoadingButton"); });

    // A top-level item without a submenu: it acts when clicked.
    FDutyMenu = Named(new QAction(kDutyCaption, FMainMenu), QStringLiteral("DutyMenu"));
    // Added to the bar itself, so the duty item has no submenu and a click triggers DutyMenuClick
    // directly.
    FMainMenu->addAction(FDutyMenu);
    connect(FDutyMenu, &QAction::triggered, this, [this] { Guarded([this] { DutyMenuClick(); }); });

    FHelpMenu = Named(new QMenu(kHelpCaption, FMainMenu), QStringLiteral("HelpMenu"));
    FMainMenu->addMenu(FHelpMenu);
    FUserGuideItem = Named(new QAction(kUserGuideCaption, FHelpMenu), QStringLiteral("UserGuideItem"));
    FHelpMenu->addAction(FUserGuideItem);
    connect(FUserGuideItem, &QAction::triggered, this, [this] { Guarded([this] { UserGuideItemClick(); }); });
    FAboutItem = Named(new QAction(kAboutCaption, FHelpMenu), QStringLiteral("AboutItem"));
    FHelpMenu->addAction(FAboutItem);
    connect(FAboutItem, &QAction::triggered, this, [this] { Guarded([this] { AboutItemClick(); }); });

    // Null for a window that is not a TFBottle; UpdateMenuCaptions checks for that. Added after
    // Help, so it is the last menu on the bar.
    designMenu_ = AttachDesignMenu(FMainMenu, FForm);

    BuildLanguageMenu();
    // The content below the bar gets its new height now, so that fitting the window to its content
    // counts the bar's height.
    layout->invalidate();
    layout->activate();
}

void TBottleFeatureController::BuildLanguageMenu() {
    // Old items are removed and deleted first, so a rebuild never shows an item twice; the old
    // group goes only after its actions are gone.
    for (QAction* item : FLanguageMenu->actions()) {
        FLanguageMenu->removeAction(item);
        delete item;
    }
    delete languageGroup_;
    languageGroup_ = new QActionGroup(FLanguageMenu);
    languageGroup_->setExclusive(true);

    // ListLanguages fills the two lists in parallel: FLanguageNames[i] is the caption of the file
    // FLanguageFiles[i].
    ListLanguages(FLanguageFiles, FLanguageNames);
    const QString current = CurrentLanguageFile();
    for (qsizetype i = 0; i < FLanguageFiles.size(); ++i) {
        auto* item = new QAction(FLanguageNames[i], FLanguageMenu);
        item->setData(FLanguageFiles[i]);
        item->setToolTip(FLanguageFiles[i]);
        item->setStatusTip(FLanguageFiles[i]);
        item->setCheckable(true);
        // Case-insensitive, so a current file "russian.LNG" checks the item for "Russian.lng".
        item->setChecked(FLanguageFiles[i].compare(current, Qt::CaseInsensitive) == 0);
        languageGroup_->addAction(item);
        FLanguageMenu->addAction(item);
        // The item is captured so that LanguageItemClick receives it as its sender.
        connect(item, &QAction::triggered, this, [this, item] { Guarded([this, item] { LanguageItemClick(item); }); });
    }
    checkedLanguageFile_ = current;
}

void TBottleFeatureController::UpdateMenuCaptions() {
    // Set from the untranslated constant, never through LocalizedText.
    FLanguageMenu->setTitle(kLanguageCaption);
    FReportsMenu->setTitle(LocalizedText(kReportsCaption));
    FCriterionReportItem->setText(LocalizedText(kCriterionReportCaption));
    FOptimizationReportItem->setText(LocalizedText(kOptimizationReportCaption));
    FPackagingMenu->setTitle(LocalizedText(kPackagingCaption));
    FBoxArrangementItem->setText(LocalizedText(kBoxArrangementCaption));
    FDutyMenu->setText(LocalizedText(kDutyCaption));
    FHelpMenu->setTitle(LocalizedText(kHelpCaption));
    FUserGuideItem->setText(LocalizedText(kUserGuideCaption));
    FAboutItem->setText(LocalizedText(kAboutCaption));
    FVehicleLoadingItem->setText(LocalizedText(kVehicleLoadingCaption));
    if (designMenu_) designMenu_->UpdateCaptions();
}

void TBottleFeatureController::ClickFormButton(const char* name) {
    // The button's own handler runs the command inside the window's guard.
    if (auto* button = FForm->findChild<QPushButton*>(QLatin1String(name))) button->click();
}

void TBottleFeatureController::CheckLanguageItems(const QString& fileName) {
    for (QAction* item : FLanguageMenu->actions())
        item->setChecked(LanguageFileOf(item).compare(fileName, Qt::CaseInsensitive) == 0);
    checkedLanguageFile_ = fileName;
}

// A sender that is not a QAction makes this do nothing.
void TBottleFeatureController::LanguageItemClick(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (!item) return;
    if (!LoadLanguage(LanguageFileOf(item))) {
        // The menu checked the clicked item on its own; the language did not change, so the
        // marks go back to where they were.
        CheckLanguageItems(checkedLanguageFile_);
        return;
    }
    // The window's texts come first, then the fit to their new widths, then the menu captions and
    // marks.
    ApplyLanguage(FForm);
    FitMainWindow(FForm);
    UpdateMenuCaptions();
    CheckLanguageItems(CurrentLanguageFile());
    // The captions came back as designed ("val", "0", "-"); the window fills them again.
    QEvent changed(QEvent::LanguageChange);
    // sendEvent delivers to FForm alone and synchronously, so the window has refilled its captions
    // before this returns.
    QCoreApplication::sendEvent(FForm, &changed);
}

void TBottleFeatureController::CriterionReportItemClick() { ExportReport(false); }

void TBottleFeatureController::OptimizationReportItemClick() { ExportReport(true); }

void TBottleFeatureController::ExportReport(bool optimization) { rz::ExportReport(FForm, optimization); }

// The dialog starts from the file's current settings. Cancelling leaves both the file and the
// timer untouched; saving re-arms the timer from what was just written.
void TBottleFeatureController::DutyMenuClick() {
    TDutySettingsDialog dialog(FForm);
    dialog.Fill(LoadDutySettings(SettingsFileName()));
    if (services().ShowModal(&dialog) != QDialog::Accepted) return;
    SaveDutySettings(SettingsFileName(), dialog.Entered());
    ApplyDutySettings();
}

void TBottleFeatureController::ApplyDutySettings() {
    // Cleared even when busy, so a new setting always ends the short settling interval.
    dutySettling_ = false;
    // A processing under way restarts the timer itself when it ends.
    if (FBusy) return;
    const DutySettings duty = LoadDutySettings(SettingsFileName());
    // A change of interval or switch takes effect only here, so every path that changes settings
    // must end in this call.
    FTimer->setInterval(DutyIntervalMs(duty.intervalSec));
    if (duty.enabled)
        FTimer->start();
    else
        FTimer->stop();
}

void TBottleFeatureController::DutyTimerTick() {
    if (FBusy) return;
    // Read before the lambda below stops the timer, after which isActive would always be false.
    // When duty mode was off and no settle was under way, running is false and a settling inbox
    // does not start short polling.
    const bool running = FTimer->isActive() || dutySettling_;
    // The immediately invoked lambda lets ClearBusy reset FBusy as soon as Look returns or throws,
    // before the result is used; during Look the timer stays stopped.
    const DutyInbox::LookResult look = [this] {
        FBusy = true;
        FTimer->stop();
        struct ClearBusy {
            bool& busy;
            ~ClearBusy() { busy = false; }
        } clearBusy{FBusy};
        return dutyInbox_->Look(LoadDutySettings(SettingsFileName()), services().TickCountMs(), services().Now());
    }();
    if (look.settling && running) {
        // Possibly still being written: look again soon rather than a whole interval later.
        dutySettling_ = true;
        // start(ms) also replaces the interval; the next ApplyDutySettings restores the full one
        // from the settings.
        FTimer->start(kRequestSettleMs);
        return;
    }
    // Also clears dutySettling_, so a complete request or an idle inbox goes back to the full
    // interval.
    ApplyDutySettings();
}

void TBottleFeatureController::ProcessRequestFile(const QString& path) {
    FBusy = true;
    FTimer->stop();
    struct ClearBusy {
        TBottleFeatureController* controller;
        // FBusy is cleared before ApplyDutySettings, which would otherwise return at once and
        // leave the timer stopped. The destructor runs even when Answer throws.
        ~ClearBusy() {
            controller->FBusy = false;
            controller->ApplyDutySettings();
        }
    } clearBusy{this};
    dutyInbox_->Answer(path, LoadDutySettings(SettingsFileName()), services().Now());
}

void TBottleFeatureController::ApplyRequestFile(const QString& path) {
    // The rz:: qualifier is needed because the member of the same name hides the free function
    // inside the class; the same holds for ExportReport and WriteDutyReport.
    rz::ApplyRequestFile(FForm, ReadRequestFile(path));
}

void TBottleFeatureController::WriteDutyReport(const QString& path) {
    // The output folder is read from the settings file at each call, so a change saved in the
    // dialog applies to the next report.
    rz::WriteDutyReport(FForm, path, LoadDutySettings(SettingsFileName()).outputDir);
}

void TBottleFeatureController::UserGuideItemClick() {
    // For example, with Russian.lng in force and no override this is the shipped docs folder plus
    // "/UserGuide_RU.html".
    const QString path = UserGuideFolder() + QLatin1Char('/') + UserGuideFileName(CurrentLanguageFile());
    // isFile is false for a folder as well as for a missing path; both lead to the error below,
    // which shows the absolute path in native separators.
    if (QFileInfo(path).isFile()) {
        // Without an application for HTML files the program shows the guide itself.
        if (!services().OpenDocument(path)) ShowUserGuideWindow(path, FForm);
        return;
    }
    ShowErrorMessage(LocalizedText(QStringLiteral("Файл руководства пользователя не найден")) + QStringLiteral(": ") +
                         QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                     FForm);
}

void TBottleFeatureController::AboutItemClick() { ShowAboutWindow(FForm); }

namespace rz {

QString UserGuideFolder() {
    const QString& folder = UserGuideFolderOverride();
    // A non-empty override wins; otherwise the shipped folder is looked up at each call.
    if (!folder.isEmpty()) return folder;
    return ShippedFolder(QStringLiteral("docs"));
}

void SetUserGuideFolderForTests(const QString& folder) {
    QString cleaned = folder;
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/'))) cleaned.chop(1);
    UserGuideFolderOverride() = cleaned;
}

QString UserGuideFileName(const QString& languageFile) {
    // Only Russian.lng, in any case, picks the Russian guide; an empty or unknown file name picks
    // English.
    return languageFile.compare(QLatin1String("Russian.lng"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("UserGuide_RU.html")
               : QStringLiteral("UserGuide_EN.html");
}

}  // namespace rz
