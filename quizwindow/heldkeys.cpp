#include "heldkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "keyanswers.h"

namespace {

quint64 idOf(KeyHold::Key key) {
    return key.scanCode != 0 ? key.scanCode : (quint64{1} << 32) | quint32(key.qtKey);
}

}  // namespace

bool KeyHold::press(Key key, quint64 timestamp, bool flaggedRepeat) {
    const quint64 id = idOf(key);
    // A release and a press of one key at one instant are the server's repeat, not the user's.
    const bool pairedWithRelease =
        released_ && releasedKey_ == id && releasedAt_ == timestamp && timestamp != 0;
    released_ = false;
    const bool held = heldKey_ == id;
    heldKey_ = id;
    return !flaggedRepeat && !held && !pairedWithRelease;
}

void KeyHold::release(Key key, quint64 timestamp, bool flaggedRepeat) {
    if (flaggedRepeat) {
        return;
    }
    const quint64 id = idOf(key);
    if (heldKey_ == id) {
        heldKey_ = 0;
    }
    released_ = true;
    releasedKey_ = id;
    releasedAt_ = timestamp;
}

void KeyHold::forget() {
    heldKey_ = 0;
}

HeldKeys::HeldKeys(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { hold_.forget(); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { hold_.forget(); });
}

HeldKeys::~HeldKeys() {
    qApp->removeEventFilter(this);
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    // Seen once as the platform delivers it, at the window, before it goes to a widget.
    if (!watched->isWindowType() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const KeyHold::Key which{key->nativeScanCode(), key->key()};
    // Every release counts: a key is up again whatever it would have done.
    if (event->type() == QEvent::KeyRelease) {
        hold_.release(which, key->timestamp(), key->isAutoRepeat());
        return false;
    }
    // Every press counts too: a key pressed after another ends the other's repeating.
    const bool isNew = hold_.press(which, key->timestamp(), key->isAutoRepeat());
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            return !isNew;
        default:
            return !isNew && answerForKey(*key, platformKeyNumbering()) != 0;
    }
}
