/*
 * Builds the program's picture window: a black, borderless dialog with a fixed 960 x 640 client
 * area, holding a picture widget that fills it and a credit label along its bottom edge, centred
 * on the screen's work area. ConfigureAsAboutWindow turns the same window into the about window by
 * changing its flags and title and centring it over the main window. PlaceChildren lays out both
 * children; it runs from the constructor and again on every resize. ShowSplashFor shows the window
 * and keeps handling events until the given milliseconds have passed on the services clock.
 */
#include "shell/SplashForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <memory>

#include "platform/FormatPattern.h"
#include "platform/Services.h"
#include "platform/Localization.h"

#if __has_include("Version.h")
#include "Version.h"
#endif

// The resources are compiled into a static library; without a reference from code the linker
// drops their registration and ":/SPLASHIMAGE" would not be found. Registering twice is harmless.
static QPixmap LoadSplashPicture() {
    Q_INIT_RESOURCE(resources);
    return QPixmap(QStringLiteral(":/SPLASHIMAGE"));
}

namespace {

constexpr int ClientWidth = 960;
constexpr int ClientHeight = 640;

// Shows a picture stretched to the widget keeping its proportions, centred, on the window's black.
class SplashImage final : public QWidget {
public:
    SplashImage(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // With no picture or no area, nothing is drawn and the dialog's black background shows
        // through.
        if (picture_.isNull() || width() <= 0 || height() <= 0) return;
        // The scaled copy is rebuilt only when the target size changes, so later repaints at the
        // same size reuse it. For example, a 1920 x 1080 picture in 960 x 640 becomes 960 x 540
        // and is drawn at y = (640 - 540) / 2 = 50.
        const QSize target = picture_.size().scaled(size(), Qt::KeepAspectRatio);
        if (scaled_.size() != target) scaled_ = picture_.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(this);
        painter.drawPixmap((width() - scaled_.width()) / 2, (height() - scaled_.height()) / 2, scaled_);
    }

private:
    QPixmap picture_;
    QPixmap scaled_;
};

}  // namespace

TProjectSplash::TProjectSplash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), picture_(LoadSplashPicture()) {
    setObjectName(QStringLiteral("ProjectSplash"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFixedSize(ClientWidth, ClientHeight);

    FImage = new SplashImage(picture_, this);
    FImage->setObjectName(QStringLiteral("FImage"));

    credit_ = new QLabel(rz::SplashCreditText(), this);
    credit_->setObjectName(QStringLiteral("CreditLabel"));
    credit_->setAlignment(Qt::AlignCenter);
    QPalette colours = credit_->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, QColor(0, 255, 255));
    credit_->setPalette(colours);
    credit_->setAutoFillBackground(true);
    QFont bold = credit_->font();
    bold.setPointSize(18);
    bold.setBold(true);
    credit_->setFont(bold);
    // Keeps the credit label stacked above the picture, which covers the whole window.
    credit_->raise();
    PlaceChildren();

    // Uses the fixed client size because the dialog has not been shown yet and has no frame to
    // measure.
    QRect frame(0, 0, ClientWidth, ClientHeight);
    frame.moveCenter(rz::services().ScreenWorkArea(this).center());
    move(frame.topLeft());
}

void TProjectSplash::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceChildren();
}

void TProjectSplash::PlaceChildren() {
    FImage->setGeometry(rect());
    // The label takes the bottom SplashCreditHeight pixels: at a height of 640 it spans y 586 to
    // 640.
    credit_->setGeometry(0, height() - rz::SplashCreditHeight, width(), rz::SplashCreditHeight);
}

namespace rz {

QString FileVersionText() {
#if defined(RUROZORER_VERSION_MAJOR) && defined(RUROZORER_VERSION_MINOR)
    // "+ 0" keeps a version without a minor number (an empty macro) readable as 0.
    const int major = RUROZORER_VERSION_MAJOR + 0;
    const int minor = RUROZORER_VERSION_MINOR + 0;
    return QString::asprintf("%d.%d", major, minor);
#else
    return QStringLiteral("0.0");
#endif
}

QString SplashCreditText() {
    return FormatPattern(LocalizedText(QStringLiteral("Версия %s | Автор: Varorive")), {FileVersionText()});
}

void ConfigureAsAboutWindow(TProjectSplash* splash, QWidget* mainWindow) {
    splash->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    splash->setWindowTitle(LocalizedText(QStringLiteral("О программе")));
    if (mainWindow) {
        // Keeps the current size and moves only its centre onto the centre of the main window's
        // frame.
        QRect client = splash->geometry();
        client.moveCenter(mainWindow->frameGeometry().center());
        splash->setGeometry(client);
    }
}

void ShowAboutWindow(QWidget* mainWindow) {
    // The window is owned here, so it is freed when the modal call returns, even though the main
    // window is its parent.
    const std::unique_ptr<TProjectSplash> about = std::make_unique<TProjectSplash>(mainWindow);
    ConfigureAsAboutWindow(about.get(), mainWindow);
    services().ShowModal(about.get());
}

void ShowSplashFor(int ms) {
    const std::unique_ptr<TProjectSplash> splash = std::make_unique<TProjectSplash>(nullptr);
    splash->show();
    // Paints at once, so the picture appears before the wait loop starts.
    splash->repaint();
    const std::uint64_t start = services().TickCountMs();
    // A negative ms counts as zero, so the loop does not run and the splash is freed right away.
    while (services().TickCountMs() - start < static_cast<std::uint64_t>(ms < 0 ? 0 : ms)) {
        QCoreApplication::processEvents();
        services().SleepMs(10);
    }
}

}  // namespace rz
