#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace zentorra::testing {

// A screen of the offscreen platform: its name and where it lies on the desktop.
struct FakeScreen {
    QString name;
    QRect geometry;
};

// Replaces the offscreen platform's screens, as plugging projectors in and out does: screens
// of the same name stay, new ones are added (QGuiApplication::screenAdded), missing ones removed
// (screenRemoved). The first one listed is kept first, so that it stays the primary screen.
void PlugScreens(const std::vector<FakeScreen>& screens);

}  // namespace zentorra::testing
