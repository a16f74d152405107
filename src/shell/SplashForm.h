#pragma once
// The splash picture with the version and author line. One window class serves twice: borderless
// while the program starts, and with a normal border as the about window of the Help menu.
#include <QDialog>
#include <QPixmap>

class QLabel;

// Outside namespace rz so that metaObject()->className(), the key of the remembered captions,
// is the plain window name.
class TProjectSplash : public QDialog {
    Q_OBJECT
public:
    // Borderless, centred on the screen, client area 960 x 640 on black. The owner is null for
    // the splash and the main window for the about window.
    explicit TProjectSplash(QWidget* owner);

    QWidget* Image() const { return FImage; }
    QLabel* CreditLabel() const { return credit_; }
    // The picture as loaded, before scaling to the window.
    const QPixmap& Picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceChildren();

    QWidget* FImage;
    QLabel* credit_;
    QPixmap picture_;
};

namespace rz {

// How long the splash stays at start.
constexpr int SplashDisplayMs = 1400;
// Height of the credit line along the bottom edge, in pixels.
constexpr int SplashCreditHeight = 54;

// The program's major and minor version, "%d.%d"; "0.0" when the build has no version.
QString FileVersionText();
// "Версия <version> | Автор: Varorive".
QString SplashCreditText();

// Turns a splash created with the main window as owner into the about window: fixed single-line
// border with only the close button, the translated title, centred over the main window.
void ConfigureAsAboutWindow(TProjectSplash* splash, QWidget* mainWindow);
// The Help menu's about command: a fresh about window shown modally and freed when it closes.
void ShowAboutWindow(QWidget* mainWindow);
// Program start: shows the splash, keeps processing window messages for ms milliseconds of the
// clock, then frees it (also when the wait fails).
void ShowSplashFor(int ms = SplashDisplayMs);

}  // namespace rz
