// The program's windows on a Wayland compositor of their own (weston's headless backend, which
// wayland.sh starts), natively. Weston checks a maximized window's size strictly and drops a
// client whose window does not fill the screen then: a fixed-size window that took the maximize
// Qt's title bar asks for would end the program, and a test run with it.

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QPushButton>
#include <QWindow>

#include "startup.h"
#include "testsupport.h"

namespace {

QStringList& startupMessages() {
    static QStringList messages;
    return messages;
}

void hearStartup(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg) {
        startupMessages() << message;
    }
}

// Everything sent so far has reached the compositor and been answered, what it answered has
// been handled, and the window painted after it: true while the connection stands.
bool settle(QWidget* window) {
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    wl_event_queue* queue = wl_display_create_queue(display);
    // Weston answers a request to maximize once idle, after the first round trip's answer and
    // before the second's.
    bool standing = wl_display_roundtrip_queue(display, queue) >= 0 &&
                    wl_display_roundtrip_queue(display, queue) >= 0;
    if (standing) {
        wl_display_dispatch_pending(display);  // on this thread, as Qt does
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        window->repaint();
        standing = wl_display_roundtrip_queue(display, queue) >= 0;
    }
    wl_event_queue_destroy(queue);
    return standing && wl_display_get_error(display) == 0;
}

// As a click on the maximize button of the title bar Qt draws asks.
void clickMaximize(QWidget* window) {
    QWindow* handle = window->windowHandle();
    handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
}

}  // namespace

class TestWayland : public QObject {
    Q_OBJECT
public:
    // Before the application object, to hear what Qt says as it starts.
    static void initMain() { qInstallMessageHandler(hearStartup); }

private slots:
    void initTestCase() {
        qInstallMessageHandler(nullptr);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(startupMessages().isEmpty(), qPrintable(startupMessages().join(u'\n')));
        setUpApplication();
    }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void maximize_data() { addWindowRows(); }

    // Asked twice, as two clicks ask: a window that can grow does, once; one that cannot stays
    // as it is, and so does the run in a test window.
    void maximize() {
        QFETCH(int, window);
        WindowSet windows;
        windows.form1.show();
        QWidget* shown = windowOf(windows, window);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        auto* quiz = qobject_cast<QuizWindow*>(shown);
        if (quiz) {
            QTest::mouseClick(child<QPushButton>(quiz, "Button1"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(quiz, "Button2"), Qt::LeftButton);
        }
        const QString counter = quiz ? quiz->flow().counterText() : QString();
        const QString score = quiz ? quiz->flow().scoreText() : QString();
        const QSize size = shown->size();
        const bool canGrow = shown->minimumSize() != shown->maximumSize();

        for (int click = 1; click <= 2; ++click) {
            clickMaximize(shown);
            QVERIFY2(settle(shown), "the compositor dropped the connection");
            QVERIFY(shown->isVisible());
            if (canGrow) {
                QTRY_COMPARE(shown->isMaximized(), click == 1);
            } else {
                QVERIFY(!shown->isMaximized());
                QVERIFY(!(shown->windowHandle()->windowStates() & Qt::WindowMaximized));
                QCOMPARE(shown->size(), size);
            }
        }
        if (quiz) {
            QCOMPARE(quiz->flow().counterText(), counter);
            QCOMPARE(quiz->flow().scoreText(), score);
        }
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
