#pragma once
// What the program sets up once, before its windows exist: its names for the desktop, its
// icon, Qt's own texts in Russian, and that the main window alone ends it. DisplayGuard stands
// around the creation of the application object: when no window can be opened (no display, no
// platform plugin), Qt explains at length and aborts; the user gets one clear line saying why
// and exit status 1 instead.

class QWidget;

void setUpApplication();

// The whole program, from the application object to the end of its event loop. beforeShow, if
// given, sees the main window just before it is first shown (the benchmarks hook in there).
int runProgram(int& argc, char* argv[], void (*beforeShow)(QWidget* mainWindow) = nullptr);

class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard() { release(); }
    // The application object exists: what Qt said meanwhile is passed on as usual.
    void release();

    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};
