#pragma once
// The frame the palletizer and the best layer windows share: the drawing filling the window, a
// sunken panel below it with the bold centred summary, and the drawing's context menu with
// "Копировать" and "Сохранить схему укладки…" (each command run inside the error guard).
#include <QMargins>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QVBoxLayout;
class QWidget;

namespace rz {

struct LayerWindowShell {
    QLabel* summary = nullptr;
    QVBoxLayout* panelLayout = nullptr;  // for what a window adds below the summary
    QMenu* menu = nullptr;
    QAction* copyItem = nullptr;
    QAction* savePatternItem = nullptr;
};

// Lays `drawing` and the panel out in `window`; the summary label is named `summaryName`.
LayerWindowShell BuildLayerWindowShell(QDialog* window, QWidget* drawing, const char* summaryName, int panelHeight,
                                       const QMargins& panelMargins, const std::function<void()>& copy,
                                       const std::function<void()>& savePattern);

}  // namespace rz
