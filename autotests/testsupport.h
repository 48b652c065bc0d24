#pragma once
// What the window tests share: finding a window's controls by name, catching the addresses the
// program opens, acting inside a modal window once it is up, a watchdog for tests that run the
// event loop, a data row per window of the program, answering a test, and the X server's keys.

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include "helptext.h"

#include "look.h"
#include "windowset.h"

// A check that fails inside a lambda or a helper returns from there alone; the test function
// leaves too once it has run one, so that it goes no further on a broken state.
#define LEAVE_IF_FAILED()                 \
    do {                                  \
        if (QTest::currentTestFailed()) { \
            return;                       \
        }                                 \
    } while (false)

// The named control of a window. A missing one fails the test, which goes on with an unshown
// stand-in until its next check, so that the tests after it still run; the stand-in goes with
// the window.
template <class T = QWidget>
T* child(const QObject* window, const char* name) {
    if (T* found = window->findChild<T*>(QString::fromLatin1(name))) {
        return found;
    }
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(QLatin1String(name))),
                 __FILE__, __LINE__);
    T* standIn = new T;
    QObject::connect(window, &QObject::destroyed, standIn, [standIn] { delete standIn; });
    return standIn;
}

inline QLabel* panel(const QWidget* window, int n) {
    return window->findChild<QLabel*>(QStringLiteral("Panel%1").arg(n));
}

inline QPlainTextEdit* memo(const QWidget* window) {
    return child<QPlainTextEdit>(window, "Memo1");
}

// The first line the help viewer shows at its top.
inline QString helpTopLine(Help& help) {
    return help.viewer()->browser()->cursorForPosition(QPoint(4, 4)).block().text();
}

// Writes file into dir under the help file's name; its path, or none and a failed test.
inline QString writeHelpFile(const QTemporaryDir& dir, const QByteArray& file) {
    QFile out(dir.filePath(QString::fromLatin1(HelpFileName)));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        QTest::qFail("the help file could not be written", __FILE__, __LINE__);
        return {};
    }
    return out.fileName();
}

// Shows the help file at path at topic 100 as a user sees it: read, laid out whole and drawn.
inline void showWhole(HelpViewer& viewer, const QString& path,
                      const QString& anchor = QStringLiteral("100")) {
    // Time is not what these tests are about: however slow the machine, the whole file is shown.
    viewer.setDeadline(std::chrono::minutes(5));
    viewer.showAnchor(path, anchor);
    QVERIFY(QTest::qWaitFor([&viewer] { return !viewer.isLoading(); }, 5 * 60 * 1000));
    QTextDocument* document = viewer.browser()->document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    viewer.grab();
}

// Catches every address the program asks the desktop to open, and opens nothing.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        for (const QString& scheme : schemes()) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    ~UrlCatcher() override {
        for (const QString& scheme : schemes()) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    static QStringList schemes() { return {"http", "https", "mailto"}; }
};

// Runs step once the modal window opened next is up, and closes that window if the step left
// it open, so a failing step cannot hang the test. A check failed in the step fails the test:
// LEAVE_IF_FAILED() after the window has been opened ends it there.
template <class Step>
void whenOpen(QDialog& dialog, Step step) {
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        step();
        if (dialog.isVisible()) {
            dialog.close();
        }
    });
}

// Ends the event loop with status 1 should a test's own ending never come; it goes with the
// test function that made it.
class Watchdog {
public:
    Watchdog() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        timer_.start(10000);
    }

private:
    QTimer timer_;
};

// A "window" column with a row for each of the five windows, in the order they are created.
inline void addWindowRows() {
    QTest::addColumn<int>("window");
    QTest::newRow("main window") << 0;
    QTest::newRow("about box") << 1;
    QTest::newRow("life test") << 2;
    QTest::newRow("self test") << 3;
    QTest::newRow("love test") << 4;
}

inline QWidget* windowOf(WindowSet& windows, int index) {
    QWidget* all[] = {&windows.form1, &windows.form2, &windows.form3, &windows.form4,
                      &windows.form5};
    return all[index];
}

inline QuizWindow& quizWindow(WindowSet& windows, int test) {
    QuizWindow* all[] = {&windows.form3, &windows.form4, &windows.form5};
    return *all[test - 1];
}

// Answers every question of the open window t by the pattern (true: «Да»).
inline void answerAll(QuizWindow& t, const QList<bool>& yes) {
    for (const bool answer : yes) {
        QTest::mouseClick(child(&t, answer ? "Button1" : "Button2"), Qt::LeftButton);
    }
}

// Presses, holds and releases keys on the X server, and switches its layout, as a user does,
// while the program goes on. On Wayland, the X display whose keyboard the compositor reads.
inline void startXkeys(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString keysDisplay = qEnvironmentVariable("KALINORA_KEYS_DISPLAY");
    if (!keysDisplay.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), keysDisplay);
    }
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral(QT_TESTCASE_SOURCEDIR "/xkeys.py")} + arguments);
}

// The same, done before the program goes on: its exit status.
inline int xkeys(const QStringList& arguments) {
    QProcess process;
    startXkeys(process, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
               ? process.exitCode()
               : -1;
}

// Whether keys can be pressed on a real keyboard the program reads: an X server's, read
// directly or through a Wayland compositor.
inline bool keyboardAtHand() {
    const QString platform = QGuiApplication::platformName();
    return platform == u"xcb" ||
           (platform.startsWith(u"wayland") && qEnvironmentVariableIsSet("KALINORA_KEYS_DISPLAY"));
}
