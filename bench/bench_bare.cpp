// The floor: Qt and one empty window of the main window's size, nothing else.

#include <QApplication>
#include <QWidget>

#include "firstframe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(536, 331);
    FirstFrame::exitAfter(&window);
    window.show();
    return app.exec();
}
