#pragma once

#include <string>
#include <vector>

namespace zentorra::course {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs zentorra-course with the given arguments under the given locale variables; every other
// locale variable is removed, so the developer's own locale never leaks in.
// Arguments and locale settings are written as plain strings; "DATA" stands for the shipped
// course's folder. The standard output goes to output when one is named.
using Strings = std::vector<const char*>;

ToolRun RunTool(const Strings& words, const Strings& locale = {"LANG=C"},
                const char* output = nullptr);

// The same for another program, such as the game.
ToolRun RunProgram(const char* program, const Strings& words, const Strings& locale,
                   const char* output = nullptr);

}  // namespace zentorra::course
