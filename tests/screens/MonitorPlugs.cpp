/*
 * Hands the offscreen platform plugin a new list of screens as JSON through its native interface.
 * The setter is looked up by name at run time, each FakeMonitor becomes one entry in the order
 * given, and pending events are then run. Logical and base DPI are both 96, so dpr alone sets an
 * entry's scaling.
 */
#include "MonitorPlugs.h"

#include <qpa/qplatformnativeinterface.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zentorra::testing {

void PlugMonitors(const std::vector<FakeMonitor>& screens) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // The offscreen platform takes a new layout of screens through its native interface.
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto* set = reinterpret_cast<SetConfiguration>(
        native->nativeResourceForIntegration(QByteArrayLiteral("setConfiguration")));
    // A failed ASSERT returns from this function before the null setter can be called.
    ASSERT_NE(set, nullptr) << "the tests need Qt's offscreen platform";
    QJsonArray list;
    for (const FakeMonitor& screen : screens) {
        list.append(QJsonObject{{QStringLiteral("name"), screen.name},
                                {QStringLiteral("x"), screen.geometry.x()},
                                {QStringLiteral("y"), screen.geometry.y()},
                                {QStringLiteral("width"), screen.geometry.width()},
                                {QStringLiteral("height"), screen.geometry.height()},
                                {QStringLiteral("logicalDpi"), 96},
                                {QStringLiteral("logicalBaseDpi"), 96},
                                {QStringLiteral("dpr"), screen.dpr}});
    }
    set(QJsonObject{{QStringLiteral("screens"), list}}, native);
    // Handles events still queued by the change before the caller looks at its windows.
    QCoreApplication::processEvents();
}

}  // namespace zentorra::testing
