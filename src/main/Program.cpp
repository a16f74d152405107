// The window program: the splash while starting, then the main window until it closes.
#include <QApplication>
#include <QIcon>

#include "main/BottleWindow.h"
#include "platform/NumberFormat.h"
#include "shell/SplashForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rurozorer"));
    // The menu entry's icon, also on the windows and the task bar.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/rurozorer-32.png"));
    icon.addFile(QStringLiteral(":/icons/rurozorer-256.png"));
    QApplication::setWindowIcon(icon);
    rz::ShowSplashFor(rz::SplashDisplayMs);
    TFBottle window;
    window.show();
    return QApplication::exec();
}
