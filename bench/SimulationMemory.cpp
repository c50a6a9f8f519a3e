// Figures for the course simulator's memory: the peak resident memory of the real tool
// simulating 10,000 and 1,000,000 games on the shipped course, each run as a child process and
// measured by the kernel. The two should be within a few megabytes of each other, since the tool
// keeps histograms, not the games. Printed, never asserted.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ChildRun.h"

namespace {

Measured RunSimulation(const std::string& games) {
    std::vector<std::string> words = {
        ZENTORRA_COURSE_TOOL, "simulate", ZENTORRA_DATA_DIR, "--games", games, "--csv",
        "/dev/null"};
    return RunMeasured(std::move(words));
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
