#include <QApplication>

#include "startup.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication();
    WindowSet windows;
    windows.form1.show();
    return app.exec();
}
