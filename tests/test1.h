#pragma once
// "Насколько вы довольны жизнью?": fifteen questions, one point for each contented answer.

#include "testwindow.h"

extern const TestDefinition test1;

class TForm3 : public TestWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* mainWindow = nullptr) : TestWindow(test1, mainWindow) {}
};
