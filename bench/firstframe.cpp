#include "firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            // The window's own paint event comes first in the frame; the children and the flush
            // to the backing store follow in the same call, so the queued exit runs after them.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fflush(nullptr);
                    // No teardown: the process ends at its first frame, all three alike.
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool queued_ = false;
};

}  // namespace

namespace FirstFrame {

void exitAfter(QWidget* window) {
    if (qEnvironmentVariableIntValue("KALINORA_EXIT_AFTER_FIRST_FRAME") != 1) {
        return;
    }
    window->installEventFilter(new Watcher(window));
}

}  // namespace FirstFrame
