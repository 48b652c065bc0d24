#include "startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>

#include "commandline.h"
#include "console.h"
#include "fixedsize.h"
#include "identity.h"
#include "look.h"
#include "runningmark.h"
#include "windowset.h"

void setUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("kalinora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // Names the program for the desktop (its entry, taskbar grouping) without touching window
    // captions, as an application display name would.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));

    // The program speaks Russian whatever the system's locale, so Qt's own texts do too.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }

    // The main window ends the program itself, whatever else is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    holdFixedSizeWindows();
    Look::useFocusStyle();
    Look::keepSelectionsReadable();
}

namespace {

struct Held {
    QtMsgType type;
    QString category;
    QString message;
};

QtMessageHandler previousHandler = nullptr;
bool holding = false;
QList<Held>& held() {
    static QList<Held> messages;
    return messages;
}

// Qt's own first words on why no window can open: what it said before giving up, else the
// first line of the giving up itself.
QString firstCause(const QString& fatal) {
    const QString said = held().isEmpty() ? fatal : held().constFirst().message;
    return said.section(QLatin1Char('\n'), 0, 0).trimmed();
}

void holdingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // Qt wanted Wayland, found no plugin for it, and no other display either.
        const bool noWaylandPlugin = std::any_of(held().cbegin(), held().cend(), [](const Held& m) {
            return m.message.contains(
                QLatin1String("Could not find the Qt platform plugin \"wayland\""));
        });
        const bool noDisplay = std::any_of(held().cbegin(), held().cend(), [](const Held& m) {
            return m.message.contains(QLatin1String("could not connect to display"),
                                      Qt::CaseInsensitive);
        });
        const QString cannot = QStringLiteral("не удаётся открыть окно: ");
        if (noWaylandPlugin) {
            Console::complain(
                cannot +
                QStringLiteral("нет модуля Wayland для Qt (WAYLAND_DISPLAY=\"%1\"); "
                               "установите пакет %2")
                    .arg(qEnvironmentVariable("WAYLAND_DISPLAY"), QLatin1String(WAYLAND_PACKAGE)));
        } else if (noDisplay) {
            Console::complain(
                cannot +
                QStringLiteral("нет доступного дисплея (DISPLAY=\"%1\", WAYLAND_DISPLAY=\"%2\")")
                    .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")));
        } else {
            Console::complain(cannot + firstCause(message));
        }
        std::_Exit(1);
    }
    held().append({type, QString::fromUtf8(context.category), message});
}

}  // namespace

DisplayGuard::DisplayGuard() {
    holding = true;
    previousHandler = qInstallMessageHandler(holdingHandler);
}

void DisplayGuard::release() {
    if (!holding) {
        return;
    }
    holding = false;
    qInstallMessageHandler(previousHandler);
    for (const Held& m : std::as_const(held())) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(m.type, context, m.message);
    }
    held().clear();
}

int runProgram(int& argc, char* argv[], void (*beforeShow)(QWidget* mainWindow)) {
    if (const auto status = CommandLine::answer(argc, argv)) {
        return *status;
    }
    const RunningMark running;
    DisplayGuard guard;
    QApplication app(argc, argv);
    guard.release();
    if (const auto status = CommandLine::refuseLeftovers(argc, argv)) {
        return *status;
    }

    setUpApplication();
    WindowSet windows;
    if (beforeShow) {
        beforeShow(&windows.form1);
    }
    windows.form1.show();
    return app.exec();
}
