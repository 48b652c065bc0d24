#pragma once
// Which answer a key press gives. Russian keyboards carry a Latin and a Cyrillic letter on each
// key: «Д» shares its key with L, «Н» with Y, so a Latin y typed on the key marked «Н» must not
// answer «Да». A Cyrillic layout answers by the letters «д» and «н» wherever it puts them; any
// other, where the platform says which physical key was pressed, by the keys marked «Д» and «Н».

#include <QString>
#include <QtGlobal>

#include "questionnaire.h"

// How a platform numbers the physical keys in QKeyEvent::nativeScanCode().
enum class KeyNumbering {
    Unknown,
    XkbKeycodes,  // X11 and Wayland: the kernel's key codes plus 8
    PcScanCodes,  // Windows: the keyboard's set 1 scan codes
};

KeyNumbering keyNumberingOf(QStringView platformName);

// What a key press carries, as the platform reports it.
struct KeyPress {
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode;
    QString text;
};

// The answer the key press gives, or 0 when it gives none.
int answerForKey(const KeyPress& press, KeyNumbering numbering);
