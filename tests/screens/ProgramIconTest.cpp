// The program's icon: the window icon at every size a window system asks for, the smallest
// picture still showing the bus on its road, and the Windows .ico holding the same pictures.
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "windows/ModalWindow.h"

namespace zentorra::testing {
namespace {

// The picture of one size as drawn into the assets, premultiplied so that every transparent pixel
// compares equal whatever its colour.
QImage DrawnIcon(int size) {
    return QImage(QStringLiteral(ZENTORRA_ASSETS_DIR "/icons/zentorra-%1.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Each size is its own drawn picture, not a neighbour scaled by the window system or by Qt: a
// 16-pixel title bar shows the picture made sharp for 16 pixels.
TEST(ProgramIcon, OffersTheDrawnPictureAtEverySizeFrom16To256) {
    const QIcon icon = screens::ProgramIcon();
    const QList<QSize> offered = icon.availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(offered.contains(QSize(size, size)));
        const QImage shown = icon.pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(shown.size(), QSize(size, size));
        EXPECT_TRUE(shown == DrawnIcon(size)) << "not the picture drawn for this size";
    }
}

struct IconPixel {
    const char* what;
    QPoint at;
    QRgb colour;
};

// The 16-pixel picture, the one a title bar shows: sky on a rounded tile, the checkered flag,
// the red bus in its black outline with its cyan windows, the road with its white dashes.
TEST(ProgramIcon, SmallestPictureShowsTheBusOnItsRoad) {
    const QImage icon = QImage(QStringLiteral(ZENTORRA_ASSETS_DIR "/icons/zentorra-16.png"))
                            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    const IconPixel pixels[] = {
        {"sky", {1, 1}, qRgb(0x1f, 0x6f, 0xd1)},
        {"sky beside the flag", {3, 2}, qRgb(0x1f, 0x6f, 0xd1)},
        {"bus body", {3, 9}, qRgb(0xff, 0x00, 0x00)},
        {"bus body above the windows", {7, 6}, qRgb(0xff, 0x00, 0x00)},
        {"side window", {3, 7}, qRgb(0x00, 0xff, 0xff)},
        {"front window", {12, 9}, qRgb(0x00, 0xff, 0xff)},
        {"bus outline", {1, 6}, qRgb(0x00, 0x00, 0x00)},
        {"black check of the flag", {10, 1}, qRgb(0x00, 0x00, 0x00)},
        {"white check of the flag", {11, 1}, qRgb(0xff, 0xff, 0xff)},
        {"road", {8, 13}, qRgb(0x3a, 0x3a, 0x3a)},
        {"road dash", {6, 14}, qRgb(0xff, 0xff, 0xff)},
    };
    for (const IconPixel& pixel : pixels) {
        EXPECT_EQ(icon.pixel(pixel.at), pixel.colour) << pixel.what;
    }
    // The rounded tile leaves its corners all but clear (the curve's edge shades them a little).
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)}) {
        EXPECT_LT(qAlpha(icon.pixel(corner)), 32) << corner.x() << ", " << corner.y();
    }
}

// The icon of the Windows programs holds every size Windows shows, each the same picture as the
// window icon and the desktop's icon set at that size.
TEST(WindowsIcon, HoldsThePictureAtEverySizeWindowsUses) {
    QImageReader reader(QStringLiteral(ZENTORRA_ASSETS_DIR "/zentorra.ico"));
    std::set<int> sizes;
    for (int image = 0; image < reader.imageCount(); ++image) {
        ASSERT_TRUE(reader.jumpToImage(image));
        const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(icon.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(icon.width(), icon.height());
        sizes.insert(icon.width());
        EXPECT_TRUE(icon == DrawnIcon(icon.width())) << "not the drawn picture at " << icon.width();
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 256}));
}

}  // namespace
}  // namespace zentorra::testing
