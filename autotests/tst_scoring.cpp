// The three questionnaires' scoring and result bands, run through the flow without widgets.

#include <QtTest>

#include "test1.h"
#include "test2.h"
#include "test3.h"
#include "testflow.h"

namespace {

// Remembers what the flow shows, and the highest question number it ever announced.
struct RecordingView : TestView {
    QString text_;
    QColor color;
    bool scrollBar = false;
    bool answersEnabled = false;
    QString panels[3];
    int highestCounter = 0;

    void setText(const QString& t) override { text_ = t; }
    QString text() const override { return text_; }
    void setTextColor(QColor c) override { color = c; }
    void setVerticalScrollBar(bool on) override { scrollBar = on; }
    void setAnswersEnabled(bool enabled) override { answersEnabled = enabled; }
    void setPanelText(Panel panel, const QString& t) override {
        panels[panel] = t;
        static const QString prefix = QStringLiteral("Вы отвечаете на вопрос № ");
        if (panel == CounterPanel && t.startsWith(prefix)) {
            highestCounter = std::max(highestCounter, t.mid(prefix.size()).toInt());
        }
    }
};

const TestDefinition* definition(int test) {
    static const TestDefinition* const all[] = {&test1, &test2, &test3};
    return all[test - 1];
}

// Answers written as a string of Д (yes) and Н (no), one letter per question.
void answerAll(TestFlow& flow, QStringView answers) {
    for (QChar a : answers) {
        flow.answer(a == u'Д' ? AnswerYes : AnswerNo);
    }
}

}  // namespace

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void resultForAnswers_data();
    void resultForAnswers();
    void runningTotalAfterEachAnswer();
    void resetStartsOver_data();
    void resetStartsOver();
    void headerQuotesTheTitle();
};

void TestScoring::resultForAnswers_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("scrollBar");

    QTest::newRow("life: every contented answer, 15") << 1 << "ННННДДДДДДДНДДН" << 15 << 0 << false;
    QTest::newRow("life: all yes, 9") << 1 << "ДДДДДДДДДДДДДДД" << 9 << 0 << false;
    QTest::newRow("life: all no, 6") << 1 << "ННННННННННННННН" << 6 << 1 << false;
    QTest::newRow("life: 9 is the top band") << 1 << "ННННДДДНННННННН" << 9 << 0 << false;
    QTest::newRow("life: 8 is the middle band") << 1 << "ННННДДННННННННН" << 8 << 1 << false;
    QTest::newRow("life: 4 is the middle band") << 1 << "ДДННННННННННННН" << 4 << 1 << false;
    QTest::newRow("life: 3 is the bottom band") << 1 << "ДДДНННННННННННН" << 3 << 2 << false;
    QTest::newRow("life: lowest, 0") << 1 << "ДДДДНННННННДННД" << 0 << 2 << false;

    QTest::newRow("self: highest, 156") << 2 << "НДНДНДНННД" << 156 << 0 << false;
    QTest::newRow("self: 120 is the top band") << 2 << "ДННДНДННДД" << 120 << 0 << false;
    QTest::newRow("self: 119 is the middle band") << 2 << "ДДНННДННДД" << 119 << 1 << false;
    QTest::newRow("self: all no, 103") << 2 << "НННННННННН" << 103 << 1 << false;
    QTest::newRow("self: all yes, 88") << 2 << "ДДДДДДДДДД" << 88 << 1 << false;
    QTest::newRow("self: 60 is the middle band") << 2 << "НДДНДНДДДН" << 60 << 1 << false;
    QTest::newRow("self: 59 is the bottom band") << 2 << "ДДДНДНДДНН" << 59 << 2 << false;
    QTest::newRow("self: lowest, 35") << 2 << "ДНДНДНДДДН" << 35 << 2 << false;

    QTest::newRow("love: highest, 50") << 3 << "ДННННННННД" << 50 << 0 << true;
    QTest::newRow("love: all no, 40") << 3 << "НННННННННН" << 40 << 0 << true;
    QTest::newRow("love: 35 is the top band") << 3 << "ДННННННДДН" << 35 << 0 << true;
    QTest::newRow("love: 30 is the middle band") << 3 << "ДНННННДДДН" << 30 << 1 << true;
    QTest::newRow("love: 15 is the middle band") << 3 << "ДННДДДДДДН" << 15 << 1 << true;
    QTest::newRow("love: 10 is the bottom band") << 3 << "ДНДДДДДДДН" << 10 << 2 << false;
    QTest::newRow("love: all yes, 10") << 3 << "ДДДДДДДДДД" << 10 << 2 << false;
    QTest::newRow("love: lowest, 0") << 3 << "НДДДДДДДДН" << 0 << 2 << false;
}

void TestScoring::resultForAnswers() {
    QFETCH(int, test);
    QFETCH(QString, answers);
    QFETCH(int, score);
    QFETCH(int, band);
    QFETCH(bool, scrollBar);
    const TestDefinition& def = *definition(test);
    QCOMPARE(answers.size(), def.questionCount());

    RecordingView view;
    TestFlow flow(def, view);
    flow.reset();
    answerAll(flow, answers);

    QCOMPARE(flow.score(), score);
    QVERIFY(!flow.asking());
    QCOMPARE(view.text(), TestFlow::resultHeader(def.title) + def.bands[band].text.toString());
    QCOMPARE(view.scrollBar, scrollBar);
    QCOMPARE(view.color, Look::Navy);
    QVERIFY(!view.answersEnabled);
    QCOMPARE(view.panels[TestView::CounterPanel], def.doneText.toString());
    QCOMPARE(view.panels[TestView::ScorePanel], QStringLiteral("Очки: %1").arg(score));
    QCOMPARE(view.highestCounter, def.questionCount());
    QCOMPARE(flow.answerCounter(), def.questionCount() + 1);

    // Further answers change nothing once the result is shown.
    flow.answer(AnswerYes);
    QCOMPARE(flow.score(), score);
}

void TestScoring::runningTotalAfterEachAnswer() {
    // The weighted test's total jumps by each question's own points, up to 20 at once.
    RecordingView view;
    TestFlow flow(test2, view);
    flow.reset();
    const int expected[] = {16, 34, 46, 62, 74, 92, 108, 128, 140, 156};
    const QString answers = QStringLiteral("НДНДНДНННД");
    for (int i = 0; i < answers.size(); ++i) {
        QCOMPARE(view.text(), test2.questions[std::size_t(i)].text.toString());
        QCOMPARE(view.color, Look::Black);
        flow.answer(answers[i] == u'Д' ? AnswerYes : AnswerNo);
        QCOMPARE(view.panels[TestView::ScorePanel], QStringLiteral("Очки: %1").arg(expected[i]));
        if (i + 2 <= test2.questionCount()) {
            QCOMPARE(view.panels[TestView::CounterPanel],
                     QStringLiteral("Вы отвечаете на вопрос № %1").arg(i + 2));
        }
    }
}

void TestScoring::resetStartsOver_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("answers");
    QTest::newRow("life") << 1 << "ННННДДДДДДДНДДН";
    QTest::newRow("self") << 2 << "НДНДНДНННД";
    QTest::newRow("love, after a scrolled result") << 3 << "НННННННННН";
}

void TestScoring::resetStartsOver() {
    QFETCH(int, test);
    QFETCH(QString, answers);
    const TestDefinition& def = *definition(test);
    RecordingView view;
    TestFlow flow(def, view);
    flow.reset();
    QVERIFY(view.panels[TestView::ScorePanel].isEmpty());
    answerAll(flow, answers);

    flow.reset();
    QVERIFY(flow.asking());
    QCOMPARE(flow.currentQuestion(), 1);
    QCOMPARE(flow.score(), 0);
    QCOMPARE(view.text(), def.questions[0].text.toString());
    QCOMPARE(view.color, Look::Black);
    QVERIFY(!view.scrollBar);
    QVERIFY(view.answersEnabled);
    QCOMPARE(view.panels[TestView::CounterPanel], QStringLiteral("Вы отвечаете на вопрос № 1"));
    // The last run's total does not linger beside the first question.
    QVERIFY(view.panels[TestView::ScorePanel].isEmpty());
}

void TestScoring::headerQuotesTheTitle() {
    QCOMPARE(TestFlow::resultHeader(test1.title),
             QStringLiteral("Поздравляю, вы прошли тест \"Насколько вы довольны жизнью?\"\r\n"
                            "Ваш результат:\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
