#pragma once

#include <optional>

namespace zentorra::testing {

// When this test program was started again as a game to be killed (by the crash tests), plays
// that game and never returns normally; otherwise gives nothing and the tests run.
std::optional<int> RunCrashChildIfAsked();

}  // namespace zentorra::testing
