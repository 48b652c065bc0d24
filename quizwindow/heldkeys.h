#pragma once
// A key that acts acts once per press. A key held down is repeated by the platform, in more
// than one way: X servers send further presses, or release-and-press pairs stamped with one
// time, which Qt cannot always tell from a new press; Wayland and Windows flag their repeats.
// KeyHold tells a new press from a repeat, whatever the shape; HeldKeys applies it to every key
// event the windows receive, before any widget sees it, for the keys that act: Return, Enter,
// Space, Select and the answer keys. Held on a button that closes a test, Return would
// otherwise go on to the window behind and open the test again, and answer it.

#include <QObject>

class KeyHold {
public:
    // Which key: the platform's number for it where it gives one, else Qt's.
    struct Key {
        quint32 scanCode;
        int qtKey;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // True when the press is a new one, false when it repeats the key still held. Only the key
    // pressed last repeats; another key's press ends its repeating.
    bool press(Key key, quint64 timestamp, bool flaggedRepeat);
    void release(Key key, quint64 timestamp, bool flaggedRepeat);
    // The key held may have gone up unseen: while the program had no focus, or while the
    // keyboard went from one window to another (its release can go to a window already gone).
    // A repeat still tells itself by its flag or by the release paired with it.
    void forget();

private:
    quint64 heldKey_ = 0;  // none
    quint64 releasedKey_ = 0;
    quint64 releasedAt_ = 0;
    bool released_ = false;
};

class HeldKeys : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application for as long as it lives.
    explicit HeldKeys(QObject* parent = nullptr);
    ~HeldKeys() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyHold hold_;
};
