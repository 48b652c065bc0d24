// F1 in the main window, as the user presses it: the help viewer opens at the window's topic.

#include <QtTest>

#include "help.h"
#include "helpframe.h"

int main(int argc, char* argv[]) {
    return HelpFrame::count(argc, argv, [](QWidget* mainWindow) -> QWidget* {
        QTest::keyClick(mainWindow, Qt::Key_F1);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<HelpViewer*>(window) && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    });
}
