/*
 * Checks that truncation goes toward zero on both sides, 7.5 to 7 and -7.5 to -7, and that
 * products outside the int range stop at its ends.
 */
#include "UiScale.h"

#include <gtest/gtest.h>

#include <climits>

TEST(UiScale, ScaledSizesTruncateTowardZeroAndSaturate)
{
    struct Case {
        double value, scale;
        int expected;
    };
    const Case cases[] = {
        {15, 1.5, 22}, {8, 1.5, 12}, {50, 1.5, 75}, {24, 1.5, 36}, {5, 1.5, 7},
        {-5, 1.5, -7}, {2147483647.0, 2.0, INT_MAX}, {-2147483648.0, 2.0, INT_MIN}, {1e300, 1e10, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ScaledSize(c.value, c.scale)) << c.value << " x " << c.scale;
}
