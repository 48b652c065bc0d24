// Runs programs in turn, round after round, timing each whole process (fork to exit) and
// reading its peak RSS from the kernel, then prints one line per program:
//     name  median-ms  min-ms  max-ms  median-peak-RSS-KiB
// Usage: bench_runner ROUNDS name=program [name=program...]
// Alternating spreads any drift of the machine (other load, clock, caches) over all of them.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name;
    std::string path;
    std::vector<double> millis;
    std::vector<long> rssKiB;
};

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One run; false when the program did not end cleanly.
bool runOnce(Program& program, bool record) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet: the offscreen platform's warnings are not what is measured.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        return false;
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: ended with status %d\n", program.path.c_str(), status);
        return false;
    }
    if (record) {
        program.millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        program.rssKiB.push_back(usage.ru_maxrss);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 2 ? std::atoi(argv[1]) : 0;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s ROUNDS name=program...\n", argv[0]);
        return 2;
    }
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        programs.push_back({arg.substr(0, eq), arg.substr(eq + 1), {}, {}});
    }
    // Round 0 warms the file cache and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        for (Program& program : programs) {
            if (!runOnce(program, round > 0)) {
                return 1;
            }
        }
    }
    for (const Program& p : programs) {
        std::printf("%s %.1f %.1f %.1f %ld\n", p.name.c_str(), median(p.millis),
                    *std::min_element(p.millis.begin(), p.millis.end()),
                    *std::max_element(p.millis.begin(), p.millis.end()), median(p.rssKiB));
    }
    return 0;
}
