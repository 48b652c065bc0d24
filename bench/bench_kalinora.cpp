// The program's own start-up, exactly as app/main.cpp runs it, with the first-frame exit added.

#include "firstframe.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    return runProgram(argc, argv, FirstFrame::exitAfter);
}
