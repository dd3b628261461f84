#include "frmcity.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    frmCity window;
    window.show();
    return QApplication::exec();
}
