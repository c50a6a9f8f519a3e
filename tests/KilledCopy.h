#pragma once

namespace zentorra::testing {

// The exit code of the killed copy when it took the folder and was ended holding it.
inline constexpr int KilledCopyExitCode = 137;

}  // namespace zentorra::testing
