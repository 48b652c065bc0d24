/*
 * Drives one questionnaire run: reset() clears the state and shows question 1, and each answer()
 * scores through analyse(), which moves to the next question or calls finish(). Run state is
 * updated before the view is told, because a view may read it back while drawing.
 */
#include "testflow.h"

TestFlow::TestFlow(const TestDefinition& definition, TestView& view)
    : def_(definition), view_(view) {}

void TestFlow::reset() {
    currentQuestion_ = 0;
    answerCounter_ = 1;
    score_ = 0;
    finished_ = false;
    view_.setAnswersEnabled(true);
    view_.setTextColor(QuestionColor);
    view_.setVerticalScrollBar(false);
    // A new run shows no points until its first answer, never the last run's total.
    view_.setPanelText(TestView::ScorePanel, QString());
    showCounter();
    showQuestion(1);
}

void TestFlow::showQuestion(int n) {
    currentQuestion_ = n;
    view_.setText(def_.questions[std::size_t(n - 1)].text.toString());
}

void TestFlow::answer(Answer answer) {
    if (finished_) {
        return;
    }
    lastAnswer_ = answer;
    // Runs one ahead of the answers given, so with ten questions the tenth answer makes it 11 and
    // showCounter() leaves the panel alone.
    ++answerCounter_;
    showCounter();
    analyse(currentQuestion_);
}

// Points come from currentQuestion_, while n only decides what follows.
void TestFlow::analyse(int n) {
    score_ += def_.points(currentQuestion_, lastAnswer_);
    view_.setPanelText(TestView::ScorePanel, QStringLiteral("Очки: ") + QString::number(score_));
    if (n != def_.questionCount()) {
        showQuestion(n + 1);
    } else {
        finish(score_);
    }
}

void TestFlow::finish(int score) {
    // Set before any setText() call, as TestWindow asks asking() to label the text as question or
    // result.
    finished_ = true;
    view_.setAnswersEnabled(false);
    view_.setTextColor(ResultColor);
    view_.setText(resultHeader(def_.title));
    // The loop does not stop at a match: every band holding the score appends its text to what the
    // view already shows.
    for (const ResultBand& band : def_.bands) {
        if (band.holds(score)) {
            if (band.scrollBar) {
                view_.setVerticalScrollBar(true);
            }
            view_.setText(view_.text() + band.text.toString());
        }
    }
    view_.setPanelText(TestView::CounterPanel, def_.doneText.toString());
}

QString TestFlow::resultHeader(QStringView title) {
    return QStringLiteral("Поздравляю, вы прошли тест \"") + title.toString() +
           QStringLiteral("\"\r\nВаш результат:\r\n\r\n");
}

void TestFlow::showCounter() {
    if (answerCounter_ <= def_.questionCount()) {
        view_.setPanelText(TestView::CounterPanel, QStringLiteral("Вы отвечаете на вопрос № ") +
                                                       QString::number(answerCounter_));
    }
}
