// One answer: a click on «Да» until the next question is painted, in the program's test window
// and in windows that only paint the next question. Run with -callgrind under valgrind for
// instruction counts (what `make bench` reports), or plainly for wall-clock times.
//
// "Painted" means what the user sees: after the click the pending update requests are
// delivered, so each window repaints exactly the region its click made dirty.

#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <vector>

#include "help.h"
#include "lookfonts.h"
#include "lookstatusbar.h"
#include "quizwindow.h"
#include "selflove.h"
#include "ui_quizwindow.h"

namespace {

// The self-love questions over and over: the benchmark answers hundreds of times, and the window
// must keep asking rather than reach its result (a restart inside the loop would be measured too).
constexpr std::size_t Rounds = 20000;

std::vector<Question> endlessQuestions() {
    std::vector<Question> all;
    all.reserve(Rounds * selfLove.questions.size());
    for (std::size_t i = 0; i < Rounds; ++i) {
        all.insert(all.end(), selfLove.questions.begin(), selfLove.questions.end());
    }
    return all;
}

// Counts a widget's paints, to show that a frame really followed each click.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void repaintDirty() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// The baseline: the test window's form and fonts, whose «Да» only puts up the next question
// and, when asked, the two status bar texts an answer changes. No flow, no scoring, no
// screen-reader announcements.
class RepaintOnlyWindow : public QDialog {
public:
    explicit RepaintOnlyWindow(bool panels) {
        ui.setupUi(this);
        setFont(Look::baseFont());
        ui.Memo1->setFont(Look::tahoma(12));
        Look::addStatusPanel(ui.StatusBar1, 0, 150)->setText(selfLove.totalText.toString());
        QLabel* counter = Look::addStatusPanel(ui.StatusBar1, 1, 250);
        QLabel* score = Look::addStatusPanel(ui.StatusBar1, 2, 0);
        resize(536, 250);
        ui.Memo1->setPlainText(selfLove.questions[0].text.toString());
        connect(ui.Button1, &QPushButton::clicked, this, [this, panels, counter, score] {
            ++answered_;
            ui.Memo1->setPlainText(
                selfLove.questions[answered_ % selfLove.questions.size()].text.toString());
            if (panels) {
                counter->setText(QStringLiteral("Вы отвечаете на вопрос № %1").arg(answered_ + 1));
                score->setText(QStringLiteral("Очки: %1").arg(answered_ * 5));
            }
        });
    }
    Ui::QuizWindow ui;

private:
    std::size_t answered_ = 0;
};

}  // namespace

class BenchAnswer : public QObject {
    Q_OBJECT
private slots:
    // The offscreen platform warns whenever a window's size limits change (the status bar's
    // panels do that), and writing the warning would be measured along with the answer.
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    }
    void answer();
    void repaintOnly();
    void repaintOnlyWithPanels();

private:
    void repaintOnlyRun(bool panels);
};

void BenchAnswer::answer() {
    const std::vector<Question> questions = endlessQuestions();
    Questionnaire endless = selfLove;
    endless.questions = questions;
    Help help;
    QuizWindow window(endless, help);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* yes = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    const auto* counter = new PaintCounter(memo->viewport());
    repaintDirty();

    const int before = window.flow().currentQuestion();
    QBENCHMARK {
        QTest::mouseClick(yes, Qt::LeftButton);
        repaintDirty();
    }
    QVERIFY(!window.flow().finished());
    QCOMPARE_GT(window.flow().currentQuestion(), before);
    QCOMPARE_GE(counter->paints, window.flow().currentQuestion() - before);
}

void BenchAnswer::repaintOnly() {
    repaintOnlyRun(false);
}

void BenchAnswer::repaintOnlyWithPanels() {
    repaintOnlyRun(true);
}

void BenchAnswer::repaintOnlyRun(bool panels) {
    RepaintOnlyWindow window(panels);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* counter = new PaintCounter(window.ui.Memo1->viewport());
    repaintDirty();

    int clicks = 0;
    QBENCHMARK {
        QTest::mouseClick(window.ui.Button1, Qt::LeftButton);
        repaintDirty();
        ++clicks;
    }
    QCOMPARE_GE(counter->paints, clicks);
}

QTEST_MAIN(BenchAnswer)
#include "bench_answer.moc"
