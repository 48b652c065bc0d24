#include "runningmark.h"

#ifdef _WIN32

#include <windows.h>

// A second copy opens the first one's mutex and holds it too, so the mark stays while any runs.
// Where it cannot (another user's copy made it, and it is not ours to open), that copy holds it.
RunningMark::RunningMark() : handle_(CreateMutexW(nullptr, FALSE, L"" KALINORA_RUNNING_MUTEX)) {}

RunningMark::~RunningMark() {
    if (handle_) {
        CloseHandle(handle_);
    }
}

#else

RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;

#endif
