/*
 * Settles the main window first, then counts the callback together with the settling of the window
 * it returns, so both windows are held to the same test of being ready. Without valgrind's header
 * the macros are empty and the same steps run uncounted.
 */
#include "helpframe.h"

#include <QApplication>
#include <QMovie>
#include <QtTest>

#include "startup.h"
#include "windowset.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#endif

namespace {

// Shown, active and focused, with whatever that queued delivered and painted.
bool settle(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window) || !QTest::qWaitForWindowActive(window) ||
        !QTest::qWaitFor([window] { return window->focusWidget() != nullptr; })) {
        return false;
    }
    // Work in the first round can post more, which the second delivers; a fixed number ends even
    // while the animation keeps asking for frames.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    return true;
}

}  // namespace

namespace HelpFrame {

int count(int& argc, char* argv[], const std::function<QWidget*(QWidget* mainWindow)>& open) {
    QApplication app(argc, argv);
    setUpApplication();
    WindowSet windows;
    windows.form1.show();
    if (!settle(&windows.form1)) {
        return 1;
    }
    // Its frames would be counted along with the help.
    windows.form1.animation()->setPaused(true);

    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    QWidget* window = open(&windows.form1);
    // Null from open() skips the wait and gives exit status 1.
    const bool settled = window && settle(window);
    CALLGRIND_STOP_INSTRUMENTATION;
    return settled ? 0 : 1;
}

}  // namespace HelpFrame
