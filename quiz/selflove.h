#pragma once
// "Любите ли вы себя?": ten questions, five points for each self-accepting answer; its two long
// results need the text box's scroll bar.

#include "questionnaire.h"

extern const Questionnaire selfLove;
