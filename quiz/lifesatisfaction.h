#pragma once
// "Насколько вы довольны жизнью?": fifteen questions, one point for each contented answer.

#include "questionnaire.h"

extern const Questionnaire lifeSatisfaction;
