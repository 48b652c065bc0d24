#pragma once
// The program's look, one job to a header: fonts and glyphs, colours and contrast, focus frames,
// window placement and fitting, status bar panels. Code that needs one of them includes its own
// header; this one brings in all of them.

#include "lookcolours.h"
#include "lookfocus.h"
#include "lookfonts.h"
#include "lookplacement.h"
#include "lookstatusbar.h"
