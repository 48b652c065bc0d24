#pragma once
// "Любите ли вы себя?": ten questions, five points for each self-accepting answer; its two long
// results need the text box's scroll bar.

#include "testwindow.h"

extern const TestDefinition test3;

class TForm5 : public TestWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget* mainWindow = nullptr) : TestWindow(test3, mainWindow) {}
};
