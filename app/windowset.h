#pragma once
// The program's five windows, created in this order at start-up and kept until it ends: the
// main window, the about box and the three test windows. Only the main window is shown.

#include <QApplication>

#include "about.h"
#include "mainwindow.h"
#include "test1.h"
#include "test2.h"
#include "test3.h"

struct WindowSet {
    TForm1 form1;
    TForm2 form2{&form1};
    TForm3 form3{&form1};
    TForm4 form4{&form1};
    TForm5 form5{&form1};

    WindowSet() {
        // The main window ends the program itself, whatever else is still open.
        QApplication::setQuitOnLastWindowClosed(false);
        form1.setWindows(&form2, &form3, &form4, &form5);
    }
};
