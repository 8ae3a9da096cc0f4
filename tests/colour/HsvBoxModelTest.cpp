/*
 * Checks HsvBoxModel, a colour box made of a field where x picks saturation and y picks value,
 * with a hue bar to its right where y picks hue. A press decides which area a drag belongs to, and
 * moves until the release stay clamped to that area. After every change, red, green and blue must
 * equal hsvToRgb of hue, sat and val. In the default box, a press at x 177 falls outside, field
 * presses run up to x 156 and the bar spans x 157 to 176 over rows 0 to 80. Sat and val run 0 to
 * 99 and hue runs 0 to 359; setRgb, marker positions, a tiny box and keyboard steps are checked as
 * well.
 */
#include "colour/HsvBoxModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One field press: the point pressed and the saturation and value it must give, with name
// labelling the generated test instance.
struct FieldCase
{
    const char *name;
    int x, y;
    int sat, val;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
std::ostream &operator<<(std::ostream &out, const FieldCase &c)
{
    return out << c.name;
}

class FieldPress : public testing::TestWithParam<FieldCase>
{};

TEST_P(FieldPress, PicksSaturationAndValue)
{
    const FieldCase &c = GetParam();
    HsvBoxModel box;
    ASSERT_TRUE(box.press(c.x, c.y));
    EXPECT_EQ(box.mode(), HsvBoxModel::Mode::Field);
    EXPECT_EQ(box.sat(), c.sat);
    EXPECT_EQ(box.val(), c.val);
    EXPECT_EQ(box.hue(), 0);
    const RgbBytes rgb = hsvToRgb(box.hue(), box.sat(), box.val());
    EXPECT_EQ((RgbBytes{box.red(), box.green(), box.blue()}), rgb);
}

// Inner expects Round(30 / 156 × 99) = 19 for sat and 99 − Round(10 / 80 × 99) = 99 − 12 = 87 for
// val, while the corners give 0 and 99 at each end of both ranges.
INSTANTIATE_TEST_SUITE_P(Box177x81, FieldPress,
                         testing::Values(FieldCase{"LeftTop", 0, 0, 0, 99}, FieldCase{"RightTop", 156, 0, 99, 99},
                                         FieldCase{"LeftBottom", 0, 80, 0, 0}, FieldCase{"RightBottom", 156, 80, 99, 0},
                                         // 78 / 156 × 99 = 49.5 and 40 / 80 × 99 = 49.5: halves go to 50.
                                         FieldCase{"MiddleHalvesToEven", 78, 40, 50, 49},
                                         FieldCase{"Inner", 30, 10, 19, 87}),
                         [](const testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

// A field press sets sat and val first. The bar press at (157, 40) then gives hue 179 and leaves
// them unchanged. Dragging on to the bar's top gives 359 and to its bottom gives 0.
TEST(HsvBoxModel, BarPressPicksHueAndKeepsSaturationAndValue)
{
    HsvBoxModel box;
    box.press(100, 20);
    const int sat = box.sat();
    const int val = box.val();
    box.release();

    ASSERT_TRUE(box.press(157, 40));
    EXPECT_EQ(box.mode(), HsvBoxModel::Mode::Bar);
    EXPECT_EQ(box.hue(), 179);
    EXPECT_EQ(box.sat(), sat);
    EXPECT_EQ(box.val(), val);
    EXPECT_EQ((RgbBytes{box.red(), box.green(), box.blue()}), hsvToRgb(179, sat, val));

    box.move(176, 0);
    EXPECT_EQ(box.hue(), 359);
    box.move(170, 80);
    EXPECT_EQ(box.hue(), 0);
}

// Moves outside the box clamp to the edge of the area the press began in. A field drag over the
// bar stays at the field's right edge with sat 99, and a bar drag over the field stays on the bar.
TEST(HsvBoxModel, MovesAreClampedToTheAreaOfThePress)
{
    HsvBoxModel box;
    box.press(10, 10);
    ASSERT_TRUE(box.move(500, -20)); // right of the bar, above the box
    EXPECT_EQ(box.sat(), 99);
    EXPECT_EQ(box.val(), 99);
    EXPECT_EQ(box.mode(), HsvBoxModel::Mode::Field);
    box.move(-7, 300);
    EXPECT_EQ(box.sat(), 0);
    EXPECT_EQ(box.val(), 0);
    box.move(170, 0); // over the bar: still the field, at its right edge
    EXPECT_EQ(box.sat(), 99);
    EXPECT_EQ(box.hue(), 0);
    box.release();

    box.press(160, 40);
    const int sat = box.sat();
    box.move(0, -50); // over the field, above the box: still the bar, at its top
    EXPECT_EQ(box.hue(), 359);
    EXPECT_EQ(box.sat(), sat);
    box.move(-100, 900);
    EXPECT_EQ(box.hue(), 0);
}

// press returns false outside the box and move returns false while no press is held, leaving the
// colour as it was. After the release at (156, 0), the move to (0, 80) keeps sat and val at 99.
TEST(HsvBoxModel, PicksOnlyBetweenPressAndRelease)
{
    HsvBoxModel box;
    EXPECT_FALSE(box.move(50, 50));
    EXPECT_FALSE(box.press(177, 10)); // outside the box
    EXPECT_FALSE(box.press(10, -1));
    EXPECT_FALSE(box.move(50, 50));
    box.press(156, 0);
    box.release();
    EXPECT_FALSE(box.move(0, 80));
    EXPECT_EQ(box.sat(), 99);
    EXPECT_EQ(box.val(), 99);
}

// setRgb applies even while a field press is held, and black forces hue, sat and val to 0 although
// a bar press set a hue earlier.
TEST(HsvBoxModel, SetRgbBlackZeroesEverything)
{
    HsvBoxModel box;
    box.press(160, 20);
    box.release();
    box.press(120, 10);
    box.setRgb(0, 0, 0);
    EXPECT_EQ(box.hue(), 0);
    EXPECT_EQ(box.sat(), 0);
    EXPECT_EQ(box.val(), 0);
    EXPECT_EQ((RgbBytes{box.red(), box.green(), box.blue()}), (RgbBytes{0, 0, 0}));
}

// Sat and val are scaled to 0..99, so a full channel maps to 99, not 100.
TEST(HsvBoxModel, SetRgbGivesMatchingHsv)
{
    HsvBoxModel box;
    box.setRgb(255, 0, 0);
    EXPECT_EQ(box.hue(), 0);
    EXPECT_EQ(box.sat(), 99);
    EXPECT_EQ(box.val(), 99);
    box.setRgb(0, 0, 255);
    EXPECT_EQ(box.hue(), 240);
    box.setRgb(255, 255, 255);
    EXPECT_EQ(box.sat(), 0);
    EXPECT_EQ(box.val(), 99);
}

TEST(HsvBoxModel, MarkerPositions)
{
    HsvBoxModel box;
    // Black at hue 0: hue marker at the bottom, square at the field's bottom-left corner.
    EXPECT_EQ(box.hueMarkerY(), 80);
    EXPECT_EQ(box.fieldMarker(), QPoint(0, 80));

    box.press(156, 0);
    EXPECT_EQ(box.fieldMarker(), QPoint(156, 0));
    box.release();
    box.press(157, 40); // hue 179
    EXPECT_EQ(box.hueMarkerY(), 40);
    box.release();
    box.press(79, 40); // sat 50, val 49
    // a = Round(50 / 99 × 156) = 79; b = 81 − Round(80 × 49 / 99) − 1 = 40.
    EXPECT_EQ(box.fieldMarker(), QPoint(79, 40));
}

// With a one-column field and a one-row box, the presses must still give sat 0, val 99 and, at x
// 20, hue 359, so no scaling may divide by the zero span.
TEST(HsvBoxModel, TinyBoxDoesNotDivideByZero)
{
    HsvBoxModel box(21, 1); // a one-column field, a one-row box
    ASSERT_TRUE(box.press(0, 0));
    EXPECT_EQ(box.sat(), 0);
    EXPECT_EQ(box.val(), 99);
    box.release();
    ASSERT_TRUE(box.press(20, 0));
    EXPECT_EQ(box.hue(), 359);
}

TEST(HsvBoxModel, KeyboardStepsStayInTheirRanges)
{
    struct Case
    {
        const char *name;
        int hue, sat, val;       // before
        int hueBy, satBy, valBy; // the step
        int toHue, toSat, toVal; // after
        bool changed;
    };
    // step adds each delta and clamps hue to 0..359 and sat and val to 0..99 without wrapping. It
    // returns true only when some value actually changed, so the last case, where every delta
    // pushes against 0, reports false.
    const Case cases[] = {
        {"one up", 100, 50, 50, 0, 0, 1, 100, 50, 51, true},
        {"big left", 100, 50, 50, 0, -10, 0, 100, 40, 50, true},
        {"saturation held at 99", 100, 95, 50, 0, 10, 0, 100, 99, 50, true},
        {"value held at 0", 100, 50, 3, 0, 0, -10, 100, 50, 0, true},
        {"hue held at 359, not wrapped", 355, 50, 50, 30, 0, 0, 359, 50, 50, true},
        {"at the edge nothing changes", 0, 0, 0, -5, -1, -1, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HsvBoxModel box;
        // setColour takes hue, sat, val and the matching RGB together, so each case starts from a
        // consistent colour.
        box.setColour({c.hue, c.sat, c.val, hsvToRgb(c.hue, c.sat, c.val)});
        EXPECT_EQ(box.step(c.hueBy, c.satBy, c.valBy), c.changed);
        EXPECT_EQ(box.hue(), c.toHue);
        EXPECT_EQ(box.sat(), c.toSat);
        EXPECT_EQ(box.val(), c.toVal);
        EXPECT_EQ((RgbBytes{box.red(), box.green(), box.blue()}), hsvToRgb(c.toHue, c.toSat, c.toVal));
    }
}

} // namespace
