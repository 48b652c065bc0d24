// The program's own start-up, as app/main.cpp does it, with the first-frame exit added.

#include <QApplication>

#include "firstframe.h"
#include "startup.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    DisplayGuard guard;
    QApplication app(argc, argv);
    guard.release();

    setUpApplication();
    WindowSet windows;
    FirstFrame::exitAfter(&windows.form1);
    windows.form1.show();
    return app.exec();
}
