#pragma once
// The menu "Варианты" of the main window: design files (open, save, save as, the five recent
// ones) and the comparison of designs.
#include <QMenu>
#include <vector>

class QMenuBar;
class TFBottle;

namespace rz {

class DesignMenu : public QMenu {
    Q_OBJECT
public:
    DesignMenu(TFBottle* window, QWidget* parent);

    // Every caption in the interface's language.
    void UpdateCaptions();
    // The recent file items as settings.ini lists them now.
    void ShowRecentFiles();

    QAction* OpenItem = nullptr;
    QAction* SaveItem = nullptr;
    QAction* SaveAsItem = nullptr;
    QAction* CompareItem = nullptr;
    std::vector<QAction*> RecentItems;

private:
    TFBottle* window_;
    QAction* recentEnd_ = nullptr;  // the separator after the recent files
};

// Adds the menu to the bar of a main window; null (and no menu) for any other window.
DesignMenu* AttachDesignMenu(QMenuBar* bar, QWidget* window);

}  // namespace rz
