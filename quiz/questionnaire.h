#pragma once
// What makes one questionnaire: its texts, the points each answer earns, the result bands and
// the few places where its window differs from the others. The three questionnaires are
// constant instances (lifesatisfaction.cpp, selfsatisfaction.cpp, selflove.cpp); QuizFlow runs
// any of them.

#include <QStringView>
#include <climits>
#include <span>

enum Answer : int { AnswerYes = 1, AnswerNo = 2 };

struct Question {
    QStringView text;
    int yesPoints;
    int noPoints;
};

struct ResultBand {
    int low;  // inclusive bounds on the final score
    int high;
    bool scrollBar;
    QStringView text;

    constexpr bool holds(int score) const { return score >= low && score <= high; }
};

// How a questionnaire's window differs from the common one.
struct WindowShape {
    int buttonRowTop;
    const char* helpButtonName;
    int helpButtonWidth;
    bool resizable;
};

struct Questionnaire {
    QStringView title;
    QStringView caption;
    std::span<const Question> questions;
    std::span<const ResultBand> bands;
    QStringView totalText;
    QStringView doneText;
    int helpTopic;
    WindowShape window;

    constexpr int questionCount() const { return int(questions.size()); }
    // The least and the most a run can score, by the scoring rule.
    constexpr int lowestScore() const {
        int sum = 0;
        for (const Question& q : questions) {
            sum += q.yesPoints < q.noPoints ? q.yesPoints : q.noPoints;
        }
        return sum;
    }
    constexpr int highestScore() const {
        int sum = 0;
        for (const Question& q : questions) {
            sum += q.yesPoints > q.noPoints ? q.yesPoints : q.noPoints;
        }
        return sum;
    }
    // The points an answer to question n (numbered from 1) earns.
    constexpr int points(int n, int answer) const {
        const Question& q = questions[std::size_t(n - 1)];
        return answer == AnswerYes ? q.yesPoints : answer == AnswerNo ? q.noPoints : 0;
    }
};

inline constexpr int ScoreMin = INT_MIN;
inline constexpr int ScoreMax = INT_MAX;
