#include "keyboardmenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// A menu closed this soon after it opened, with nothing done in it, was taken away by the
// compositor, not closed by the user.
constexpr int TakenAwayWithin = 500;
// Keys typed this soon after are the user's answer to the menu they saw.
constexpr int TypedOnWithin = 2000;

}  // namespace

KeyboardMenu::KeyboardMenu(QMenuBar* bar, QMenu* menu) : QObject(bar), bar_(bar), menu_(menu) {
    menu_->installEventFilter(this);
}

void KeyboardMenu::open() {
    forget();
    bar_->setActiveAction(menu_->menuAction());
    for (QAction* item : menu_->actions()) {
        if (!item->isSeparator() && item->isEnabled()) {
            menu_->setActiveAction(item);
            break;
        }
    }
    opened_.start();
}

void KeyboardMenu::forget() {
    if (shown_ || takenAway_.isValid()) {
        qApp->removeEventFilter(this);
    }
    shown_ = nullptr;
    takenAway_.invalidate();
}

bool KeyboardMenu::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == menu_ && opened_.isValid()) {
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
            opened_.invalidate();  // the user's now
        } else if (type == QEvent::Close) {
            if (opened_.elapsed() < TakenAwayWithin && menu_->activeAction()) {
                shown_ = menu_->activeAction();
                takenAway_.start();
                qApp->installEventFilter(this);
            }
            opened_.invalidate();
        }
        return false;
    }
    if (!takenAway_.isValid() || (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)) {
        return false;
    }
    const QPointer<QAction> shown = shown_;
    const bool typedOn = takenAway_.elapsed() < TypedOnWithin && type == QEvent::KeyPress;
    forget();
    if (!typedOn || !shown) {
        return false;
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // After the key, as the menu would have: the item may open a window of its own.
            QTimer::singleShot(0, shown, [shown] {
                if (shown && shown->isEnabled()) {
                    shown->trigger();
                }
            });
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_F10:
            QTimer::singleShot(0, this, &KeyboardMenu::open);
            return true;
        case Qt::Key_Escape:
            return true;  // it is closed already
        default:
            return false;
    }
}
