#pragma once
// While the program runs it holds a named mark, which its Windows installer and uninstaller look
// for: they never replace or remove the files of a running copy. Elsewhere the mark is nothing,
// as package managers there replace files in use safely.

class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    void* handle_ = nullptr;
};
