// The rectangle that puts a found face on the guide lines.
#include "fitting/FaceFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using LayerGeometry::GuideLines;

TEST(GuideTargets, AreTheMiddlesOfTheLines)
{
    const GuideTargets t = guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]);
    EXPECT_DOUBLE_EQ(t.eyeY, 169.5);
    EXPECT_DOUBLE_EQ(t.mouthY, 227.5);
    EXPECT_DOUBLE_EQ(t.centreX, 132.5);
}

struct FaceFitCase
{
    const char *name;
    QPointF eyes;
    double mouthY;
    QSize picture;
    std::optional<LayerRect> expected;
    friend void PrintTo(const FaceFitCase &c, std::ostream *os) { *os << c.name; }
};

class FaceFitTable : public testing::TestWithParam<FaceFitCase>
{};

TEST_P(FaceFitTable, GivesTheRectangle)
{
    const FaceFitCase &c = GetParam();
    const auto got =
        photoRectForFace(c.eyes, c.mouthY, c.picture, guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]));
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        EXPECT_EQ(got->left, c.expected->left);
        EXPECT_EQ(got->top, c.expected->top);
        EXPECT_EQ(got->width, c.expected->width);
        EXPECT_EQ(got->height, c.expected->height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FaceFitTable,
    testing::Values(
        // A portrait made for the start rectangle lands on it.
        FaceFitCase{
            "StartPortraitKeepsTheStartRectangle", {115.5, 160.5}, 218.5, {228, 312}, LayerRect{17, 9, 228, 312}},
        FaceFitCase{"TwiceTheSizeHalved", {231, 321}, 437, {456, 624}, LayerRect{17, 9, 228, 312}},
        FaceFitCase{"SmallFaceEnlarged", {50, 40}, 69, {100, 100}, LayerRect{33, 90, 200, 200}},
        // Offsets of half a pixel round away from zero, on either side of the area's corner.
        FaceFitCase{"LargePhotoReducedAndShiftedLeft", {3000, 1500}, 2080, {6000, 4000}, LayerRect{-168, 20, 600, 400}},
        // 58/70 does not give whole sizes: the offsets follow the rounded size.
        FaceFitCase{"UnevenScale", {320, 200}, 270, {640, 480}, LayerRect{-133, 4, 530, 398}},
        FaceFitCase{"MouthOnTheEyeLine", {50, 40}, 40, {100, 100}, std::nullopt},
        FaceFitCase{"MouthAboveTheEyes", {50, 40}, 30, {100, 100}, std::nullopt},
        FaceFitCase{"EmptyPicture", {0, 0}, 10, {0, 10}, std::nullopt},
        FaceFitCase{"BeyondThirtyTwoBits", {15000, 15000}, 15000.0001, {30000, 30000}, std::nullopt}),
    [](const testing::TestParamInfo<FaceFitCase> &info) { return std::string(info.param.name); });

} // namespace
