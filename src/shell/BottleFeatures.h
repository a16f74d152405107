#pragma once
// The application menu of the main window: language choice, report commands, duty mode and help.
// A non-visual component attaches itself to the main window, builds the menu bar in code and owns
// the duty-mode timer.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "reports/DutyInbox.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;
namespace rz {
class DesignMenu;
}

// Outside namespace rz so that metaObject()->className() is the plain component class name.
class TBottleFeatureController : public QObject {
    Q_OBJECT
public:
    // Attaches a new controller to the main window, which owns it under the name
    // "BottleFeatureController": builds the menu, loads the start-up language, fits the window.
    static TBottleFeatureController* CreateForForm(QWidget* mainWindow);
    ~TBottleFeatureController() override;

    void BuildMenus();
    // Rebuilds the Language menu from the language files, the language in force checked.
    void BuildLanguageMenu();
    // "Language" stays as it is in every language; every other item shows its translation.
    void UpdateMenuCaptions();

    // Handlers of the menu items and the timer.
    void LanguageItemClick(QObject* sender);
    void CriterionReportItemClick();
    void OptimizationReportItemClick();
    void DutyMenuClick();
    void UserGuideItemClick();
    void AboutItemClick();
    void DutyTimerTick();

    // The calculation reports: the criterion report (false) or the optimisation report (true).
    void ExportReport(bool optimization);
    // Arms the duty timer from settings.ini: its interval, and running exactly when duty mode is on.
    void ApplyDutySettings();
    // Duty mode: the request file at path is claimed, entered, searched, reported and archived; an
    // error is shown as "Ошибка режима дежурства: …" and leaves the request in the inbox. The timer
    // is stopped and the busy flag set throughout; the timer then restarts with a full interval.
    void ProcessRequestFile(const QString& path);
    // Enters the request's [Parameters] into the main window.
    void ApplyRequestFile(const QString& path);
    // Writes the report of the main window's results into the output folder of the settings.
    void WriteDutyReport(const QString& path);
    bool Busy() const { return FBusy; }

    QWidget* Form() const { return FForm; }
    QMenuBar* MainMenu() const { return FMainMenu; }
    QMenu* LanguageMenu() const { return FLanguageMenu; }
    QMenu* ReportsMenu() const { return FReportsMenu; }
    QAction* CriterionReportItem() const { return FCriterionReportItem; }
    QAction* OptimizationReportItem() const { return FOptimizationReportItem; }
    QAction* DutyMenu() const { return FDutyMenu; }
    QMenu* HelpMenu() const { return FHelpMenu; }
    QAction* UserGuideItem() const { return FUserGuideItem; }
    QAction* AboutItem() const { return FAboutItem; }
    rz::DesignMenu* DesignsMenu() const { return designMenu_; }
    QTimer* Timer() const { return FTimer; }
    const QStringList& LanguageFiles() const { return FLanguageFiles; }
    const QStringList& LanguageNames() const { return FLanguageNames; }

private:
    explicit TBottleFeatureController(QWidget* mainWindow);

    // Clicks the main window's button of that name, as the user would.
    void ClickFormButton(const char* name);
    // Checks the language items whose file is fileName (without regard to case).
    void CheckLanguageItems(const QString& fileName);
    // Runs a handler inside the main window's error guard.
    template <class Command>
    void Guarded(Command&& command);

    QWidget* FForm;
    QMenuBar* FMainMenu = nullptr;
    QMenu* FLanguageMenu = nullptr;
    QMenu* FReportsMenu = nullptr;
    QAction* FCriterionReportItem = nullptr;
    QAction* FOptimizationReportItem = nullptr;
    QMenu* FHelpMenu = nullptr;
    QAction* FUserGuideItem = nullptr;
    QAction* FAboutItem = nullptr;
    QAction* FDutyMenu = nullptr;
    QMenu* FPackagingMenu = nullptr;
    QAction* FBoxArrangementItem = nullptr;  // clicks the main window's BoxArrangementButton
    QAction* FVehicleLoadingItem = nullptr;  // clicks its VehicleLoadingButton
    rz::DesignMenu* designMenu_ = nullptr;  // design files and the comparison, after the help menu
    QTimer* FTimer = nullptr;
    bool FBusy = false;  // a duty request is being processed
    // The inbox: whether its request has been written completely, the claims of a stopped
    // program, requests that could not leave it, and what was told about it.
    std::unique_ptr<rz::DutyInbox> dutyInbox_;
    // The timer runs at the short settling interval until the request in the inbox is complete.
    bool dutySettling_ = false;
    QStringList FLanguageFiles;
    QStringList FLanguageNames;
    // The radio group of the language items (group 10 of the menu).
    QActionGroup* languageGroup_ = nullptr;
    // The file whose item was last checked; a failed switch puts the marks back on it.
    QString checkedLanguageFile_;
};

namespace rz {

// The folder of the user guides: the program's shipped "docs" folder (beside it, or in
// ../share/rurozorer for an installed program) unless a test chose another.
QString UserGuideFolder();
// Test hook; an empty folder restores the one beside the program.
void SetUserGuideFolderForTests(const QString& folder);
// "UserGuide_RU.html" for the Russian language file, "UserGuide_EN.html" for every other.
QString UserGuideFileName(const QString& languageFile);

}  // namespace rz
