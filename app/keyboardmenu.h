#pragma once
// F10 opens a window's first menu at its first item, as on other desktops. A compositor may take
// the menu away as soon as it shows: weston does when the key was let go before the menu asked
// for the keyboard, which a busy program or a quick typist brings about. The key typed next then
// acts on the menu as the user saw it, not on the control that had the focus.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

class KeyboardMenu : public QObject {
public:
    KeyboardMenu(QMenuBar* bar, QMenu* menu);

    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forget();

    QMenuBar* bar_;
    QMenu* menu_;
    QElapsedTimer opened_;     // since F10 opened the menu, until the user acts on it
    QPointer<QAction> shown_;  // the item it showed when it was taken away
    QElapsedTimer takenAway_;
};
