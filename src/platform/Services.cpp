/*
 * Puts the program's requests of its surroundings behind one replaceable object: a file-local Qt
 * implementation answers each call through the pointer that services() dereferences, and
 * SetServices swaps that pointer. Boxes and questions run modally under the application's display
 * name, and the file dialogs return the empty text on cancel. The shorthands at the end go through
 * services(), so they reach whatever implementation is installed.
 */
#include "platform/Services.h"

#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include "platform/SaveFileDialog.h"

namespace rz {
namespace {

class QtServices final : public Services {
public:
    void ShowMessage(QWidget* parent, const QString& text, MessageKind kind) override {
        // Information and Error take their icons; Plain, and any other kind, shows none.
        const QMessageBox::Icon icon = kind == MessageKind::Error         ? QMessageBox::Critical
                                       : kind == MessageKind::Information ? QMessageBox::Information
                                                                          : QMessageBox::NoIcon;
        QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
        box.exec();
    }
    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter,
                            const QString& defaultExtension) override {
        SaveFileDialog dialog(parent, title, suggestedName, filter, defaultExtension);
        dialog.exec();
        return dialog.ChosenFile();
    }
    QString AskFolder(QWidget* parent, const QString& title, const QString& startFolder) override {
        return QFileDialog::getExistingDirectory(parent, title, startFolder);
    }
    QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        // Enter takes Yes and Escape takes Cancel; any other result, such as closing the box, maps
        // to Cancel below.
        const int answer = box.exec();
        return answer == QMessageBox::Yes ? Answer::Yes : answer == QMessageBox::No ? Answer::No : Answer::Cancel;
    }
    bool OpenDocument(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    int ShowModal(QDialog* dialog) override { return dialog->exec(); }
    std::uint64_t TickCountMs() override {
        // Started on the first call only, as a function-local static, so the milliseconds count
        // from that first reading, not from program start.
        static QElapsedTimer clock = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return static_cast<std::uint64_t>(clock.elapsed());
    }
    QDateTime Now() override { return QDateTime::currentDateTime(); }
    void SleepMs(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }
    QRect ScreenWorkArea(QWidget* window) override {
        // Without a window, or a window not on a screen, the primary screen; without any screen, a
        // fixed 1024 by 768 area.
        QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    // Without a window the result is 96.
    int ScreenDpi(QWidget* window) override { return window ? window->logicalDpiY() : 96; }
};

QtServices gQtServices;
Services* gServices = &gQtServices;

}  // namespace

Services& services() { return *gServices; }
// The pointer never becomes null: nullptr installs the Qt implementation again, so services() can
// always dereference it.
void SetServices(Services* replacement) { gServices = replacement ? replacement : &gQtServices; }

void ShowMessage(const QString& text, QWidget* parent) { services().ShowMessage(parent, text, MessageKind::Plain); }
void ShowErrorMessage(const QString& text, QWidget* parent) {
    services().ShowMessage(parent, text, MessageKind::Error);
}

}  // namespace rz
