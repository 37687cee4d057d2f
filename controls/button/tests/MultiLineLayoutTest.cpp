/*
 * Feeds a table of line heights, gaps and alignments to LayOutLineTops and compares the returned
 * tops, for an area that starts at 10 and is 100 high.
 */
#include "MultiLineLayout.h"

#include <gtest/gtest.h>

TEST(MultiLineLayout, LineTopsFromTheMeasuredHeights)
{
    const float T = 10.0f, H = 100.0f;
    const struct {
        const char* name;
        std::vector<float> heights;
        int spacing;
        int alignment;
        // Gap 0 shares out the free height: (100 - 20 - 20) / 3 = 20, so the tops are T + 20 and T
        // + 60. Gap 5 centres a block of 45: (100 - 45) / 2 = 27.5. Far leaves 5 below the last
        // line.
        std::vector<float> tops;
    } cases[] = {
        {"even gap", {20, 20}, 0, MULTI_LINE_CENTER, {T + 20, T + 60}},
        {"even gap, near", {20, 20}, 0, MULTI_LINE_NEAR, {T + 20, T + 60}},
        {"even gap, far", {20, 20}, 0, MULTI_LINE_FAR, {T + 20, T + 60}},
        {"one line centred by the even gap", {30}, 0, MULTI_LINE_CENTER, {T + 35}},
        {"gap 5, near", {20, 20}, 5, MULTI_LINE_NEAR, {T + 5, T + 30}},
        {"gap 5, centre", {20, 20}, 5, MULTI_LINE_CENTER, {T + 27.5f, T + 52.5f}},
        {"gap 5, far", {20, 20}, 5, MULTI_LINE_FAR, {T + 50, T + 75}},
        {"an empty line keeps its place", {20, 0, 20}, 5, MULTI_LINE_NEAR, {T + 5, T + 30, T + 35}},
        {"unknown alignment", {20}, 5, 7, {0}},
        {"no lines", {}, 0, MULTI_LINE_CENTER, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> tops = LayOutLineTops(T, H, c.heights, c.spacing, c.alignment);
        ASSERT_EQ(tops.size(), c.tops.size());
        for (size_t i = 0; i < tops.size(); ++i)
            EXPECT_FLOAT_EQ(tops[i], c.tops[i]) << "line " << i;
    }
}
