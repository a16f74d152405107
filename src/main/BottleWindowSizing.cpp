// The main window's size: fixed as fitted, except that it can be maximised. Maximised, the page
// control takes the extra room and the results panel keeps to the right edge; restored, every
// control is back where it was designed.
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "main/BottleWindow.h"
#include "platform/ImageView.h"

namespace {

constexpr int kDesignedAreaWidth = 802;
constexpr int kDesignedAreaHeight = 519;

bool Enlarged(Qt::WindowStates state) { return state & (Qt::WindowMaximized | Qt::WindowFullScreen); }

}  // namespace

void TFBottle::RememberDesignedPlaces() {
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("ClientScroll"));
    if (!scroll || !scroll->widget()) return;
    designedPlaces_.clear();
    for (QObject* child : scroll->widget()->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && control != PageControl1)
            designedPlaces_.push_back({control, control->pos()});
    designedPageControl_ = PageControl1->geometry();
}

void TFBottle::FitToWindowState() {
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("ClientScroll"));
    if (!scroll || !scroll->widget() || designedPlaces_.empty()) return;
    QWidget* area = scroll->widget();
    if (!Enlarged(windowState())) {
        if (area->width() == kDesignedAreaWidth && PageControl1->geometry() == designedPageControl_) return;
        area->resize(kDesignedAreaWidth, std::max(area->minimumHeight(), kDesignedAreaHeight));
        PageControl1->setGeometry(designedPageControl_);
        for (const auto& [control, place] : designedPlaces_) control->move(place);
        return;
    }
    const QSize view = scroll->viewport()->size();
    const int dx = std::max(0, view.width() - kDesignedAreaWidth);
    const int dy = std::max(0, view.height() - kDesignedAreaHeight);
    area->resize(kDesignedAreaWidth + dx, std::max(area->height(), kDesignedAreaHeight + dy));
    PageControl1->setGeometry(designedPageControl_.adjusted(0, 0, dx, dy));
    // The results panel keeps to the top-right corner, the variant's picture to the bottom-right.
    for (const auto& [control, place] : designedPlaces_)
        control->move(place + QPoint(dx, control == static_cast<QWidget*>(Image3) ? dy : 0));
}

void TFBottle::KeepFittedSize() {
    // The border cannot be dragged: any size other than the fitted one, maximised or full screen
    // aside, goes back to it once the window manager is done.
    if (Enlarged(windowState()) || (windowState() & Qt::WindowMinimized) || size() == minimumSize()) return;
    QTimer::singleShot(0, this, [this] {
        if (!Enlarged(windowState()) && !(windowState() & Qt::WindowMinimized) && size() != minimumSize())
            resize(minimumSize());
    });
}
