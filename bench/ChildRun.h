#pragma once

#include <string>
#include <vector>

// One run of a program as a child process, measured by the kernel: for the figures of the course
// tool's memory, which must count the whole process and nothing of the benchmark's own.
struct Measured {
    bool ok = false;  // started, and ended with status 0
    long peakKilobytes = 0;
    double seconds = 0;
};

// Runs words[0] with the rest as its arguments, its standard output thrown away, and waits for
// it.
Measured RunMeasured(std::vector<std::string> words);
