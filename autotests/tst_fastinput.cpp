// Input faster than a window opens: a double click, or a key sent twice at once, on a test's
// name in the main window opens that test once, and the main window stays hidden until the test
// ends. Both presses are queued before the first is handled, as a quick hand leaves them.

#include <QtTest>

#include "linklabel.h"
#include "startup.h"
#include "testsupport.h"

class TestFastInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void testOpensOnce_data();
    void testOpensOnce();
};

namespace {

void postDoubleClick(QWidget* target) {
    const QPointF middle = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(middle);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QCoreApplication::postEvent(
            target, new QMouseEvent(type, middle, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

void postTwoReturns(QWidget* target) {
    for (QEvent::Type type :
         {QEvent::KeyPress, QEvent::KeyRelease, QEvent::KeyPress, QEvent::KeyRelease}) {
        QCoreApplication::postEvent(target, new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier));
    }
}

}  // namespace

void TestFastInput::testOpensOnce_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<bool>("keys");
    for (int test = 1; test <= 3; ++test) {
        QTest::addRow("double click 0 ms apart, test %d", test) << test << false;
        QTest::addRow("two Return presses at once, test %d", test) << test << true;
    }
}

void TestFastInput::testOpensOnce() {
    QFETCH(int, test);
    QFETCH(bool, keys);
    // Qt's word for a test window opened while it runs.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Recursive call")));
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    auto* name =
        child<LinkLabel>(&windows.form1, qPrintable(QStringLiteral("Label%1").arg(test + 1)));
    QuizWindow& quiz = quizWindow(windows, test);
    const Watchdog watchdog;
    for (int round = 0; round < 5; ++round) {
        keys ? postTwoReturns(name) : postDoubleClick(name);
        // Seen once everything queued has been handled, from within the running test; then
        // the test is left.
        QString seen;
        QMetaObject::invokeMethod(
            &quiz,
            [&] {
                int open = 0;
                for (int t = 1; t <= 3; ++t) {
                    open += quizWindow(windows, t).isVisible() ? 1 : 0;
                }
                seen = QStringLiteral("tests open: %1, main window shown: %2")
                           .arg(open)
                           .arg(windows.form1.isVisible());
                quiz.close();
            },
            Qt::QueuedConnection);
        QTRY_VERIFY(!seen.isEmpty());
        QCOMPARE(seen, QStringLiteral("tests open: 1, main window shown: 0"));
        QTRY_VERIFY(windows.form1.isVisible());
        QVERIFY(!quiz.isVisible());
    }
}

QTEST_MAIN(TestFastInput)
#include "tst_fastinput.moc"
