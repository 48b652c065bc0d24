// Where windows stand and how large they are: on their screen whole, and each text whole.

#include "lookplacement.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace Look {

QSize frameAllowance(const QWidget* window) {
    const QSize frame = window->frameGeometry().size() - window->size();
    return frame.isNull() ? QSize(8, 40) : frame;
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) {
        return;
    }
    const QRect room = screen->availableGeometry();
    QRect frame(window->frameGeometry().topLeft(), window->size() + frameAllowance(window));
    if (frame.width() <= room.width() && frame.height() <= room.height()) {
        frame.moveCenter(room.center());
    } else {
        // Its title bar on the screen, to be moved by, and the controls that come first with
        // the keyboard.
        frame.moveTopLeft(room.topLeft());
    }
    // By its frame's corner. A window is made before it is first shown but framed only once it
    // is on the screen: a widget moved in between would have its client area put there, and
    // the title bar the window manager adds above it would stand off the screen.
    window->move(frame.topLeft());
    if (QWindow* handle = window->windowHandle()) {
        handle->setFramePosition(frame.topLeft());
    }
}

void fitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) {
        return;
    }
    const QSize room = screen->availableGeometry().size() - frameAllowance(window);
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
}

void fixFrame(QWidget* window) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void growToText(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->wordWrap() || !label->pixmap().isNull() || label->movie()) {
            continue;
        }
        const QSize need = label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height()) {
            label->resize(label->size().expandedTo(need));
        }
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) {
            continue;
        }
        // Room for the bevel and a little air on each side of the caption.
        const int need = button->fontMetrics().horizontalAdvance(button->text()) + 10;
        if (need > button->width()) {
            button->resize(need, button->height());
        }
    }
}

}  // namespace Look
