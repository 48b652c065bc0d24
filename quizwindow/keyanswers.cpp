/*
 * Reduces a Qt key event to a KeyPress for the overload that decides, with the platform's key
 * numbering looked up once.
 */
#include "keyanswers.h"

#include <QGuiApplication>
#include <QKeyEvent>

KeyNumbering platformKeyNumbering() {
    static const KeyNumbering numbering = keyNumberingOf(QGuiApplication::platformName());
    return numbering;
}

int answerForKey(const QKeyEvent& event, KeyNumbering numbering) {
    return answerForKey(KeyPress{event.modifiers(), event.nativeScanCode(), event.text()},
                        numbering);
}
