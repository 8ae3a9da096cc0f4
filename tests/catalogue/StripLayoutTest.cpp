#include "catalogue/StripLayout.h"

#include <gtest/gtest.h>

namespace {

using StripLayout::StripMove;

TEST(StripLayout, KeysMoveTheChoiceAndStopAtTheEnds)
{
    struct Case
    {
        int current;
        StripMove move;
        int count;
        int expected;
    };
    const Case cases[] = {
        {-1, StripMove::Next, 5, 0},   {-1, StripMove::RowDown, 5, 0}, {-1, StripMove::Previous, 5, 0},
        {0, StripMove::Next, 5, 1},    {1, StripMove::Previous, 5, 0}, {0, StripMove::Previous, 5, 0},
        {1, StripMove::RowDown, 5, 3}, {3, StripMove::RowDown, 5, 4},  {4, StripMove::RowUp, 5, 2},
        {1, StripMove::RowUp, 5, 0},   {4, StripMove::Next, 5, 4},     {2, StripMove::First, 5, 0},
        {2, StripMove::Last, 5, 4},    {-1, StripMove::Next, 0, -1},   {3, StripMove::Last, 0, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StripLayout::keyTarget(c.current, c.move, c.count), c.expected)
            << "from " << c.current << " move " << int(c.move) << " of " << c.count;
    }
}

} // namespace
