// The window program: splash, then the main window until it closes.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rurozorer"));
    return 0;
}
