// The three questionnaires' scoring and result bands, run through the flow without widgets.

#include <QtTest>

#include "lifesatisfaction.h"
#include "quizflow.h"
#include "selflove.h"
#include "selfsatisfaction.h"

namespace {

// Feeds strings of answers to a QuizFlow and compares the score, texts and counters it reports
// with expected values. Each flow-driving test builds a flow on one questionnaire, calls reset()
// first and then answers question by question. The rows of resultForAnswers probe both sides of
// each band edge, while the other tests look at the state between answers, after a reset, and at
// the result header alone. Test numbers must lie between 1 and 3, because the lookup subtracts one
// to index its array.
const Questionnaire& questionnaire(int test) {
    static const Questionnaire* const all[] = {&lifeSatisfaction, &selfSatisfaction, &selfLove};
    return *all[test - 1];
}

// Answers written as a string of Д (yes) and Н (no), one letter per question.
void answerAll(QuizFlow& flow, QStringView answers) {
    // Any letter other than Д is taken as a no, so a mistyped row shows up as a wrong score and
    // not as an error.
    for (QChar a : answers) {
        flow.answer(a == u'Д' ? AnswerYes : AnswerNo);
    }
}

QString counter(int n) {
    return QStringLiteral("Вы отвечаете на вопрос № %1").arg(n);
}

}  // namespace

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void resultForAnswers_data();
    void resultForAnswers();
    void stateAfterEachAnswer();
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

    // Nine Д and six Н make up the full 15, which is why all yes scores 9 and all no scores 6 in
    // the next rows.
    QTest::newRow("life: every contented answer, 15") << 1 << "ННННДДДДДДДНДДН" << 15 << 0 << false;
    QTest::newRow("life: all yes, 9") << 1 << "ДДДДДДДДДДДДДДД" << 9 << 0 << false;
    QTest::newRow("life: all no, 6") << 1 << "ННННННННННННННН" << 6 << 1 << false;
    // Н on 1 to 4, 12 and 15 and Д on 5 to 7 agree with the 15-point row, so 4 + 2 + 3 = 9. The
    // next row turns question 7 to Н and drops to 8, just under the edge.
    QTest::newRow("life: 9 is the top band") << 1 << "ННННДДДНННННННН" << 9 << 0 << false;
    QTest::newRow("life: 8 is the middle band") << 1 << "ННННДДННННННННН" << 8 << 1 << false;
    QTest::newRow("life: 4 is the middle band") << 1 << "ДДННННННННННННН" << 4 << 1 << false;
    QTest::newRow("life: 3 is the bottom band") << 1 << "ДДДНННННННННННН" << 3 << 2 << false;
    QTest::newRow("life: lowest, 0") << 1 << "ДДДДНННННННДННД" << 0 << 2 << false;

    // The highest and lowest strings are opposite in every letter, so 156 + 35 must equal the sum
    // of all no and all yes, 103 + 88 = 191.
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
    // Scores here move in steps of 5, so 35 and 30 are neighbours across the upper edge, as 15 and
    // 10 are across the lower one. The scroll bar is expected for the two upper bands only.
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
    const Questionnaire& q = questionnaire(test);
    // A short string would leave the run unfinished, and a long one would go unnoticed because
    // answers after the end are ignored.
    QCOMPARE(answers.size(), q.questionCount());

    QuizFlow flow(q);
    flow.reset();
    answerAll(flow, answers);

    QCOMPARE(flow.score(), score);
    QVERIFY(flow.finished());
    QCOMPARE(flow.text(), QuizFlow::resultHeader(q.title) + q.bands[band].text.toString());
    QCOMPARE(flow.resultNeedsScrollBar(), scrollBar);
    QCOMPARE(flow.counterText(), q.doneText.toString());
    QCOMPARE(flow.scoreText(), QStringLiteral("Очки: %1").arg(score));
    // The two counters part at the end: after 15 answers answerCounter() is 16, while
    // currentQuestion() stays at 15.
    QCOMPARE(flow.answerCounter(), q.questionCount() + 1);
    QCOMPARE(flow.currentQuestion(), q.questionCount());

    // Further answers change nothing once the result is shown.
    flow.answer(AnswerYes);
    QCOMPARE(flow.score(), score);
    QCOMPARE(flow.answerCounter(), q.questionCount() + 1);
}

void TestScoring::stateAfterEachAnswer() {
    // The weighted test's total jumps by each question's own points, up to 20 at once.
    QuizFlow flow(selfSatisfaction);
    flow.reset();
    // Running totals, not points per question: the first answer adds 16, the second 18 (34), and
    // the eighth 20 (108 to 128).
    const int expected[] = {16, 34, 46, 62, 74, 92, 108, 128, 140, 156};
    const QString answers = QStringLiteral("НДНДНДНННД");
    for (int i = 0; i < answers.size(); ++i) {
        QCOMPARE(flow.currentQuestion(), i + 1);
        QCOMPARE(flow.text(), selfSatisfaction.questions[std::size_t(i)].text.toString());
        QCOMPARE(flow.counterText(), counter(i + 1));
        QVERIFY(!flow.finished());
        const Answer answer = answers[i] == u'Д' ? AnswerYes : AnswerNo;
        flow.answer(answer);
        QCOMPARE(flow.lastAnswer(), int(answer));
        QCOMPARE(flow.answerCounter(), i + 2);
        QCOMPARE(flow.score(), expected[i]);
        QCOMPARE(flow.scoreText(), QStringLiteral("Очки: %1").arg(expected[i]));
    }
    QVERIFY(flow.finished());
}

void TestScoring::resetStartsOver_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("answers");
    QTest::newRow("life, finished") << 1 << "ННННДДДДДДДНДДН";
    QTest::newRow("self, halfway") << 2 << "НДНДН";
    QTest::newRow("love, after a scrolled result") << 3 << "НННННННННН";
}

void TestScoring::resetStartsOver() {
    QFETCH(int, test);
    QFETCH(QString, answers);
    const Questionnaire& q = questionnaire(test);
    QuizFlow flow(q);
    flow.reset();
    QVERIFY(flow.scoreText().isEmpty());
    answerAll(flow, answers);
    // Read before the reset, because reset() clears the score and the counters but is expected to
    // keep the last answer.
    const int lastAnswer = flow.lastAnswer();

    flow.reset();
    QVERIFY(!flow.finished());
    QCOMPARE(flow.currentQuestion(), 1);
    QCOMPARE(flow.answerCounter(), 1);
    QCOMPARE(flow.score(), 0);
    QCOMPARE(flow.lastAnswer(), lastAnswer);
    QCOMPARE(flow.text(), q.questions[0].text.toString());
    QCOMPARE(flow.counterText(), counter(1));
    // The last run's total does not linger beside the first question.
    QVERIFY(flow.scoreText().isEmpty());
}

void TestScoring::headerQuotesTheTitle() {
    // The whole header is spelled out here, with its quotes and closing blank line, because
    // resultForAnswers builds its expected text with resultHeader() itself and would not notice a
    // change in it.
    QCOMPARE(QuizFlow::resultHeader(lifeSatisfaction.title),
             QStringLiteral("Поздравляю, вы прошли тест \"Насколько вы довольны жизнью?\"\n"
                            "Ваш результат:\n\n"));
}

QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
