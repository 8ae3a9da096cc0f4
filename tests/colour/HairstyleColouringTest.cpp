// The hairstyle as loaded and as shown: every colour starts from the loaded bitmap.
#include "colour/HairstyleColouring.h"
#include "tests/colour/TintedReference.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

namespace {

QImage hairstyle(int width, int height, QImage::Format format = QImage::Format_RGB888)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 29 + y) & 0xff, (x + y * 83) & 0xff, (x * y) & 0xff));
    return image.convertToFormat(format);
}

struct Rgb
{
    int red, green, blue;
};

class HairstyleColouringTest : public testing::TestWithParam<QImage::Format>
{};

TEST_P(HairstyleColouringTest, PicksNeverPileUp)
{
    HairstyleColouring colouring;
    const QImage loaded = hairstyle(61, 43, GetParam());
    colouring.load(loaded);
    EXPECT_TRUE(compareImages(colouring.shown(), loaded).isEmpty());

    for (const Rgb colour : {Rgb{40, 20, 0}, Rgb{90, 0, 10}, Rgb{255, 255, 255}, Rgb{0, 0, 0}, Rgb{3, 4, 5}}) {
        const QImage &shown = colouring.recolour(colour.red, colour.green, colour.blue);
        const QString difference = compareImages(shown, tintedReference(loaded, colour.red, colour.green, colour.blue));
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        EXPECT_EQ(&shown, &colouring.shown());
    }
    // The loaded bitmap stays as it came, for whatever command starts from it next.
    EXPECT_TRUE(compareImages(colouring.loaded(), loaded).isEmpty());
    EXPECT_EQ(colouring.loaded().format(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Formats, HairstyleColouringTest,
                         testing::Values(QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_Indexed8));

TEST(HairstyleColouring, ANewHairstyleShowsAsLoadedAndTakesTheNextColourAlone)
{
    HairstyleColouring colouring;
    colouring.load(hairstyle(20, 30));
    colouring.recolour(50, 60, 70);
    const QImage next = hairstyle(7, 9);
    colouring.load(next);
    EXPECT_TRUE(compareImages(colouring.shown(), next).isEmpty());
    EXPECT_TRUE(compareImages(colouring.recolour(1, 2, 3), tintedReference(next, 1, 2, 3)).isEmpty());
}

TEST(HairstyleColouring, NothingLoadedRecoloursToNothing)
{
    HairstyleColouring colouring;
    EXPECT_TRUE(colouring.recolour(10, 20, 30).isNull());
    colouring.load(QImage());
    EXPECT_TRUE(colouring.recolour(10, 20, 30).isNull());
}

TEST(HairstyleColouring, TheShownBitmapIsItsOwn)
{
    HairstyleColouring colouring;
    const QImage loaded = hairstyle(10, 10);
    colouring.load(loaded);
    QImage held = colouring.recolour(5, 5, 5); // what the window shows holds these pixels
    colouring.recolour(100, 0, 0);             // and the next colour must not write into them
    EXPECT_TRUE(compareImages(held, tintedReference(loaded, 5, 5, 5)).isEmpty());
}

} // namespace
