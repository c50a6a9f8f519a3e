/*
 * Judges screen grabs by their colours: what share of an area matches a colour or differs between
 * two grabs, and how far a colour extends. BoardFillingScreen and DieAtCentre set these measures
 * against thresholds and return an empty text when the grab passes, or else a message with the
 * measured values for a failing test to print. Pixels are compared through Near, so small shifts
 * of colour count as equal. No state is kept between calls.
 */
#include "ScreenInk.h"

#include <cstdlib>

namespace zentorra::xvfb {

namespace {

// A scaled picture may round a colour by a few steps at the edges of its areas.
constexpr int Tolerance = 12;

// Each channel is judged on its own and alpha is ignored: against pure red, (243, 12, 12) still
// matches, while (242, 0, 0) does not.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= Tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

// The team colours of the buses, and the yellow of the road strips.
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb White = qRgb(255, 255, 255);

// A bus at the designed size shows well over a thousand pixels of its colour.
constexpr int LeastBusPixels = 200;

// Both ends stay -1 when no pixel matches, which makes right - left 0.
struct Spread {
    int count = 0;
    int left = -1;
    int right = -1;
};

// Reads the scan lines as QRgb without converting them, so the image must already hold 32-bit
// pixels; BoardFillingScreen passes one that went through Rgb.
Spread SpreadOf(const QImage& image, QRgb colour) {
    Spread spread;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (Near(line[x], colour)) {
                ++spread.count;
                // The -1 for "none yet" must not reach std::min, which would keep it for good;
                // std::max below needs no such case, as any column is greater than -1.
                spread.left = spread.left < 0 ? x : std::min(spread.left, x);
                spread.right = std::max(spread.right, x);
            }
        }
    }
    return spread;
}

// Gives every pixel four bytes, which the casts of scan lines to QRgb rely on.
QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

double ShareDiffering(const QImage& a, const QImage& b, const QRect& area) {
    const QImage first = Rgb(a);
    const QImage second = Rgb(b);
    // Clipping to both images keeps pixel() in bounds, and the share is then taken of the clipped
    // area, not of the area asked for.
    const QRect inside = area & first.rect() & second.rect();
    // With nothing to compare the result is 0, the same as for equal pictures; this also keeps the
    // division below from dividing by zero.
    if (inside.isEmpty()) {
        return 0;
    }
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            differing += Near(first.pixel(x, y), second.pixel(x, y)) ? 0 : 1;
        }
    }
    return static_cast<double>(differing) / (inside.width() * inside.height());
}

QRect BoundsOfColour(const QImage& image, QRgb colour) {
    const QImage rgb = Rgb(image);
    int top = -1;
    int bottom = -1;
    // Starts one past the last column, so the first match always lowers it. Rows are visited
    // downwards, so the first match fixes top and the latest one sets bottom.
    int left = rgb.width();
    int right = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (Near(line[x], colour)) {
                top = top < 0 ? y : top;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // A QRect built from two points includes both corners: a single match at (5, 7) gives a
    // rectangle of 1 by 1.
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

double ShareOfColour(const QImage& image, const QRect& area, QRgb colour) {
    const QImage rgb = Rgb(image);
    const QRect inside = area & rgb.rect();
    if (inside.isEmpty()) {
        return 0;
    }
    int matching = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            matching += Near(rgb.pixel(x, y), colour) ? 1 : 0;
        }
    }
    return static_cast<double>(matching) / (inside.width() * inside.height());
}

QString BoardFillingScreen(const QImage& grab, const QImage& bare) {
    if (grab.isNull() || grab.size() != bare.size()) {
        return QStringLiteral("no grab of the screen");
    }
    const QImage image = Rgb(grab);
    const int width = image.width();
    const int height = image.height();
    constexpr int Band = 3;
    const struct {
        const char* name;
        QRect area;
    } edges[] = {
        {"top", {0, 0, width, Band}},
        {"bottom", {0, height - Band, width, Band}},
        {"left", {0, 0, Band, height}},
        {"right", {width - Band, 0, Band, height}},
    };
    for (const auto& edge : edges) {
        // On a screen 1920 pixels wide the top band holds 5760 pixels, of which at least 4608 must
        // differ from the bare screen.
        const double covered = ShareDiffering(image, bare, edge.area);
        if (covered < 0.8) {
            return QStringLiteral("the %1 edge of the screen is bare (%2 % covered)")
                .arg(QLatin1String(edge.name))
                .arg(covered * 100, 0, 'f', 1);
        }
    }
    const Spread road = SpreadOf(image, Yellow);
    // At 1920 by 1080 this asks for at least 10368 yellow pixels and 1344 columns between the
    // outermost ones; gaps between them do not matter.
    if (road.count < width * height / 200 || road.right - road.left < width * 7 / 10) {
        return QStringLiteral("no road strip across the screen (yellow: %1 px from x %2 to %3)")
            .arg(road.count)
            .arg(road.left)
            .arg(road.right);
    }
    const struct {
        const char* team;
        QRgb colour;
    } buses[] = {{"A", BusA}, {"C", Green}, {"D", Blue}};
    for (const auto& bus : buses) {
        const int count = SpreadOf(image, bus.colour).count;
        if (count < LeastBusPixels) {
            return QStringLiteral("no bus of team %1 (%2 px of its colour)")
                .arg(QLatin1String(bus.team))
                .arg(count);
        }
    }
    return {};
}

QRect DieFaceArea(const QImage& grab) {
    // The face is the upper two thirds of the dice window; at the designed size its white square
    // spans 137 pixels, about 30 pixels above the window's centre.
    const QPoint centre = grab.rect().center();
    // For a grab of 1920 by 1080 the centre is (959, 539), so the area covers columns 909 to 1008
    // and rows 479 to 558, lying mostly above the centre.
    return {centre.x() - 50, centre.y() - 60, 100, 80};
}

QString DieAtCentre(const QImage& grab, const QImage& board) {
    const QRect face = DieFaceArea(grab);
    const double white = ShareOfColour(grab, face, White);
    const double changed = ShareDiffering(grab, board, face);
    // Both shares are needed: white alone might belong to the board, and a change alone might be
    // something other than a die.
    if (white < 0.3 || changed < 0.3) {
        return QStringLiteral("no die face at the centre (%1 % white, %2 % unlike the board)")
            .arg(white * 100, 0, 'f', 1)
            .arg(changed * 100, 0, 'f', 1);
    }
    // Scaled with the board on a full-HD stage, the face's white fills some 40 % of the middle
    // third of the screen; the die at its designed size would fill about a tenth, the board
    // alone a thirtieth.
    const QRect middle(grab.width() / 3, grab.height() / 3, grab.width() / 3, grab.height() / 3);
    // The limit of 0.2 lies between the shares of an unscaled and a scaled die: at 1920 by 1080
    // the middle is 640 by 360, so 46080 white pixels are enough.
    const double faceShare = ShareOfColour(grab, middle, White);
    if (faceShare < 0.2) {
        return QStringLiteral("the die is not scaled with the board (%1 % of the middle white)")
            .arg(faceShare * 100, 0, 'f', 1);
    }
    return {};
}

}  // namespace zentorra::xvfb
