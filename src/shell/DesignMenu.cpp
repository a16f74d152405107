/*
 * Builds a menu of design commands bound to a TFBottle window: open, save and save-as with their
 * shortcuts, a block of recent-file items kept between two separators, and the comparison. Every
 * item runs its command through RunGuarded with the window. The recent items are rebuilt on each
 * designFilesChanged signal of the window, and UpdateCaptions refreshes the fixed items' texts in
 * the current language.
 */
#include "shell/DesignMenu.h"

#include <QFileInfo>
#include <QMenuBar>

#include "main/BottleWindow.h"
#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/Localization.h"
#include "platform/RecentDesigns.h"

namespace rz {
namespace {

// Each constant is the source text LocalizedText translates; no item shows it directly.
const QString kCaption = QStringLiteral("Варианты");
const QString kOpenCaption = QStringLiteral("Открыть…");
const QString kSaveCaption = QStringLiteral("Сохранить");
const QString kSaveAsCaption = QStringLiteral("Сохранить как…");
const QString kCompareCaption = QStringLiteral("Сравнение вариантов");

}  // namespace

DesignMenu::DesignMenu(TFBottle* window, QWidget* parent) : QMenu(kCaption, parent), window_(window) {
    setObjectName(QStringLiteral("DesignsMenu"));
    // Items are created without text, which UpdateCaptions fills below; the command is copied into
    // the triggered lambda.
    auto item = [this](const char* name, const QKeySequence& keys, auto command) {
        QAction* action = Named(addAction(QString()), name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, command] { RunGuarded(window_, command); });
        return action;
    };
    OpenItem = item("OpenDesignItem", QKeySequence::Open, [this] { window_->OpenDesignClick(); });
    SaveItem = item("SaveDesignItem", QKeySequence::Save, [this] { window_->SaveDesignClick(); });
    SaveAsItem = item("SaveDesignAsItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                      [this] { window_->SaveDesignAsClick(); });
    addSeparator();
    // The recent items are inserted before recentEnd_, so they always sit between these two
    // separators, after Save As and before the comparison.
    recentEnd_ = addSeparator();
    // An empty key sequence gives the comparison no shortcut.
    CompareItem = item("CompareItem", QKeySequence(), [this] { window_->ComparisonClick(); });
    UpdateCaptions();
    ShowRecentFiles();
    // Connected after the first fill, so later changes to the window's design files rebuild the
    // list.
    connect(window_, &TFBottle::designFilesChanged, this, &DesignMenu::ShowRecentFiles);
}

void DesignMenu::UpdateCaptions() {
    setTitle(LocalizedText(kCaption));
    OpenItem->setText(LocalizedText(kOpenCaption));
    SaveItem->setText(LocalizedText(kSaveCaption));
    SaveAsItem->setText(LocalizedText(kSaveAsCaption));
    CompareItem->setText(LocalizedText(kCompareCaption));
}

void DesignMenu::ShowRecentFiles() {
    // The previous items are removed and deleted first, so each rebuild shows only the current
    // list.
    for (QAction* old : RecentItems) {
        removeAction(old);
        delete old;
    }
    RecentItems.clear();
    const QStringList files = RecentDesignFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        // Numbered from 1 with a mnemonic: the third file "/work/plan.ini" shows as "&3 plan.ini",
        // while data and tips keep the full path.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()), this);
        action->setObjectName(QStringLiteral("RecentDesignItem%1").arg(i + 1));
        action->setData(file);
        action->setToolTip(file);
        action->setStatusTip(file);
        connect(action, &QAction::triggered, this,
                [this, file] { RunGuarded(window_, [this, file] { window_->OpenDesignFile(file); }); });
        insertAction(recentEnd_, action);
        RecentItems.push_back(action);
    }
}

DesignMenu* AttachDesignMenu(QMenuBar* bar, QWidget* window) {
    // Any window that is not a TFBottle gets no menu.
    auto* bottle = qobject_cast<TFBottle*>(window);
    if (!bottle) return nullptr;
    auto* menu = new DesignMenu(bottle, bar);
    bar->addMenu(menu);
    return menu;
}

}  // namespace rz
