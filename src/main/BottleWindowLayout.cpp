// The designed controls of the main window: the client area with the page control of five tabs
// on the left, the results panel on the right, and the context menus.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "main/BottleWindow.h"
#include "main/BottleWindowLayoutKit.h"
#include "platform/TabSheet.h"

using namespace rz;
using namespace rz::layout;

namespace {

constexpr int kClientWidth = 802;
constexpr int kClientHeight = 519;
const QRect kPageControl(4, 4, 529, 505);
constexpr int kResultsLeft = 537;

QAction* MenuItem(QMenu* menu, const char* name, const char* text) {
    auto* action = new QAction(QString::fromUtf8(text), menu);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

}  // namespace

void TFBottle::BuildControls() {
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // The border is fixed (the window keeps its minimum size), yet the window can be maximised.
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    // The client area scrolls when the screen cannot hold the whole window (see FitMainWindow).
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ClientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame->addWidget(scroll);
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("ClientArea"));
    area->resize(kClientWidth, kClientHeight);
    scroll->setWidget(area);
    frame->activate();  // the client has its real size before the window is fitted to its content

    PageControl1 = new QTabWidget(area);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(kPageControl);
    const std::pair<TabSheet**, const char*> sheets[] = {{&TabSheet1, "Бутылка"},
                                                         {&TabSheet2, "Ящик"},
                                                         {&TabSheet3, "Решётка"},
                                                         {&TabSheet4, "Поддон"},
                                                         {&TabSheet5, "График"}};
    int number = 1;
    for (const auto& [sheet, caption] : sheets) {
        *sheet = new TabSheet(PageControl1, QString::fromUtf8(caption));
        (*sheet)->setObjectName(QStringLiteral("TabSheet%1").arg(number++));
    }
    PageControl1->setCurrentIndex(0);

    BuildBottleTab(*this, TabSheet1);
    BuildBoxTab(*this, TabSheet2);
    BuildLatticeTab(*this, TabSheet3);
    BuildPalletTab(*this, TabSheet4);
    BuildGraphTab(*this, TabSheet5);
    BuildResultsPanel(*this, area, kResultsLeft);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = MenuItem(PopupMenu1, "N1", "Копировать в буфер");
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    C1 = MenuItem(PopupMenu2, "C1", "Cохранить параметры");  // the first letter is a Latin C
    N2 = MenuItem(PopupMenu2, "N2", "Восстановить параметры");
    AddToComparison = MenuItem(PopupMenu2, "AddToComparison", "Добавить в сравнение");

    // The unit labels designed as "val" that every activation sets to the currency.
    const int units[] = {20, 26, 40, 41, 80, 82, 83, 84, 85, 86, 87, 88, 89, 91, 93};
    for (size_t i = 0; i < UnitLabels.size(); ++i)
        UnitLabels[i] = area->findChild<QLabel*>(QStringLiteral("Label%1").arg(units[i]));
    RememberDesignedPlaces();
}
