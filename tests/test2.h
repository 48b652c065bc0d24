#pragma once
// "Довольны ли вы собой?": ten questions, each answer weighted by its question.

#include "testwindow.h"

extern const TestDefinition test2;

class TForm4 : public TestWindow {
    Q_OBJECT
public:
    explicit TForm4(QWidget* mainWindow = nullptr) : TestWindow(test2, mainWindow) {}
};
