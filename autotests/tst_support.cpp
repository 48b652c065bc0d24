// The test support's own promise: a check that fails inside a window's step, a timer or a
// helper fails its test and only its test. The three failing functions fail on purpose; CTest
// reads the totals.

#include <QPushButton>
#include <QtTest>

#include "startup.h"
#include "testsupport.h"

class TestSupport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void failsInsideAWindow();
    void failsInsideATimer();
    void failsOnAMissingControl();
    void theNextTestRuns();
};

void TestSupport::failsInsideAWindow() {
    QDialog dialog;
    QPushButton* reached = nullptr;
    whenOpen(dialog, [&] {
        QVERIFY(!dialog.isVisible());
        reached = new QPushButton(&dialog);
    });
    dialog.exec();
    LEAVE_IF_FAILED();
    reached->click();  // never reached: the step failed before making it
}

void TestSupport::failsInsideATimer() {
    QWidget* made = nullptr;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        QVERIFY(false);
        made = new QWidget;
    });
    QTRY_VERIFY(QTest::currentTestFailed());
    LEAVE_IF_FAILED();
    made->show();
}

void TestSupport::failsOnAMissingControl() {
    QWidget window;
    child<QPushButton>(&window, "NoSuchButton")->click();
    QVERIFY(!QTest::currentTestFailed());
}

void TestSupport::theNextTestRuns() {
    QVERIFY(!QTest::currentTestFailed());
}

QTEST_MAIN(TestSupport)
#include "tst_support.moc"
