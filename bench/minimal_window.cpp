// The start-up floor: a Qt Widgets program that shows one empty window of the main window's
// size. With --label the window also shows one line of text, which is where a program first
// pays for loading the fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(685, 295);
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        new QLabel(QStringLiteral("Generation File:"), &window);
    }
    window.show();
    return QApplication::exec();
}
