#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace zentorra::testing {

// A monitor of the offscreen platform: its name, where it lies on the desktop in device pixels,
// and its device pixel ratio (2 for a HiDPI monitor).
struct FakeMonitor {
    QString name;
    QRect geometry;
    double dpr = 1;
};

// Replaces the offscreen platform's screens, as plugging projectors in and out does: screens
// of the same name stay, new ones are added (QGuiApplication::screenAdded), missing ones removed
// (screenRemoved). The first one listed is kept first, so that it stays the primary screen.
void PlugMonitors(const std::vector<FakeMonitor>& screens);

}  // namespace zentorra::testing
