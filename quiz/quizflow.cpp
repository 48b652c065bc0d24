/*
 * Runs a questionnaire as a small state machine: each answer adds its question's points, then
 * moves to the next question or finishes the run. The text methods work out their strings from
 * that state on each call. reset() must come before the first answer, since a new object stands at
 * question 0, which has no points to look up.
 */
#include "quizflow.h"

namespace {

// Texts are shown in Qt's text boxes, whose plain text breaks lines with a lone line feed.
constexpr QChar LineBreak = u'\n';

}  // namespace

QuizFlow::QuizFlow(const Questionnaire& questionnaire) : q_(questionnaire) {}

void QuizFlow::reset() {
    answerCounter_ = 1;
    score_ = 0;
    finished_ = false;
    currentQuestion_ = 1;
    answers_.clear();
}

void QuizFlow::answer(Answer answer) {
    if (finished_) {
        return;
    }
    lastAnswer_ = answer;
    answers_.append(answer);
    ++answerCounter_;
    analyse(currentQuestion_);
}

void QuizFlow::analyse(int n) {
    score_ += q_.points(n, lastAnswer_);
    // With ten questions, the tenth answer leaves currentQuestion_ at 10, still a valid question
    // number, while answerCounter_ goes on to 11.
    if (n != q_.questionCount()) {
        currentQuestion_ = n + 1;
    } else {
        finished_ = true;
    }
}

QString QuizFlow::text() const {
    if (finished_) {
        return resultText();
    }
    return currentQuestion_ > 0 ? q_.questions[std::size_t(currentQuestion_ - 1)].text.toString()
                                : QString();
}

QString QuizFlow::counterText() const {
    if (finished_) {
        return q_.doneText.toString();
    }
    return QStringLiteral("Вы отвечаете на вопрос № ") + QString::number(answerCounter_);
}

QString QuizFlow::scoreText() const {
    return answerCounter_ > 1 ? QStringLiteral("Очки: ") + QString::number(score_) : QString();
}

QString QuizFlow::resultText() const {
    QString text = resultHeader(q_.title);
    for (const ResultBand& band : q_.bands) {
        // The loop goes on after a match: overlapping bands would each add their text, and a score
        // in no band leaves the header alone.
        if (band.holds(score_)) {
            text += band.text.toString();
        }
    }
    return text;
}

bool QuizFlow::resultNeedsScrollBar() const {
    for (const ResultBand& band : q_.bands) {
        if (band.holds(score_) && band.scrollBar) {
            return true;
        }
    }
    return false;
}

QString QuizFlow::resultHeader(QStringView title) {
    return QStringLiteral("Поздравляю, вы прошли тест \"") + title.toString() + QLatin1Char('"') +
           LineBreak + QStringLiteral("Ваш результат:") + LineBreak + LineBreak;
}
