// The program's icon: the window icon at every size a window system asks for, each size showing
// the yin-yang, and the Windows .ico holding the same pictures.
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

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

// Where a pixel of the drawn picture lies, as a share of the square's side, and what it shows.
enum class Ink { Black, White, Red, Clear };

struct IconPixel {
    const char* what;
    double x;
    double y;
    Ink ink;
};

bool Shows(QRgb pixel, Ink ink) {
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    const int a = qAlpha(pixel);
    switch (ink) {
        case Ink::Black:
            return a > 224 && r < 48 && g < 48 && b < 48;
        case Ink::White:
            return a > 224 && r > 207 && g > 207 && b > 207;
        case Ink::Red:
            return a > 224 && r > 207 && g < 64 && b < 64;
        case Ink::Clear:
            return a < 32;
    }
    return false;
}

std::string ColourText(QRgb pixel) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(pixel))
        .arg(qGreen(pixel))
        .arg(qBlue(pixel))
        .arg(qAlpha(pixel))
        .toStdString();
}

// Every size shows the same picture: a yin-yang filling the square, its black half on the left
// with a white dot in its lobe, its white half on the right with a red dot in its lobe, and
// nothing in the corners outside the circle.
TEST(ProgramIcon, EverySizeShowsTheYinYangFillingTheSquare) {
    const IconPixel pixels[] = {
        {"black half, left of the middle", 0.2, 0.5, Ink::Black},
        {"black half, low on the left", 0.3, 0.75, Ink::Black},
        {"black half's lobe, below its white dot", 0.5, 0.9, Ink::Black},
        {"white dot in the black half", 0.5, 0.75, Ink::White},
        {"white half, right of the middle", 0.8, 0.5, Ink::White},
        {"white half, high on the right", 0.7, 0.25, Ink::White},
        {"white half's lobe, above its red dot", 0.5, 0.1, Ink::White},
        {"red dot in the white half", 0.5, 0.25, Ink::Red},
        {"circle at the left side", 0.03, 0.5, Ink::Black},
        {"corner, top left", 0.03, 0.03, Ink::Clear},
        {"corner, top right", 0.97, 0.03, Ink::Clear},
        {"corner, bottom left", 0.03, 0.97, Ink::Clear},
        {"corner, bottom right", 0.97, 0.97, Ink::Clear},
    };
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon =
            QImage(QStringLiteral(ZENTORRA_ASSETS_DIR "/icons/zentorra-%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size));
        for (const IconPixel& pixel : pixels) {
            const QPoint at(static_cast<int>(pixel.x * size), static_cast<int>(pixel.y * size));
            EXPECT_TRUE(Shows(icon.pixel(at), pixel.ink))
                << pixel.what << " at " << at.x() << ", " << at.y() << " is "
                << ColourText(icon.pixel(at));
        }
        // The circle fills the square: its ink reaches every side's middle.
        for (const QPoint edge : {QPoint(size / 2, 0), QPoint(size / 2, size - 1),
                                  QPoint(0, size / 2), QPoint(size - 1, size / 2)}) {
            EXPECT_GT(qAlpha(icon.pixel(edge)), 128) << edge.x() << ", " << edge.y();
        }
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
