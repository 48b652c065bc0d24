#pragma once
// "Довольны ли вы собой?": ten questions, each answer weighted by its question.

#include "quizwindow.h"

extern const Questionnaire selfSatisfaction;

class TForm4 : public QuizWindow {
    Q_OBJECT
public:
    explicit TForm4(Help& help, QWidget* parent = nullptr)
        : QuizWindow(selfSatisfaction, help, parent) {}
};
