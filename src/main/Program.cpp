// The window program: the splash while starting, then the main window until it closes.
#include <QApplication>

#include "main/BottleWindow.h"
#include "platform/NumberFormat.h"
#include "shell/SplashForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rurozorer"));
    rz::InitNumberFormatFromLocale();
    rz::ShowSplashFor(rz::SplashDisplayMs);
    TFBottle window;
    window.show();
    return QApplication::exec();
}
