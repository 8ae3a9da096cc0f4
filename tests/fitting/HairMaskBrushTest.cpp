// The mask brush: what a stroke paints, where an area point lies in the photo, and the tint
// that shows the mask.
#include "fitting/HairMaskBrush.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QImage mask(int value)
{
    QImage picture(100, 80, QImage::Format_Grayscale8);
    picture.fill(value);
    return picture;
}

int at(const QImage &picture, int x, int y)
{
    return picture.constScanLine(y)[x];
}

TEST(HairMaskBrush, AddingAndRemovingPaintASoftStroke)
{
    QImage added = mask(0);
    HairMaskBrush::paint(added, {20, 40}, {60, 40}, 9, true);
    EXPECT_EQ(at(added, 20, 40), 255);
    EXPECT_EQ(at(added, 40, 40), 255);
    EXPECT_EQ(at(added, 40, 60), 0); // beyond the radius
    EXPECT_EQ(at(added, 90, 40), 0);
    // Soft at the edge, falling outward.
    int last = 256;
    for (int y = 40; y < 52; ++y) {
        EXPECT_LE(at(added, 40, y), last) << y;
        last = at(added, 40, y);
    }
    EXPECT_GT(at(added, 40, 47), 0);
    EXPECT_LT(at(added, 40, 47), 255);

    // Adding never lowers, removing never raises.
    QImage half = mask(128);
    HairMaskBrush::paint(half, {50, 40}, {50, 40}, 6, true);
    EXPECT_EQ(at(half, 50, 40), 255);
    EXPECT_EQ(at(half, 50, 47), 128);
    EXPECT_EQ(at(half, 10, 10), 128);
    QImage removed = mask(255);
    HairMaskBrush::paint(removed, {50, 40}, {50, 40}, 6, false);
    EXPECT_EQ(at(removed, 50, 40), 0);
    EXPECT_EQ(at(removed, 10, 10), 255);
}

// Strokes partly or wholly off the mask, absurd points and sizes: nothing outside is touched
// and nothing fails.
TEST(HairMaskBrush, StrokesOffTheMaskAreSafe)
{
    const struct
    {
        QPointF from, to;
        double radius;
    } strokes[] = {
        {{-50, -50}, {-10, -10}, 5}, {{95, 75}, {300, 300}, 20}, {{-1e12, 5}, {1e12, 5}, 3}, {{NAN, 5}, {5, 5}, 3},
        {{5, 5}, {5, 5}, 0},         {{5, 5}, {5, 5}, -4},       {{50, 40}, {50, 40}, 1e9},
    };
    for (const auto &stroke : strokes) {
        QImage picture = mask(0);
        HairMaskBrush::paint(picture, stroke.from, stroke.to, stroke.radius, true);
        EXPECT_EQ(picture.size(), QSize(100, 80));
    }
    QImage none;
    HairMaskBrush::paint(none, {1, 1}, {2, 2}, 3, true);
    EXPECT_TRUE(none.isNull());
}

TEST(HairMaskBrush, AreaPointsLandInThePhoto)
{
    // A 400 x 600 photo laid into 200 x 300 at (10, 20): twice the area's pixels.
    double scale = 0;
    const QPointF p = HairMaskBrush::toPhoto({60, 70}, {10, 20, 200, 300}, 0, {400, 600}, &scale);
    EXPECT_DOUBLE_EQ(p.x(), 100);
    EXPECT_DOUBLE_EQ(p.y(), 100);
    EXPECT_DOUBLE_EQ(scale, 2);
    // Turned: the rectangle's centre stays, a point beside it turns back with the photo.
    const QPointF centre = HairMaskBrush::toPhoto({110, 170}, {10, 20, 200, 300}, 90, {400, 600});
    EXPECT_NEAR(centre.x(), 200, 1e-9);
    EXPECT_NEAR(centre.y(), 300, 1e-9);
    const QPointF below = HairMaskBrush::toPhoto({110, 180}, {10, 20, 200, 300}, 90, {400, 600});
    EXPECT_NEAR(below.x(), 220, 1e-9); // drawn turned clockwise: below the centre was right of it
    EXPECT_NEAR(below.y(), 300, 1e-9);
}

TEST(HairMaskBrush, OverlayTintsTheMaskAtTheShownSize)
{
    QImage photo(400, 320, QImage::Format_RGB32);
    photo.fill(qRgb(40, 80, 120));
    QImage hair(400, 320, QImage::Format_Grayscale8);
    hair.fill(0);
    for (int y = 0; y < 160; ++y)
        std::fill_n(hair.scanLine(y), 400, uchar(255));
    const QImage shown = HairMaskBrush::overlay(photo, hair, {100, 80});
    ASSERT_EQ(shown.size(), QSize(100, 80));
    EXPECT_GT(qRed(shown.pixel(50, 20)), 120);
    EXPECT_LT(qBlue(shown.pixel(50, 20)), 80);
    EXPECT_EQ(shown.pixel(50, 70), photo.pixel(0, 0));
    // Never larger than the photo; the photo alone without a mask.
    EXPECT_EQ(HairMaskBrush::overlay(photo, hair, {4000, 3200}).size(), photo.size());
    EXPECT_EQ(HairMaskBrush::overlay(photo, QImage(), {100, 80}).pixel(5, 5), photo.pixel(0, 0));
}

TEST(HairMaskBrush, WheelSizesWithinLimits)
{
    HairMaskBrush brush;
    EXPECT_EQ(brush.radius(), HairMaskBrush::StartRadius);
    brush.resize(1);
    EXPECT_EQ(brush.radius(), HairMaskBrush::StartRadius + 2);
    brush.resize(-1000);
    EXPECT_EQ(brush.radius(), HairMaskBrush::MinRadius);
    brush.resize(1000);
    EXPECT_EQ(brush.radius(), HairMaskBrush::MaxRadius);
}

} // namespace
