#pragma once
// The program's five windows, created in this order at start-up and kept until it ends: the
// main window, the about box and the three test windows, with the help service they share.
// Only the main window is shown. A key held down acts once in any of them (HeldKeys).

#include "about.h"
#include "heldkeys.h"
#include "help.h"
#include "mainwindow.h"
#include "testforms.h"

struct WindowSet {
    HeldKeys heldKeys;
    Help help;
    TForm1 form1{help};
    TForm2 form2{&form1};
    TForm3 form3{help};
    TForm4 form4{help};
    TForm5 form5{help};

    WindowSet() { form1.setWindows(&form2, &form3, &form4, &form5); }
};
