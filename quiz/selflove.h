#pragma once
// "Любите ли вы себя?": ten questions, five points for each self-accepting answer; its two long
// results need the text box's scroll bar.

#include "quizwindow.h"

extern const Questionnaire selfLove;

class TForm5 : public QuizWindow {
    Q_OBJECT
public:
    explicit TForm5(Help& help, QWidget* parent = nullptr) : QuizWindow(selfLove, help, parent) {}
};
