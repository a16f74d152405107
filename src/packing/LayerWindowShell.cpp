/*
 * Builds the common layout of the layer windows: the drawing on top with stretch 1, a fixed-height
 * sunken panel holding the summary label, and a context menu whose two actions call the given
 * functions through RunGuarded. The menu is only created here; the caller pops it up.
 */
#include "packing/LayerWindowShell.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/Localization.h"

namespace rz {

LayerWindowShell BuildLayerWindowShell(QDialog* window, QWidget* drawing, const char* summaryName, int panelHeight,
                                       const QMargins& panelMargins, const std::function<void()>& copy,
                                       const std::function<void()>& savePattern) {
    LayerWindowShell shell;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the drawing all the height that the fixed panel leaves.
    layout->addWidget(drawing, 1);

    auto* panel = Named(new QFrame(window), "FInfoPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(panelHeight);
    shell.panelLayout = new QVBoxLayout(panel);
    shell.panelLayout->setContentsMargins(panelMargins);
    shell.summary = Named(new QLabel(panel), summaryName);
    shell.summary->setAlignment(Qt::AlignCenter);
    shell.summary->setWordWrap(true);
    // Plain text, so the summary is never read as rich-text markup.
    shell.summary->setTextFormat(Qt::PlainText);
    MakeBold(shell.summary, 10);
    shell.panelLayout->addWidget(shell.summary, 1);
    layout->addWidget(panel);

    shell.menu = Named(new QMenu(window), "FPopupMenu");
    shell.copyItem = Named(shell.menu->addAction(LocalizedText(QStringLiteral("Копировать"))), "FCopyItem");
    shell.savePatternItem =
        Named(shell.menu->addAction(LocalizedText(QStringLiteral("Сохранить схему укладки…"))), "FSavePatternItem");
    // copy and savePattern are captured by value, so the caller's function objects need not
    // outlive this call; window as the context ends the connection along with the window.
    QObject::connect(shell.copyItem, &QAction::triggered, window, [window, copy] { RunGuarded(window, copy); });
    QObject::connect(shell.savePatternItem, &QAction::triggered, window,
                     [window, savePattern] { RunGuarded(window, savePattern); });
    return shell;
}

}  // namespace rz
