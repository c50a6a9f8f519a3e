#include "Settings.h"

#include <QSettings>

#include <cmath>

namespace zentorra::screens {

namespace {

const QString Organisation = QStringLiteral("Zentorra");
const QString Application = QStringLiteral("Zentorra");
const QString ScaleKey = QStringLiteral("display/scale");
const QString FullScreenKey = QStringLiteral("display/fullScreen");

// The settings file may have been edited by hand: what is not a number gives the default.
double ScaleValue(const QVariant& value) {
    bool ok = false;
    const double scale = value.toDouble(&ok);
    return ok && std::isfinite(scale) ? scale : DisplaySettings().scale;
}

}  // namespace

DisplaySettings LoadDisplaySettings() {
    const QSettings settings(Organisation, Application);
    DisplaySettings display;
    display.scale = ScaleValue(settings.value(ScaleKey, display.scale));
    display.fullScreen = settings.value(FullScreenKey, display.fullScreen).toBool();
    return display;
}

void SaveDisplaySettings(const DisplaySettings& display) {
    QSettings settings(Organisation, Application);
    settings.setValue(ScaleKey, display.scale);
    settings.setValue(FullScreenKey, display.fullScreen);
}

}  // namespace zentorra::screens
