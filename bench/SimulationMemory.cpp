// Figures for the course simulator's memory: the peak resident memory of the real tool
// simulating 10,000 and 1,000,000 games on the shipped course, each run as a child process and
// measured by the kernel. The two should be within a few megabytes of each other, since the tool
// keeps histograms, not the games. Printed, never asserted.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Measured {
    bool ok = false;
    long peakKilobytes = 0;
    double seconds = 0;
};

Measured RunSimulation(const std::string& games) {
    std::vector<std::string> words = {
        ZENTORRA_COURSE_TOOL, "simulate", ZENTORRA_DATA_DIR, "--games", games, "--csv",
        "/dev/null"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    Measured measured;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        measured.ok = wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                      WEXITSTATUS(status) == 0;
        measured.peakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    measured.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return measured;
}

}  // namespace

int main() {
    std::printf("%-34s %12s %10s\n", "zentorra-course simulate", "peak memory", "time");
    long smallest = 0;
    long largest = 0;
    for (const char* games : {"10000", "1000000"}) {
        const Measured run = RunSimulation(games);
        if (!run.ok) {
            std::printf("--games %-26s failed\n", games);
            return 1;
        }
        std::printf("--games %-26s %9.1f MB %8.1f s\n", games, run.peakKilobytes / 1024.0,
                    run.seconds);
        smallest = smallest == 0 ? run.peakKilobytes : std::min(smallest, run.peakKilobytes);
        largest = std::max(largest, run.peakKilobytes);
    }
    std::printf("difference: %.1f MB\n", (largest - smallest) / 1024.0);
    return 0;
}
