// The automatic scale settles: once applied, the same data asks for no
// other range, whatever the magnitudes.
#include "WaveView.h"

#include <gtest/gtest.h>

TEST(WaveView, AutomaticScaleSettlesOnItsOwnResult)
{
    struct Case {
        double min, max;
    } cases[] = {{0, 20}, {-20, 0}, {0.1, 0.3}, {-1e-12, 3e-12}, {0, 1e300}, {-123456.789, 0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        double low = 0, high = 0;
        // The two constants stand for the range now in force, far from what the data needs, so a
        // new range must be offered.
        ASSERT_TRUE(WaveAutoScaleRange(c.min, c.max, -32767, 32767 * 3.0, &low, &high));
        // The new range is centred on the data. The tolerance grows with the span, as the cases
        // run from 1e-12 to 1e300.
        EXPECT_NEAR((low + high) / 2, (c.min + c.max) / 2, 1e-9 * (c.max - c.min));
        double again = 0, againHigh = 0;
        EXPECT_FALSE(WaveAutoScaleRange(c.min, c.max, low, high, &again, &againHigh));
    }
    double low = 0, high = 0;
    EXPECT_FALSE(WaveAutoScaleRange(0, 0, -1, 1, &low, &high)) << "no span: nothing to scale";
}

// The result lies in 0 .. n - 1 even for negative input, where the plain % operator would keep the
// sign: -100 in a frame of 200 becomes 100.
TEST(WaveView, OffsetsWrapIntoTheFrame)
{
    struct Case {
        long long value;
        int n, expected;
    } cases[] = {{-100, 200, 100}, {215, 200, 15}, {-1, 16, 15}, {-400, 200, 0}, {7, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(WrapSampleOffset(c.value, c.n), c.expected) << c.value << " mod " << c.n;
}
