#include <QApplication>

#include "help.h"
#include "look.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalinora"));
    QApplication::setWindowIcon(Look::programIcon());
    Help::setApplicationHelpFile(Help::locate(QString::fromLatin1(HelpFileName)));

    WindowSet windows;
    windows.form1.show();
    return app.exec();
}
