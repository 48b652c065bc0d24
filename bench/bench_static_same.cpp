// The main window's form as the program shows it, with nothing else: the same widgets, the same
// fonts and texts (dressMainForm), the status panel, the window's size fixed to its contents.
// No icons, links, animation, other windows or application set-up: what start-up is held to.

#include <QApplication>
#include <QLayout>
#include <QMainWindow>

#include "firstframe.h"
#include "lookstatusbar.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    Ui::TForm1 ui;
    ui.setupUi(&window);
    dressMainForm(&window, ui);
    Look::addStatusPanel(ui.StatusBar1, 0, 0);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    FirstFrame::exitAfter(&window);
    window.show();
    return app.exec();
}
