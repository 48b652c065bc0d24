#pragma once
// "Насколько вы довольны жизнью?": fifteen questions, one point for each contented answer.

#include "quizwindow.h"

extern const Questionnaire lifeSatisfaction;

class TForm3 : public QuizWindow {
    Q_OBJECT
public:
    explicit TForm3(Help& help, QWidget* parent = nullptr)
        : QuizWindow(lifeSatisfaction, help, parent) {}
};
