#include "main/BottleWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "main/FitMainWindow.h"
#include "platform/ImageView.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"
#include "platform/TabSheet.h"
#include "platform/UpDown.h"
#include "shell/FeatureHooks.h"
#include "platform/Localization.h"

using namespace rz;

TFBottle::TFBottle(QWidget* parent) : TFBottle(Options{}, parent) {}

TFBottle::TFBottle(const Options& options, QWidget* parent) : QWidget(parent), options_(options) {
    setObjectName(QStringLiteral("FBottle"));
    BuildControls();
    ConnectHandlers();
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5}) page->installEventFilter(this);
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { NoteFocusElsewhere(now); });
    FormCreate();
}

// The focus watch goes first: destroying the controls moves the focus while this is no longer a
// whole TFBottle.
TFBottle::~TFBottle() { disconnect(focusWatch_); }

void TFBottle::FormCreate() {
    if (options_.restoreParameters) {
        try {
            N2Click();
        } catch (const std::exception&) {
            ShowMessage(LocalizedText(QStringLiteral("Ошибка в файле bottle.ini")), this);
        }
    }
    RestoreVehicleChoice();
    FitMainWindow(this);
    if (options_.attachFeatureController) AttachFeatureController(this);
    // Connected after the restore so that restoring the box size is not a user edit.
    for (QLineEdit* edit : {Edit45, Edit46, Edit47})
        connect(edit, &QLineEdit::textChanged, this, [this] { BoxDimensionChange(); });
    boxEditsWatched_ = true;
    WatchDesignChanges();
}

void TFBottle::BoxDimensionChange() {
    if (FUpdatingBoxDimensions) return;
    FManualBoxDimensions = true;
}

void TFBottle::Button12Click() {
    FManualBoxDimensions = false;
    Button2Click(nullptr);
}

void TFBottle::RadioGroup4Click() {
    if (RadioGroup4->itemIndex() == 0) Edit48->setText(QStringLiteral("1"));
}

void TFBottle::FormActivate() {
    for (QLabel* unit : UnitLabels) unit->setText(LocalizedText(QStringLiteral("у.е.")));
    model_.state.SearchActive = false;
    Button2Click(nullptr);
}

void TFBottle::FormResize() {
    if (!Image4 || !TabSheet5) return;
    QImage fresh(TabSheet5->size(), QImage::Format_RGB888);
    fresh.fill(Qt::white);
    Image4->setPicture(fresh);
    RedrawSearchGraph();
}

void TFBottle::FormClose() { C1Click(); }

void TFBottle::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // A language switch resets the designed captions: the window does what an activation
        // does, so no reset result stays on screen.
        Guarded([this] { FormActivate(); });
        return;
    }
    if (event->type() == QEvent::WindowStateChange) FitToWindowState();
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        returningFromCommonDialog_ = false;
        return;
    }
    activatedOnce_ = true;
    // Message boxes and file dialogs are no windows of the program: coming back from one is no
    // new activation (a failed calculation would otherwise show its message again and again).
    if (returningFromCommonDialog_) {
        returningFromCommonDialog_ = false;
        return;
    }
    Guarded([this] { FormActivate(); });
}

void TFBottle::NoteFocusElsewhere(QWidget* focused) {
    if (!focused || focused->window() == this) return;
    QWidget* window = focused->window();
    returningFromCommonDialog_ = qobject_cast<QMessageBox*>(window) || qobject_cast<QFileDialog*>(window);
}

void TFBottle::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    const QRect area = services().ScreenWorkArea(this);
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    // Without a window manager the window is never activated; the first showing still calculates.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        if (!activatedOnce_) {
            activatedOnce_ = true;
            Guarded([this] { FormActivate(); });
        }
    });
}

void TFBottle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitToWindowState();
    KeepFittedSize();
    FormResize();
}

bool TFBottle::eventFilter(QObject* watched, QEvent* event) {
    // The page control sizes only the page it shows, after the window's own resize. All pages
    // share one rectangle, so the graph tab takes the shown page's size at once and the graph
    // picture follows; showing the graph tab later then changes nothing.
    // Hidden pages receive stale sizes when first polished; only the shown page counts.
    auto* page = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Resize && page && page == PageControl1->currentWidget() && page->isVisible() &&
        page->size() != Image4->picture().size()) {
        if (page != TabSheet5) TabSheet5->setGeometry(page->geometry());
        FormResize();
    }
    return QWidget::eventFilter(watched, event);
}

void TFBottle::closeEvent(QCloseEvent* event) {
    if (!ConfirmDesignClose()) {
        event->ignore();
        return;
    }
    // A failed save is reported; the window still closes so that it never traps the user.
    if (options_.saveOnClose) Guarded([this] { FormClose(); });
    event->accept();
}

void TFBottle::contextMenuEvent(QContextMenuEvent* event) { PopupMenu2->popup(event->globalPos()); }
