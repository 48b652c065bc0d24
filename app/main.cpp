/*
 * Guards only the QApplication constructor, then sets up, shows the main window and runs events.
 */
#include <QApplication>

#include "startup.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    DisplayGuard guard;
    QApplication app(argc, argv);
    guard.release();

    setUpApplication();
    WindowSet windows;
    windows.form1.show();
    return app.exec();
}
