#include "startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "help.h"
#include "identity.h"
#include "look.h"

void setUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("kalinora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // Names the program for the desktop (its entry, taskbar grouping) without touching window
    // captions, as an application display name would.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));
    QApplication::setWindowIcon(Look::programIcon());

    // The program speaks Russian whatever the system's locale, so Qt's own texts do too.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }

    Help::setApplicationHelpFile(Help::locate(QString::fromLatin1(HelpFileName)));
}
