// A long random walk through the real windows (offscreen): answers, restarts, ways out, reopening
// from labels and the menu, hovering, help, the about box and links, with the program's promises
// checked after every step. KALINORA_SOAK_STEPS sets the length and KALINORA_SOAK_KEY replays a
// walk; a failure prints both, and the last steps taken.

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include "help.h"
#include "identity.h"
#include "links.h"
#include "testsupport.h"

namespace {

// Drives the program's windows with random actions and compares what they show with its own record
// of the answers given. Each step() checks the current state, queues the next step and then
// performs one action chosen by which window is open. The actions keep answers_ in line with the
// clicks, and check() recomputes scores, panels and questions from it. Opened addresses come back
// through opened(), which can also end the walk. The first failure is kept, and finish() hides the
// windows and stops the event loop that run() waits in.
class Walk : public QObject {
    Q_OBJECT
public:
    // The order of tests_ fixes the index used everywhere else: answers_, the label and menu names
    // in mainAction() and the numbers in messages all follow it.
    Walk(WindowSet& windows, quint32 key, int steps)
        : w_(windows), random_(key), steps_(steps), tests_{&w_.form3, &w_.form4, &w_.form5} {
        // With these handlers set, QDesktopServices hands such addresses to opened(), so a click
        // on a link is checked and no browser or mail program starts.
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "opened");
        }
        allowed_ << Links::site() << Links::download() << Links::authorMail();
        for (const char* page :
             {"tiborel.html", "veshnyana.html", "kurenda.html", "kalinora.html", "online2.html"}) {
            allowed_ << Links::page(QString::fromLatin1(page));
        }
    }
    // The handlers refer to this object, so they must be removed before it goes away.
    ~Walk() override {
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    // Runs the walk to its end or its first broken promise; returns what broke, if anything.
    QString run() {
        QEventLoop loop;
        loop_ = &loop;
        // Queued before exec(), so the first step runs inside the loop and finish() has a running
        // loop to quit. loop_ points to a local variable and is meaningful only during this call.
        QTimer::singleShot(0, this, &Walk::step);
        loop.exec();
        return failure_;
    }
    int taken() const { return taken_; }
    QStringList lastSteps() const { return history_; }

public slots:
    void opened(const QUrl& url) {
        if (!allowed_.contains(url.toString())) {
            fail(QStringLiteral("opened an address not built in: ") + url.toString());
        }
    }

private:
    void step() {
        // When opened() fails the walk in the middle of an action, the next step is already
        // queued. It must neither act nor queue another one.
        if (!failure_.isEmpty()) {
            return;
        }
        // Checking comes before the count is compared, so the last action is checked too: a full
        // walk of 3000 actions makes 3001 checks, the first of them before anything was done.
        if (const QString broken = check(); !broken.isEmpty()) {
            fail(broken);
            return;
        }
        if (taken_ == steps_) {
            finish();
            return;
        }
        ++taken_;
        // The next step is queued first: an action that opens a modal window only returns
        // once that window is closed again, by a later step.
        QTimer::singleShot(0, this, &Walk::step);
        act();
    }

    void act() {
        QuizWindow* open = openTest();
        // The about box is tried first because it can be open while a main or test window is still
        // visible behind it. check() has just run, so at most one test window is open.
        if (w_.form2.isVisible()) {
            aboutAction();
        } else if (open) {
            testAction(*open);
        } else if (w_.form1.isVisible()) {
            mainAction();
        } else {
            note(QStringLiteral("show the program again"));
            w_.form1.show();
        }
    }

    void mainAction() {
        TForm1& m = w_.form1;
        // Drawn even when the chosen action does not use it. Adding, removing or reordering draws
        // changes the walk that a given key produces, so older keys no longer replay the same
        // steps.
        const int test = int(random_.bounded(3));
        switch (random_.bounded(8)) {
            case 0:
            case 1: {
                const char* labels[] = {"Label2", "Label3", "Label4"};
                note(QStringLiteral("open test %1 from its label").arg(test + 1));
                // The record is emptied before the click, so it already describes a fresh run when
                // the window opens and the next check compares the two.
                begin(test);
                QTest::mouseClick(child(&m, labels[test]), Qt::LeftButton);
                break;
            }
            case 2: {
                const char* items[] = {"N5", "N6", "N7"};
                note(QStringLiteral("open test %1 from the menu").arg(test + 1));
                begin(test);
                m.findChild<QAction*>(QString::fromLatin1(items[test]))->trigger();
                break;
            }
            case 3: {
                const char* hovered[] = {"Label2",   "Label3",   "Label4",   "GroupBox1",
                                         "RxLabel2", "RxLabel4", "RxLabel5", "RxLabel6",
                                         "RxLabel7", "RxLabel9", "Panel1",   "Panel3"};
                const char* name = hovered[random_.bounded(int(std::size(hovered)))];
                note(QStringLiteral("hover %1").arg(QString::fromLatin1(name)));
                QWidget* target = child(&m, name);
                // The event goes to the top-level window, so the point inside the target has to be
                // translated into that window's coordinates.
                QTest::mouseMove(m.windowHandle(), target->mapTo(&m, QPoint(3, 3)));
                break;
            }
            case 4: {
                const char* links[] = {"RxLabel2", "RxLabel4", "RxLabel5",
                                       "RxLabel6", "RxLabel7", "RxLabel9"};
                const char* name = links[random_.bounded(int(std::size(links)))];
                note(QStringLiteral("click %1").arg(QString::fromLatin1(name)));
                QTest::mouseClick(child(&m, name), Qt::LeftButton, {}, QPoint(3, 3));
                break;
            }
            case 5:
                note(QStringLiteral("help contents"));
                QTest::mouseClick(child(&m, "BitBtn1"), Qt::LeftButton);
                break;
            case 6:
                note(QStringLiteral("about box"));
                m.findChild<QAction*>(QStringLiteral("N15"))->trigger();
                break;
            default:
                note(QStringLiteral("close the help viewer"));
                w_.help.viewer()->hide();
        }
    }

    void testAction(QuizWindow& t) {
        const int test = tests_.indexOf(&t);
        // Most draws answer a question so that runs do reach their end. Cases 0 to 3 take 4 of 16,
        // leaving the program takes 1/16 × 1/8 = 1/128, and the remaining 95/128 answer yes or no.
        switch (random_.bounded(16)) {
            case 0:
                note(QStringLiteral("Пройти заново"));
                begin(test);
                QTest::mouseClick(child(&t, "Button4"), Qt::LeftButton);
                break;
            case 1:
                note(QStringLiteral("Выход из теста"));
                QTest::mouseClick(child(&t, "Button3"), Qt::LeftButton);
                break;
            case 2:
                note(QStringLiteral("title-bar close"));
                t.close();
                break;
            case 3:
                note(QStringLiteral("help from the test"));
                QTest::mouseClick(t.findChild<QPushButton*>(
                                      QString::fromLatin1(t.questionnaire().window.helpButtonName)),
                                  Qt::LeftButton);
                break;
            case 4:
                if (random_.bounded(8) == 0) {
                    note(QStringLiteral("Выход из программы"));
                    QTest::mouseClick(child(&t, "Button5"), Qt::LeftButton);
                    break;
                }
                [[fallthrough]];
            default: {
                const bool yes = random_.bounded(2) == 0;
                note(yes ? QStringLiteral("Да") : QStringLiteral("Нет"));
                // Decided before the click, since the click may itself finish the run: asked
                // afterwards, the last answer of a test would be missing from the record. Once the
                // run is over the buttons are disabled, so a click must add nothing.
                if (!t.flow().finished()) {
                    answers_[test] << (yes ? AnswerYes : AnswerNo);
                }
                QTest::mouseClick(child(&t, yes ? "Button1" : "Button2"), Qt::LeftButton);
            }
        }
    }

    void aboutAction() {
        TForm2& a = w_.form2;
        const char* links[] = {"RxLabel1", "RxLabel5", "RxLabel6", "RxLabel3"};
        // The name is drawn first and stays unused when the box is closed; this draw is part of
        // the replayed sequence as well.
        const char* name = links[random_.bounded(4)];
        switch (random_.bounded(4)) {
            case 0:
                note(QStringLiteral("about: hover %1").arg(QString::fromLatin1(name)));
                QTest::mouseMove(a.windowHandle(), child(&a, name)->mapTo(&a, QPoint(2, 2)));
                break;
            case 1:
                note(QStringLiteral("about: click %1").arg(QString::fromLatin1(name)));
                QTest::mouseClick(child(&a, name), Qt::LeftButton, {}, QPoint(2, 2));
                break;
            case 2:
                note(QStringLiteral("about: OK"));
                QTest::mouseClick(child(&a, "RxSpeedButton1"), Qt::LeftButton);
                break;
            default:
                note(QStringLiteral("about: title-bar close"));
                a.close();
        }
    }

    // Every promise the windows make, against the walk's own record of the answers.
    QString check() const {
        // Exactly one of the main window and the three tests may be visible. None is accepted only
        // when the about box is hidden too, which means the program has ended and act() will show
        // it again.
        int visible = w_.form1.isVisible() ? 1 : 0;
        for (const QuizWindow* t : tests_) {
            visible += t->isVisible() ? 1 : 0;
        }
        const bool ended = visible == 0 && !w_.form2.isVisible();
        if (visible != 1 && !ended) {
            return QStringLiteral("%1 of the main and test windows are visible").arg(visible);
        }
        for (int i = 0; i < 3; ++i) {
            const QuizWindow& t = *tests_[i];
            const Questionnaire& def = t.questionnaire();
            int score = 0;
            for (int n = 0; n < answers_[i].size(); ++n) {
                // points() takes question numbers from 1, while the record is indexed from 0.
                score += def.points(n + 1, answers_[i][n]);
            }
            const int given = int(answers_[i].size());
            // With 15 questions, 14 recorded answers still mean a question is being asked and 15
            // mean the result is shown.
            const bool asking = given < def.questionCount();
            const QString name = QStringLiteral("test %1: ").arg(i + 1);
            if (t.flow().score() != score) {
                return name + QStringLiteral("score %1, answers add up to %2")
                                  .arg(t.flow().score())
                                  .arg(score);
            }
            if (!t.flow().finished() != asking) {
                return name + QStringLiteral("the run is over too soon or too late");
            }
            // The flow exists without the controls, so the score and end-of-run checks above also
            // cover tests that were never opened.
            if (!t.findChild<QWidget*>(QStringLiteral("Memo1"))) {
                continue;  // never shown, so its controls are not made yet
            }
            if (child(&t, "Button1")->isEnabled() != asking ||
                child(&t, "Button2")->isEnabled() != asking) {
                return name + QStringLiteral("answer buttons do not match the run");
            }
            const QString counter =
                asking ? QStringLiteral("Вы отвечаете на вопрос № %1").arg(given + 1)
                       : def.doneText.toString();
            // Depends on the number of answers, not on the score: before the first answer the
            // panel is empty, but after one answer worth nothing it reads "Очки: 0".
            const QString points = given ? QStringLiteral("Очки: %1").arg(score) : QString();
            if (panel(&t, 0)->text() != def.totalText.toString() ||
                panel(&t, 1)->text() != counter || panel(&t, 2)->text() != points) {
                return name +
                       QStringLiteral("panels show \"%1\" \"%2\" \"%3\"")
                           .arg(panel(&t, 0)->text(), panel(&t, 1)->text(), panel(&t, 2)->text());
            }
            // The number of answers given is also the zero-based index of the question on screen:
            // after 3 answers it is questions[3], the fourth.
            if (asking &&
                memo(&t)->toPlainText() != def.questions[std::size_t(given)].text.toString()) {
                return name + QStringLiteral("shows the wrong question");
            }
        }
        return QString();
    }

    void fail(const QString& why) {
        // The first failure is the one worth reporting; later ones may only follow from it.
        if (!failure_.isEmpty()) {
            return;
        }
        failure_ = why;
        finish();
    }

    void finish() {
        // A walk can end while an action is still waiting for the about box to close. Hiding the
        // windows lets that action return, so the outer loop can act on quit().
        for (QuizWindow* t : tests_) {
            t->hide();
        }
        w_.form2.hide();
        w_.help.viewer()->hide();
        loop_->quit();
    }

    // A test starts over whenever it is opened or restarted.
    void begin(int test) { answers_[test].clear(); }

    QuizWindow* openTest() const {
        for (QuizWindow* t : tests_) {
            if (t->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }

    void note(const QString& action) {
        history_ << QStringLiteral("%1: %2").arg(taken_).arg(action);
        // Keeps the latest 40 actions, enough to read in a failure report however long the walk
        // is. Numbers start at 1, because step() counts an action before performing it.
        if (history_.size() > 40) {
            history_.removeFirst();
        }
    }

    WindowSet& w_;
    QRandomGenerator random_;
    const int steps_;
    QList<QuizWindow*> tests_;
    // Answers of the current or last run of each test, in the order given. They outlive a closed
    // window and are cleared only by begin().
    QList<int> answers_[3];
    QStringList allowed_;
    QStringList history_;
    QString failure_;
    QEventLoop* loop_ = nullptr;
    int taken_ = 0;
};

QtMessageHandler testlibHandler = nullptr;

// The offscreen platform's complaints about raising and resizing hints, thousands of them,
// would bury anything that matters.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only warnings with this opening are dropped; everything else goes on to the handler that was
    // installed before.
    if (type != QtWarningMsg ||
        !message.startsWith(QLatin1String("This plugin does not support"))) {
        testlibHandler(type, context, message);
    }
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    // QtTest has its own handler in place by now. Keeping the returned pointer lets other messages
    // still reach the test log.
    void initTestCase() { testlibHandler = qInstallMessageHandler(quietHandler); }
    void randomUse();
};

void TestSoak::randomUse() {
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("KALINORA_SOAK_STEPS", &ok);
    // Without a key the walk uses 1, so plain runs repeat the same sequence of draws. A missing or
    // unreadable step count gives 3000 steps.
    const quint32 key =
        qEnvironmentVariableIsSet("KALINORA_SOAK_KEY") ? qgetenv("KALINORA_SOAK_KEY").toUInt() : 1;
    // Declared before the walk, which holds a reference to it, so the windows are destroyed after
    // the walk.
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));

    Walk walk(windows, key, ok ? steps : 3000);
    const QString broken = walk.run();
    qInfo("soak: %d steps, key %u", walk.taken(), key);
    if (!broken.isEmpty()) {
        // The steps taken so far are enough for a replay: if the check after action 217 fails, a
        // walk of 217 steps performs that action and checks once more before it stops.
        qInfo("replay with KALINORA_SOAK_KEY=%u KALINORA_SOAK_STEPS=%d; the last steps:", key,
              walk.taken());
        for (const QString& s : walk.lastSteps()) {
            qInfo("  %s", qUtf8Printable(s));
        }
        // QFAIL returns from the function, so the history has to be printed first.
        QFAIL(qUtf8Printable(broken));
    }
}

// Real widgets need a QApplication, which this macro creates when widgets are in use. The moc file
// is included because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
