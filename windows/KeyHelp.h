#pragma once

#include <QString>

namespace zentorra::screens {

// A key of the board or of its windows, as the help and the console panel list it.
struct KeyHelp {
    QString keys;
    QString action;
};

}  // namespace zentorra::screens
