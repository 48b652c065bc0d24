#pragma once
// The run of one questionnaire, kept apart from widgets: TestFlow holds the run state and walks
// the reset / question / answer / score / result steps over a TestDefinition, telling a TestView
// what to show. TestWindow is the real view; the scoring tests use a recording one.

#include <QColor>
#include <QString>

#include "look.h"
#include "testdefinition.h"

class TestView {
public:
    enum Panel { TotalPanel = 0, CounterPanel = 1, ScorePanel = 2 };

    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    virtual void setTextColor(QColor color) = 0;
    virtual void setVerticalScrollBar(bool on) = 0;
    virtual void setAnswersEnabled(bool enabled) = 0;
    virtual void setPanelText(Panel panel, const QString& text) = 0;

protected:
    ~TestView() = default;
};

inline constexpr QColor QuestionColor = Look::Black;
inline constexpr QColor ResultColor = Look::Navy;

class TestFlow {
public:
    TestFlow(const TestDefinition& definition, TestView& view);

    void reset();
    void showQuestion(int n);
    void answer(Answer answer);
    void analyse(int n);
    void finish(int score);

    bool asking() const { return !finished_; }
    int currentQuestion() const { return currentQuestion_; }
    int lastAnswer() const { return lastAnswer_; }
    int score() const { return score_; }
    int answerCounter() const { return answerCounter_; }

    static QString resultHeader(QStringView title);

private:
    void showCounter();

    const TestDefinition& def_;
    TestView& view_;
    int currentQuestion_ = 0;
    int lastAnswer_ = 0;
    int score_ = 0;
    int answerCounter_ = 0;
    bool finished_ = false;
};
