#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace zentorra::testing {

// A screen of the offscreen platform: its name, where it lies on the desktop in device pixels,
// and its device pixel ratio (2 for a HiDPI screen).
struct FakeScreen {
    QString name;
    QRect geometry;
    double dpr = 1;
};

// Replaces the offscreen platform's screens, as plugging projectors in and out does: screens
// of the same name stay, new ones are added (QGuiApplication::screenAdded), missing ones removed
// (screenRemoved). The first one listed is kept first, so that it stays the primary screen.
void PlugScreens(const std::vector<FakeScreen>& screens);

}  // namespace zentorra::testing
