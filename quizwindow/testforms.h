#pragma once
// The three test windows: the one window every questionnaire runs in, each given its own.

#include "lifesatisfaction.h"
#include "quizwindow.h"
#include "selflove.h"
#include "selfsatisfaction.h"

class TForm3 : public QuizWindow {
    Q_OBJECT
public:
    explicit TForm3(Help& help, QWidget* parent = nullptr)
        : QuizWindow(lifeSatisfaction, help, parent) {}
};

class TForm4 : public QuizWindow {
    Q_OBJECT
public:
    explicit TForm4(Help& help, QWidget* parent = nullptr)
        : QuizWindow(selfSatisfaction, help, parent) {}
};

class TForm5 : public QuizWindow {
    Q_OBJECT
public:
    explicit TForm5(Help& help, QWidget* parent = nullptr) : QuizWindow(selfLove, help, parent) {}
};
