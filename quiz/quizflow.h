#pragma once
// The run of one questionnaire as plain state, apart from any widget: reset, then one answer at
// a time until the last. QuizFlow answers every question a window needs to show the run (the
// question, the counter and points texts, the result and whether it needs a scroll bar); it
// never asks anything of its window.

#include <QList>
#include <QString>

#include "questionnaire.h"

class QuizFlow {
public:
    explicit QuizFlow(const Questionnaire& questionnaire);

    // Back to question 1 with no points.
    void reset();
    // Scores the answer to the current question and moves on to the next one or to the result.
    // Once the result stands, answers change nothing until the next reset.
    void answer(Answer answer);

    const Questionnaire& questionnaire() const { return q_; }
    bool finished() const { return finished_; }
    int currentQuestion() const { return currentQuestion_; }
    int lastAnswer() const { return lastAnswer_; }
    int score() const { return score_; }
    int answerCounter() const { return answerCounter_; }
    // The answers of this run, question by question; forgotten on a reset or by forgetAnswers.
    const QList<Answer>& answers() const { return answers_; }
    void forgetAnswers() { answers_.clear(); }

    // What the text box holds: the current question, or the result once finished.
    QString text() const;
    QString counterText() const;
    // Empty until the run's first answer, so a new run never shows the last one's total.
    QString scoreText() const;
    QString resultText() const;
    bool resultNeedsScrollBar() const;

    static QString resultHeader(QStringView title);

private:
    void analyse(int n);

    const Questionnaire& q_;
    int currentQuestion_ = 0;
    int lastAnswer_ = 0;
    int score_ = 0;
    int answerCounter_ = 0;
    bool finished_ = false;
    QList<Answer> answers_;
};
