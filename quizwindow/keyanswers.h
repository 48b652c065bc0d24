#pragma once
// The answer keys as the windows receive them: a key event, on the platform running.

#include "answerkeys.h"

class QKeyEvent;

// How the running platform numbers its keys.
KeyNumbering platformKeyNumbering();

// The answer the key event gives, or 0 when it gives none.
int answerForKey(const QKeyEvent& event, KeyNumbering numbering = platformKeyNumbering());
