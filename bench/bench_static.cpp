// The main window's widgets without the program: the same form (and the status panel the program
// adds), but no fonts, icons, links, animation, other windows or application set-up.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "firstframe.h"
#include "ui_mainwindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    Ui::TForm1 ui;
    ui.setupUi(&window);
    ui.StatusBar1->addWidget(new QLabel(ui.StatusBar1), 1);
    FirstFrame::exitAfter(&window);
    window.show();
    return app.exec();
}
