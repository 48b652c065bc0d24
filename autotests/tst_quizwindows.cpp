// The test windows driven as a user drives them: real clicks on real widgets, offscreen.

#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include "heldkeys.h"
#include "help.h"
#include "keyanswers.h"
#include "look.h"
#include "startup.h"
#include "testsupport.h"

namespace {

QPushButton* button(const QWidget* window, const char* name) {
    return child<QPushButton>(window, name);
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// The presses and releases of the keys the server sends, repeats included, as they reach the
// program's windows, and the text each press types.
struct KeyWatch : QObject {
    int presses = 0;
    int releases = 0;
    QString typed;
    KeyWatch() { qApp->installEventFilter(this); }  // after the program's: it sees every press
    ~KeyWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType() && event->type() == QEvent::KeyPress) {
            ++presses;
            typed += static_cast<QKeyEvent*>(event)->text();
        } else if (watched->isWindowType() && event->type() == QEvent::KeyRelease) {
            ++releases;
        }
        return false;
    }
};

QString shownResult(const Questionnaire& q, int band) {
    return QuizFlow::resultHeader(q.title) + q.bands[band].text.toString();
}

}  // namespace

class TestQuizWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void startUp();
    void windowShape_data();
    void windowShape();
    void answersToResult_data();
    void answersToResult();
    void answerKeys_data();
    void answerKeys();
    void onlyAnswerKeysAnswer();
    void keysAnswerAsMarked_data();
    void keysAnswerAsMarked();
    void keyHold_data();
    void keyHold();
    void heldKeyAnswersOnce_data();
    void heldKeyAnswersOnce();
    void openingStartsOver();
    void waysBackToMainWindow_data();
    void waysBackToMainWindow();
    void exitFromTestEndsProgram();
    void helpWhileTestRuns();
};

void TestQuizWindows::startUp() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    for (int test = 1; test <= 3; ++test) {
        QuizWindow& t = quizWindow(windows, test);
        QVERIFY(!t.isVisible());
        // Each test holds question 1 from start-up, and shows it when first shown.
        QCOMPARE(t.flow().currentQuestion(), 1);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QCOMPARE(memo(&t)->toPlainText(), t.questionnaire().questions[0].text.toString());
        QCOMPARE(panel(&t, 0)->text(), t.questionnaire().totalText.toString());
        QCOMPARE(panel(&t, 1)->text(), QStringLiteral("Вы отвечаете на вопрос № 1"));
        QVERIFY(panel(&t, 2)->text().isEmpty());
        t.hide();
    }
    QVERIFY(!windows.form2.isVisible());
}

void TestQuizWindows::windowShape_data() {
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

void TestQuizWindows::windowShape() {
    QFETCH(int, test);
    QFETCH(QString, caption);
    QFETCH(QString, helpButton);
    QFETCH(QRect, helpGeometry);
    QFETCH(bool, resizable);
    WindowSet windows;
    QuizWindow& t = quizWindow(windows, test);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));

    QCOMPARE(t.windowTitle(), caption);
    QCOMPARE(t.findChild<QPushButton*>(helpButton)->geometry(), helpGeometry);
    QCOMPARE(button(&t, "Button3")->y(), helpGeometry.y());
    QCOMPARE(memo(&t)->geometry(), QRect(24, 24, 377, 129));
    QCOMPARE(QFontInfo(memo(&t)->font()).pixelSize(), 12);
    // The family the program chose is the one the box really shows.
    QCOMPARE(QFontInfo(memo(&t)->font()).family(), Look::tahoma(12).family());
    QCOMPARE(panel(&t, 0)->width(), 150);
    QCOMPARE(panel(&t, 1)->width(), 250);
    QCOMPARE(t.minimumSize() == t.maximumSize(), !resizable);
    if (resizable) {
        // Never smaller than designed, so no control is ever hidden...
        t.resize(100, 60);
        QCOMPARE(t.size(), QSize(536, 250));
        for (const QWidget* control : t.findChildren<QPushButton*>()) {
            QVERIFY2(t.rect().contains(QRect(control->mapTo(&t, QPoint()), control->size())),
                     qPrintable(control->objectName()));
        }
        // ...and grown, the text box takes the room; the buttons keep to their edges.
        t.resize(700, 400);
        QTRY_COMPARE(t.findChild<QStatusBar*>()->geometry().bottom(), 399);
        QCOMPARE(t.findChild<QStatusBar*>()->width(), 700);
        QCOMPARE(memo(&t)->geometry(), QRect(24, 24, 377 + 164, 129 + 150));
        QCOMPARE(button(&t, "Button1")->pos(), QPoint(432 + 164, 24));
        QCOMPARE(button(&t, "Button3")->pos(), QPoint(24, 168 + 150));
        QCOMPARE(t.findChild<QPushButton*>(helpButton)->pos(), QPoint(376, 168 + 150));
    } else {
        QCOMPARE(t.size(), QSize(536, 248));
    }
    QCOMPARE(t.findChild<QStatusBar*>()->height(), 19);
}

void TestQuizWindows::answersToResult_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("life, all yes") << 1 << "ДДДДДДДДДДДДДДД" << 0 << false;
    QTest::newRow("self, highest") << 2 << "НДНДНДНННД" << 0 << false;
    QTest::newRow("love, all no: scrolled") << 3 << "НННННННННН" << 0 << true;
    QTest::newRow("love, all yes: not scrolled") << 3 << "ДДДДДДДДДД" << 2 << false;
}

void TestQuizWindows::answersToResult() {
    QFETCH(int, test);
    QFETCH(QString, answers);
    QFETCH(int, band);
    QFETCH(bool, scrollBar);
    WindowSet windows;
    QuizWindow& t = quizWindow(windows, test);
    const Questionnaire& def = t.questionnaire();
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QPushButton* yes = button(&t, "Button1");
    QPushButton* no = button(&t, "Button2");

    int score = 0;
    for (int i = 0; i < answers.size(); ++i) {
        QCOMPARE(memo(&t)->toPlainText(), def.questions[std::size_t(i)].text.toString());
        QCOMPARE(memo(&t)->palette().color(QPalette::Text), Look::Black);
        QVERIFY(!memo(&t)->verticalScrollBar()->isVisible());
        const bool isYes = answers[i] == u'Д';
        score += def.points(i + 1, isYes ? AnswerYes : AnswerNo);
        click(isYes ? yes : no);
        QCOMPARE(panel(&t, 2)->text(), QStringLiteral("Очки: %1").arg(score));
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
    click(yes);
    QCOMPARE(panel(&t, 2)->text(), QStringLiteral("Очки: %1").arg(score));

    click(button(&t, "Button4"));
    QCOMPARE(memo(&t)->toPlainText(), def.questions[0].text.toString());
    QCOMPARE(memo(&t)->palette().color(QPalette::Text), Look::Black);
    QTRY_VERIFY(!memo(&t)->verticalScrollBar()->isVisible());
    QVERIFY(yes->isEnabled() && no->isEnabled());
    QCOMPARE(panel(&t, 1)->text(), QStringLiteral("Вы отвечаете на вопрос № 1"));
    QVERIFY(panel(&t, 2)->text().isEmpty());
    QCOMPARE(t.flow().score(), 0);
}

// Physical keys as the platforms number them, and the text the active layout gives them.
void TestQuizWindows::answerKeys_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("answer");
    const int none = Qt::NoModifier;
    QTest::newRow("X11, key Д, Russian") << "xcb" << 46u << "д" << none << int(AnswerYes);
    QTest::newRow("X11, key Д, Latin") << "xcb" << 46u << "l" << none << int(AnswerYes);
    QTest::newRow("X11, key Д, Russian caps") << "xcb" << 46u << "Д" << none << int(AnswerYes);
    QTest::newRow("X11, key Н, Russian") << "xcb" << 29u << "н" << none << int(AnswerNo);
    QTest::newRow("X11, key Н, Latin") << "xcb" << 29u << "y" << none << int(AnswerNo);
    QTest::newRow("X11, key Т, Latin") << "xcb" << 57u << "n" << none << 0;
    QTest::newRow("X11, key Т, Russian") << "xcb" << 57u << "т" << none << 0;
    QTest::newRow("X11, phonetic д elsewhere") << "xcb" << 40u << "д" << none << int(AnswerYes);
    QTest::newRow("X11, phonetic л on key Д") << "xcb" << 46u << "л" << none << 0;
    QTest::newRow("X11, phonetic Ы on key Н") << "xcb" << 29u << "Ы" << none << 0;
    QTest::newRow("X11, key Д, Greek") << "xcb" << 46u << "λ" << none << int(AnswerYes);
    QTest::newRow("X11, key Д, no text") << "xcb" << 46u << "" << none << int(AnswerYes);
    QTest::newRow("X11, Ctrl with key Д") << "xcb" << 46u << "д" << int(Qt::ControlModifier) << 0;
    QTest::newRow("Wayland, key Н, Latin") << "wayland" << 29u << "y" << none << int(AnswerNo);
    QTest::newRow("Windows, key Д, Latin") << "windows" << 0x26u << "l" << none << int(AnswerYes);
    QTest::newRow("Windows, key Н, Latin") << "windows" << 0x15u << "y" << none << int(AnswerNo);
    QTest::newRow("Windows, key Н, Russian") << "windows" << 0x15u << "н" << none << int(AnswerNo);
    QTest::newRow("Windows, key Т, Latin") << "windows" << 0x31u << "n" << none << 0;
    // Where keys cannot be told apart, only the Cyrillic letters answer.
    QTest::newRow("unknown keys, д") << "offscreen" << 0u << "д" << none << int(AnswerYes);
    QTest::newRow("unknown keys, н") << "offscreen" << 0u << "н" << none << int(AnswerNo);
    QTest::newRow("unknown keys, y") << "offscreen" << 0u << "y" << none << 0;
    QTest::newRow("unknown keys, l") << "offscreen" << 0u << "l" << none << 0;
    QTest::newRow("unknown keys, n") << "offscreen" << 0u << "n" << none << 0;
    QTest::newRow("X11 without a key code, y") << "xcb" << 0u << "y" << none << 0;
}

void TestQuizWindows::answerKeys() {
    QFETCH(QString, platform);
    QFETCH(quint32, scanCode);
    QFETCH(QString, typed);
    QFETCH(int, modifiers);
    QFETCH(int, answer);
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::KeyboardModifiers(modifiers),
                          scanCode, 0, 0, typed);
    QCOMPARE(answerForKey(press, keyNumberingOf(platform)), answer);
}

// Only «Да», «Нет» and the answer keys answer: not a key held down, nor Return, Enter or Space
// on the text box, where they would press the default button.
void TestQuizWindows::onlyAnswerKeysAnswer() {
    WindowSet windows;
    QuizWindow& t = windows.form5;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    const auto type = [&t](QChar letter, bool held = false) {
        QTest::sendKeyEvent(QTest::Press, &t, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        if (held) {
            for (int i = 0; i < 3; ++i) {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter),
                                 true);
                QApplication::sendEvent(&t, &repeat);
            }
        }
        QTest::sendKeyEvent(QTest::Release, &t, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    };
    type(u'д');
    type(u'н', true);
    type(u'y');
    QCOMPARE(t.flow().currentQuestion(), 3);
    QCOMPARE(t.flow().score(), 5 + 5);

    memo(&t)->setFocus();
    button(&t, "Button2")->setDefault(true);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(memo(&t), key);
    }
    QCOMPARE(t.flow().currentQuestion(), 3);
    QVERIFY(t.isVisible());
    QCOMPARE(button(&t, "Button1")->text(), QStringLiteral("Да"));
    QCOMPARE(button(&t, "Button2")->text(), QStringLiteral("Нет"));
}

// A whole test taken with the physical keys of a Russian keyboard, in the X server's own
// layouts: in a Latin one the keys marked «Д» and «Н» answer, in a Cyrillic one the keys typing
// «д» and «н», and the points and the result are those answers'. Run where the platform numbers
// its keys (on an X display); elsewhere keys cannot be told apart.
void TestQuizWindows::keysAnswerAsMarked_data() {
    QTest::addColumn<QString>("layout");   // the X server's own
    QTest::addColumn<QString>("keycaps");  // one Cyrillic keycap letter a key press
    QTest::addColumn<QString>("answers");  // what each press answers: Д, Н, or - for nothing
    for (const char* layout : {"us", "ru"}) {
        QTest::addRow("%s, Д throughout", layout)
            << layout << QString(15, u'Д') << QString(15, u'Д');
        QTest::addRow("%s, Н throughout", layout)
            << layout << QString(15, u'Н') << QString(15, u'Н');
        QTest::addRow("%s, mixed, with Т", layout) << layout << QStringLiteral("ТДНТДНДДНТНДНДДННД")
                                                   << QStringLiteral("-ДН-ДНДДН-НДНДДННД");
    }
    // Phonetic: «д» on the key marked «В», «н» on «Т»; the keys marked «Д» and «Н» type «л»
    // and «ы».
    QTest::newRow("ru(phonetic), mixed")
        << "ru(phonetic)" << QStringLiteral("ДВНТДВНТДВНТДВНТДВНТДВНТДВНТВ")
        << QStringLiteral("-Д-Н-Д-Н-Д-Н-Д-Н-Д-Н-Д-Н-Д-НД");
}

void TestQuizWindows::keysAnswerAsMarked() {
    QFETCH(QString, layout);
    QFETCH(QString, keycaps);
    QFETCH(QString, answers);
    if (!keyboardAtHand()) {
        QSKIP("Needs an X server's keyboard to press the keys");
    }
    // Each keycap's X key code and the letter each layout types on it.
    struct Key {
        int code;
        QString typed;  // in us, ru, ru(phonetic)
    };
    const QHash<QChar, Key> keys{{u'Д', {46, QStringLiteral("lдл")}},
                                 {u'Н', {29, QStringLiteral("yны")}},
                                 {u'Т', {57, QStringLiteral("nтн")}},
                                 {u'В', {40, QStringLiteral("dвд")}}};
    const qsizetype column = QStringList{"us", "ru", "ru(phonetic)"}.indexOf(layout);
    QCOMPARE(xkeys({"layout", layout}), 0);
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    t.activateWindow();
    // The compositor or the server gives it the keyboard, as to any new window.
    QTRY_VERIFY(t.isActiveWindow());
    QTRY_VERIFY(button(&t, "Button1")->hasFocus());
    QuizFlow expected(t.questionnaire());
    expected.reset();
    QStringList tap{"tap"};
    QString typed;
    for (qsizetype i = 0; i < keycaps.size(); ++i) {
        const Key& key = keys[keycaps[i]];
        tap << QString::number(key.code);
        typed += key.typed[column];
        if (answers[i] != u'-') {
            expected.answer(answers[i] == u'Д' ? AnswerYes : AnswerNo);
        }
    }
    KeyWatch watch;
    QCOMPARE(xkeys(tap), 0);
    QTRY_COMPARE(watch.releases, int(keycaps.size()));
    QCOMPARE(watch.typed, typed);  // the layout asked for is the one the keys typed in
    QVERIFY(expected.finished());
    QVERIFY(t.flow().finished());
    QCOMPARE(t.flow().score(), expected.score());
    QCOMPARE(panel(&t, 2)->text(), expected.scoreText());
    QCOMPARE(memo(&t)->toPlainText(), expected.text());
}

// A key held down, in each shape platforms deliver its repeats, counts as one press; a new press
// after a release counts again. Each event: P or R (press, release), the key, the time, and *
// where the platform flagged it as a repeat.
void TestQuizWindows::keyHold_data() {
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("presses");
    QTest::newRow("one press") << QStringList{"P a 0", "R a 90"} << 1;
    QTest::newRow("X, repeats as presses")
        << QStringList{"P a 0", "P a 660", "P a 700", "R a 800"} << 1;
    QTest::newRow("X, release and press at one time, unflagged")
        << QStringList{"P a 0", "R a 660", "P a 660", "R a 700", "P a 700", "R a 900"} << 1;
    QTest::newRow("X, pairs partly flagged")
        << QStringList{"P a 0", "R* a 660", "P* a 660", "R a 700", "P a 700", "R a 900"} << 1;
    QTest::newRow("Wayland and Windows, flagged repeats")
        << QStringList{"P a 0", "R* a 660", "P* a 660", "P* a 700", "R a 900"} << 1;
    QTest::newRow("two presses") << QStringList{"P a 0", "R a 90", "P a 200", "R a 290"} << 2;
    QTest::newRow("another key released at the same time")
        << QStringList{"P b 0", "R b 100", "P a 100", "R a 150"} << 2;
    QTest::newRow("released while away, pressed again")
        << QStringList{"P a 0", "forget", "P a 500", "R a 600"} << 2;
    QTest::newRow("X, another window takes the keyboard amid the repeats")
        << QStringList{"P a 0", "R a 660", "forget", "P a 660", "R a 700", "P a 700", "R a 900"}
        << 1;
    QTest::newRow("release unseen, another key, pressed again")
        << QStringList{"P a 0", "P b 300", "R b 350", "P a 500", "R a 600"} << 3;
}

void TestQuizWindows::keyHold() {
    QFETCH(QStringList, events);
    QFETCH(int, presses);
    KeyHold hold;
    int counted = 0;
    for (const QString& event : events) {
        if (event == u"forget") {
            hold.forget();
            continue;
        }
        const QStringList part = event.split(u' ');
        const KeyHold::Key key{part[1] == u"a" ? 46u : 29u, 0};
        const quint64 time = part[2].toULongLong();
        const bool flagged = part[0].endsWith(u'*');
        if (part[0].startsWith(u'P')) {
            counted += hold.press(key, time, flagged);
        } else {
            hold.release(key, time, flagged);
        }
    }
    QCOMPARE(counted, presses);
}

// A key held down on the X server, repeated by the server's own timer as a real keyboard is,
// answers one question; pressed again, the next. The answer keys anywhere in the window, and
// Return and Space on «Да».
void TestQuizWindows::heldKeyAnswersOnce_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("answer");
    QTest::newRow("key Д") << 46 << int(AnswerYes);
    QTest::newRow("key Н") << 29 << int(AnswerNo);
    QTest::newRow("Return on «Да»") << 36 << int(AnswerYes);
    QTest::newRow("Space on «Да»") << 65 << int(AnswerYes);
}

void TestQuizWindows::heldKeyAnswersOnce() {
    QFETCH(int, keyCode);
    QFETCH(int, answer);
    if (!keyboardAtHand()) {
        QSKIP("Needs an X server's keyboard to hold the key");
    }
    const QString code = QString::number(keyCode);
    // A Latin layout: the keys answer as marked.
    QCOMPARE(xkeys({"layout", "us"}), 0);
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    t.activateWindow();
    // The compositor or the server gives it the keyboard, as to any new window.
    QTRY_VERIFY(t.isActiveWindow());
    QTRY_VERIFY(button(&t, "Button1")->hasFocus());
    QuizFlow expected(t.questionnaire());
    expected.reset();

    KeyWatch watch;
    QCOMPARE(xkeys({"down", code}), 0);
    // Held until the server has repeated it for about two seconds (660 ms, then 25 a second).
    QTRY_VERIFY_WITH_TIMEOUT(watch.presses >= 36, 30000);
    QCOMPARE(xkeys({"up", code}), 0);
    QTRY_VERIFY(watch.releases >= watch.presses);
    expected.answer(Answer(answer));
    QCOMPARE(t.flow().currentQuestion(), 2);
    QCOMPARE(t.flow().score(), expected.score());

    QCOMPARE(xkeys({"tap", code}), 0);
    QTRY_COMPARE(t.flow().currentQuestion(), 3);
}

void TestQuizWindows::openingStartsOver() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    QuizWindow& t = windows.form5;

    whenOpen(t, [&] {
        QVERIFY(!windows.form1.isVisible());
        QVERIFY(t.isVisible());
        click(button(&t, "Button2"));
        click(button(&t, "Button2"));
        QCOMPARE(t.flow().currentQuestion(), 3);
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label4")));
    LEAVE_IF_FAILED();
    QVERIFY(windows.form1.isVisible());
    QVERIFY(!t.isVisible());

    whenOpen(t, [&] {
        QCOMPARE(t.flow().currentQuestion(), 1);
        QCOMPARE(memo(&t)->toPlainText(), t.questionnaire().questions[0].text.toString());
        QVERIFY(panel(&t, 2)->text().isEmpty());
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label4")));
    QVERIFY(windows.form1.isVisible());
}

void TestQuizWindows::waysBackToMainWindow_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Выход из теста") << "button";
    QTest::newRow("title-bar close") << "close";
    QTest::newRow("Esc") << "escape";
}

void TestQuizWindows::waysBackToMainWindow() {
    QFETCH(QString, way);
    WindowSet windows;
    QuizWindow& t = windows.form3;
    whenOpen(t, [&] {
        if (way == QLatin1String("button")) {
            click(button(&t, "Button3"));
        } else if (way == QLatin1String("close")) {
            t.close();
        } else {
            QTest::keyClick(&t, Qt::Key_Escape);
        }
    });
    QCOMPARE(t.exec(), int(QuizWindow::BackToMenu));

    // Opened from the main window, it brings that window back.
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    bool stepRan = false;
    whenOpen(t, [&] {
        stepRan = t.isVisible() && !windows.form1.isVisible();
        click(button(&t, "Button3"));
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label2")));
    QVERIFY(stepRan);
    QVERIFY(!t.isVisible());
    QVERIFY(windows.form1.isVisible());
}

void TestQuizWindows::exitFromTestEndsProgram() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    QuizWindow& t = windows.form4;
    // The main window, hidden while the test runs, is never shown again on the way out.
    struct ShowWatch : QObject {
        int shown = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            shown += e->type() == QEvent::Show;
            return false;
        }
    } watch;
    QTimer::singleShot(0, &windows.form1, [&] {
        whenOpen(t, [&] {
            windows.form1.installEventFilter(&watch);
            click(button(&t, "Button5"));
        });
        click(windows.form1.findChild<QLabel*>(QStringLiteral("Label3")));
    });
    Watchdog watchdog;
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!windows.form1.isVisible());
    QVERIFY(!t.isVisible());
    QCOMPARE(watch.shown, 0);
}

void TestQuizWindows::helpWhileTestRuns() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    QuizWindow& t = windows.form4;
    HelpViewer* viewer = windows.help.viewer();
    struct BlockWatch : QObject {
        bool blocked = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::WindowBlocked) {
                blocked = true;
            }
            return false;
        }
    } watch;
    viewer->installEventFilter(&watch);

    whenOpen(t, [&] {
        click(button(&t, "Button1"));
        click(button(&t, "BitBtn1"));
        QVERIFY(viewer->isVisible());
        QVERIFY(!watch.blocked);
        // The topic's heading stands at the top of the view.
        QTRY_VERIFY(helpTopLine(windows.help).contains(QStringLiteral("Довольны ли вы собой?")));
        // Coming back to the test keeps its answers.
        t.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        QCOMPARE(t.flow().currentQuestion(), 2);
        QCOMPARE(panel(&t, 2)->text(), QStringLiteral("Очки: 4"));
    });
    click(windows.form1.findChild<QLabel*>(QStringLiteral("Label3")));
    LEAVE_IF_FAILED();
    viewer->hide();
}

QTEST_MAIN(TestQuizWindows)
#include "tst_quizwindows.moc"
