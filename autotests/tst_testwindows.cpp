// The test windows driven as a user drives them: real clicks on real widgets, offscreen.

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "help.h"
#include "testsupport.h"

namespace {

// Maps the one-based test number used by the data rows to a window: 1 is form3, 2 is form4, 3 is
// form5. A number outside 1 to 3 would index past the array. The reference points into the
// caller's WindowSet, which must outlive it.
TestWindow& testWindow(WindowSet& windows, int test) {
    TestWindow* all[] = {&windows.form3, &windows.form4, &windows.form5};
    return *all[test - 1];
}

// The label is found by object name, so panel(w, 2) looks for "Panel2". In these tests 0 holds the
// total text, 1 the question counter and 2 the score. The result is null when no such child
// exists, and callers dereference it unchecked.
QLabel* panel(const QWidget* window, int n) {
    return window->findChild<QLabel*>(QStringLiteral("Panel%1").arg(n));
}

QPlainTextEdit* memo(const QWidget* window) {
    return window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

QPushButton* button(const QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Builds the text expected in the memo after the last answer: the header made from the title, then
// the band's text. Line ends become plain \n because toPlainText() separates lines that way, so a
// \r\n left in would fail the comparison. The band is a zero-based index.
QString shownResult(const TestDefinition& def, int band) {
    QString text = TestFlow::resultHeader(def.title) + def.bands[band].text.toString();
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// Qt Test runs the private slots in declaration order, and a slot ending in _data supplies the
// rows for its namesake. The test functions build their own WindowSet, so answers given in one
// don't carry over to the next.
class TestTestWindows : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row, so the help file is set anew
    // whatever the previous one did.
    void init() { Help::setApplicationHelpFile(Help::locate(QString::fromLatin1(HelpFileName))); }
    void startUp();
    void windowShape_data();
    void windowShape();
    void answersToResult_data();
    void answersToResult();
    void letterKeysAnswer();
    void openingStartsOver();
    void waysBackToMainWindow_data();
    void waysBackToMainWindow();
    void exitFromTestEndsProgram();
    void helpWhileTestRuns();
};

void TestTestWindows::startUp() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    for (int test = 1; test <= 3; ++test) {
        TestWindow& t = testWindow(windows, test);
        // The window is still hidden, yet its first question and panels must already be filled in.
        QVERIFY(!t.isVisible());
        QCOMPARE(t.flow().currentQuestion(), 1);
        QCOMPARE(memo(&t)->toPlainText(), t.definition().questions[0].text.toString());
        QCOMPARE(panel(&t, 0)->text(), t.definition().totalText.toString());
        QCOMPARE(panel(&t, 1)->text(), QStringLiteral("Вы отвечаете на вопрос № 1"));
        // Before the first answer the score panel is blank, not a score of zero.
        QVERIFY(panel(&t, 2)->text().isEmpty());
    }
    QVERIFY(!windows.form2.isVisible());
}

void TestTestWindows::windowShape_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("helpButton");
    QTest::addColumn<QRect>("helpGeometry");
    QTest::addColumn<bool>("resizable");
    QTest::newRow("life") << 1 << "Психологический тест \"Насколько вы довольны жизнью?\""
                          << "RxSpeedButton1" << QRect(376, 176, 25, 25) << false;
    QTest::newRow("self") << 2 << "Психологический тест \"Довольны ли вы собой?\""
                          << "BitBtn1" << QRect(376, 168, 27, 25) << false;
    QTest::newRow("love") << 3 << "Психологический тест \"Любите ли вы себя?\""
                          << "BitBtn1" << QRect(376, 168, 25, 25) << true;
}

void TestTestWindows::windowShape() {
    QFETCH(int, test);
    QFETCH(QString, caption);
    QFETCH(QString, helpButton);
    QFETCH(QRect, helpGeometry);
    QFETCH(bool, resizable);
    WindowSet windows;
    TestWindow& t = testWindow(windows, test);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));

    QCOMPARE(t.windowTitle(), caption);
    // The help button's object name differs between the windows, so it comes from the data row.
    QCOMPARE(t.findChild<QPushButton*>(helpButton)->geometry(), helpGeometry);
    QCOMPARE(button(&t, "Button3")->y(), helpGeometry.y());
    QCOMPARE(memo(&t)->geometry(), QRect(24, 24, 377, 129));
    // QFontInfo describes the font the system really matched, where the widget's own font() would
    // just repeat what was requested.
    QCOMPARE(QFontInfo(memo(&t)->font()).pixelSize(), 12);
    // Tahoma where the system has it (Windows), else its metric twin.
    QCOMPARE(QFontInfo(memo(&t)->font()).family(),
             QFontDatabase::families().contains(QStringLiteral("Tahoma"))
                 ? QStringLiteral("Tahoma")
                 : QStringLiteral("Liberation Sans"));
    QCOMPARE(panel(&t, 0)->width(), 150);
    QCOMPARE(panel(&t, 1)->width(), 250);
    // A window is fixed in size when its minimum and maximum are equal, so the equality must be
    // the opposite of the row's resizable flag.
    QCOMPARE(t.minimumSize() == t.maximumSize(), !resizable);
    if (resizable) {
        // Controls keep their places; the status bar stays at the bottom, full width.
        t.resize(700, 400);
        // QRect::bottom() is top + height - 1, so in a window 400 high the last row is 399; a bar
        // 19 high then covers rows 381 to 399. The check is retried because the layout may settle
        // after resize() returns.
        QTRY_COMPARE(t.findChild<QStatusBar*>()->geometry().bottom(), 399);
        QCOMPARE(t.findChild<QStatusBar*>()->width(), 700);
        QCOMPARE(memo(&t)->geometry(), QRect(24, 24, 377, 129));
        QCOMPARE(button(&t, "Button1")->pos(), QPoint(432, 24));
    } else {
        QCOMPARE(t.size(), QSize(536, 248));
    }
    QCOMPARE(t.findChild<QStatusBar*>()->height(), 19);
}

// One letter per question, Д for yes and Н for no, so the string's length must match the test's
// question count: 15 for the first test, 10 for the others. The last column says whether the
// result text needs a scroll bar.
void TestTestWindows::answersToResult_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("life, all yes") << 1 << "ДДДДДДДДДДДДДДД" << 0 << false;
    QTest::newRow("self, highest") << 2 << "НДНДНДНННД" << 0 << false;
    QTest::newRow("love, all no: scrolled") << 3 << "НННННННННН" << 0 << true;
    QTest::newRow("love, all yes: not scrolled") << 3 << "ДДДДДДДДДД" << 2 << false;
}

void TestTestWindows::answersToResult() {
    QFETCH(int, test);
    QFETCH(QString, answers);
    QFETCH(int, band);
    QFETCH(bool, scrollBar);
    WindowSet windows;
    TestWindow& t = testWindow(windows, test);
    const TestDefinition& def = t.definition();
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QPushButton* yes = button(&t, "Button1");
    QPushButton* no = button(&t, "Button2");

    int score = 0;
    for (int i = 0; i < answers.size(); ++i) {
        // The question is checked before its answer is clicked. The questions array counts from 0
        // while points() below takes the question number from 1, hence i here and i + 1 there.
        QCOMPARE(memo(&t)->toPlainText(), def.questions[std::size_t(i)].text.toString());
        QCOMPARE(memo(&t)->palette().color(QPalette::Text), Look::Black);
        QVERIFY(!memo(&t)->verticalScrollBar()->isVisible());
        const bool isYes = answers[i] == u'Д';
        // The expected score is summed here from the definition's points, apart from the window's
        // flow, so the panel is compared with a separate calculation.
        score += def.points(i + 1, isYes ? AnswerYes : AnswerNo);
        click(isYes ? yes : no);
        QCOMPARE(panel(&t, 2)->text(), QStringLiteral("Очки: %1").arg(score));
        // After the answer at index i the counter shows question i + 2: the first click, i = 0,
        // leads to № 2. The last answer is left out because the panel then shows the closing text,
        // checked after the loop.
        if (i + 1 < answers.size()) {
            QCOMPARE(panel(&t, 1)->text(),
                     QStringLiteral("Вы отвечаете на вопрос № %1").arg(i + 2));
        }
        QCOMPARE(panel(&t, 0)->text(), def.totalText.toString());
    }

    QCOMPARE(memo(&t)->toPlainText(), shownResult(def, band));
    QCOMPARE(memo(&t)->palette().color(QPalette::Text), Look::Navy);
    QCOMPARE(panel(&t, 1)->text(), def.doneText.toString());
    QTRY_COMPARE(memo(&t)->verticalScrollBar()->isVisible(), scrollBar);
    QVERIFY(!yes->isEnabled());
    QVERIFY(!no->isEnabled());
    // A click on the disabled button must leave the score as it was.
    click(yes);
    QCOMPARE(panel(&t, 2)->text(), QStringLiteral("Очки: %1").arg(score));

    // Button4 starts the test over in the same open window: question, colour, buttons, counter and
    // score must all return to their opening state.
    click(button(&t, "Button4"));
    QCOMPARE(memo(&t)->toPlainText(), def.questions[0].text.toString());
    QCOMPARE(memo(&t)->palette().color(QPalette::Text), Look::Black);
    QTRY_VERIFY(!memo(&t)->verticalScrollBar()->isVisible());
    QVERIFY(yes->isEnabled() && no->isEnabled());
    QCOMPARE(panel(&t, 1)->text(), QStringLiteral("Вы отвечаете на вопрос № 1"));
    QVERIFY(panel(&t, 2)->text().isEmpty());
    QCOMPARE(t.flow().score(), 0);
}

// Cyrillic and Latin letters in both cases are sent to the window itself, not to a button. The key
// code is built from the upper-case letter while the event's text keeps the case as typed.
void TestTestWindows::letterKeysAnswer() {
    WindowSet windows;
    TestWindow& t = windows.form5;
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    for (QChar letter : QStringLiteral("днyN")) {
        QTest::sendKeyEvent(QTest::Click, &t, Qt::Key(letter.toUpper().unicode()), QString(letter),
                            Qt::NoModifier);
    }
    // Four letters taken as four answers move the flow from question 1 to 5. The sum below has one
    // term per letter, in order, 15 in total.
    QCOMPARE(t.flow().currentQuestion(), 5);
    QCOMPARE(t.flow().score(), 5 + 5 + 0 + 5);
    // A mnemonic would appear as an ampersand in text(), so these comparisons also show that the
    // captions carry none.
    QCOMPARE(button(&t, "Button1")->text(), QStringLiteral("Да"));
    QCOMPARE(button(&t, "Button2")->text(), QStringLiteral("Нет"));
}

void TestTestWindows::openingStartsOver() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    TestWindow& t = windows.form5;

    // The step has to be registered before the click below, because that click opens the window
    // and the checks after it expect the window to be closed again.
    whenOpen(t, [&] {
        QVERIFY(!windows.form1.isVisible());
        QVERIFY(t.isVisible());
        click(button(&t, "Button2"));
        click(button(&t, "Button2"));
        QCOMPARE(t.flow().currentQuestion(), 3);
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label4")));
    QVERIFY(windows.form1.isVisible());
    QVERIFY(!t.isVisible());

    // The first visit left the flow at question 3; opening the same window object again must show
    // question 1 and a blank score.
    whenOpen(t, [&] {
        QCOMPARE(t.flow().currentQuestion(), 1);
        QCOMPARE(memo(&t)->toPlainText(), t.definition().questions[0].text.toString());
        QVERIFY(panel(&t, 2)->text().isEmpty());
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label4")));
    QVERIFY(windows.form1.isVisible());
}

void TestTestWindows::waysBackToMainWindow_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Выход из теста") << "button";
    QTest::newRow("title-bar close") << "close";
    QTest::newRow("Esc") << "escape";
}

void TestTestWindows::waysBackToMainWindow() {
    QFETCH(QString, way);
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    TestWindow& t = windows.form3;
    bool stepRan = false;
    // Queued before the click so that it fires from the event loop running while the test window
    // is open. The row's way of leaving is then tried from inside that loop.
    QTimer::singleShot(0, &t, [&] {
        stepRan = t.isVisible();
        if (way == QLatin1String("button")) {
            click(button(&t, "Button3"));
        } else if (way == QLatin1String("close")) {
            t.close();
        } else {
            QTest::keyClick(&t, Qt::Key_Escape);
        }
        if (t.isVisible()) {
            t.hide();
        }
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label2")));
    // The flag holds the window's visibility at the moment the step ran, so it is false both when
    // the timer did not fire and when the window had not opened.
    QVERIFY(stepRan);
    QVERIFY(!t.isVisible());
    QVERIFY(windows.form1.isVisible());
}

void TestTestWindows::exitFromTestEndsProgram() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    TestWindow& t = windows.form4;
    // The window is opened from a timer so that this happens inside the exec() below:
    // QCoreApplication::exit() has no effect on a main loop that isn't running yet. Button5 is
    // then clicked with the test window open on top of that loop.
    QTimer::singleShot(0, &windows.form1, [&] {
        whenOpen(t, [&] { click(button(&t, "Button5")); });
        click(windows.form1.findChild<QLabel*>(QStringLiteral("Label3")));
    });
    // Should the program fail to end, give up after a while rather than hang.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    // An exit code of 0 means the button ended the program; the fallback timer would give 1 and
    // fail the comparison.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!windows.form1.isVisible());
    QVERIFY(!t.isVisible());
}

void TestTestWindows::helpWhileTestRuns() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    TestWindow& t = windows.form4;
    HelpViewer* viewer = Help::viewer();
    // Qt sends WindowBlocked to a window when a modal one shuts it off from input. The filter just
    // notes that event and returns false, so the viewer still handles its events as usual.
    struct BlockWatch : QObject {
        bool blocked = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::WindowBlocked) {
                blocked = true;
            }
            return false;
        }
    } watch;
    // Installed before the test window opens, since opening it is what could block the viewer.
    viewer->installEventFilter(&watch);

    whenOpen(t, [&] {
        click(button(&t, "Button1"));
        click(button(&t, "BitBtn1"));
        QVERIFY(viewer->isVisible());
        QVERIFY(!watch.blocked);
        // The topic's heading stands at the top of the view.
        const QTextBrowser* browser = viewer->browser();
        // The text block under a point near the view's top left corner is the topmost one shown.
        // Retried, as the view may still be scrolling to its topic.
        QTRY_VERIFY(browser->cursorForPosition(QPoint(4, 4))
                        .block()
                        .text()
                        .contains(QStringLiteral("Довольны ли вы собой?")));
        // Coming back to the test keeps its answers.
        t.activateWindow();
        // Activation is granted by the window system some time after the request, so it is waited
        // for.
        QVERIFY(QTest::qWaitForWindowActive(&t));
        // One answer was given before the help opened: question 2 and 4 points must still stand.
        QCOMPARE(t.flow().currentQuestion(), 2);
        QCOMPARE(panel(&t, 2)->text(), QStringLiteral("Очки: 4"));
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label3")));
    viewer->hide();
}

// Generates main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(TestTestWindows)
#include "tst_testwindows.moc"
