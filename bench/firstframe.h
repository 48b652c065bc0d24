#pragma once
// Ends the process right after a window's first painted frame when the environment asks for it
// (KALINORA_EXIT_AFTER_FIRST_FRAME=1), so that timing, counting or sizing the whole process
// covers start-up and nothing else. Without the variable the window stays open as usual.

class QWidget;

namespace FirstFrame {

void exitAfter(QWidget* window);

}  // namespace FirstFrame
