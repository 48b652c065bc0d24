#pragma once
// "Довольны ли вы собой?": ten questions, each answer weighted by its question.

#include "questionnaire.h"

extern const Questionnaire selfSatisfaction;
