// The drawn copy of a polyline: flat runs lose their interior points;
// turns, slopes and the two ends stay.
#include "WavePolyline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<int, int>> Dropped(std::vector<std::pair<int, int>> in)
{
    std::vector<WavePolylinePoint> points;
    for (const auto& p : in)
        points.push_back({p.first, p.second});
    const int kept = WaveDropFlatRunPoints(points.data(), static_cast<int>(points.size()));
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < kept; ++i)
        out.push_back({points[i].x, points[i].y});
    return out;
}

} // namespace

TEST(WavePolyline, FlatRunsKeepOnlyTheirEnds)
{
    typedef std::vector<std::pair<int, int>> Points;
    struct Case {
        const char* name;
        Points in, out;
    } cases[] = {
        {"a flat threshold line", {{0, 5}, {1, 5}, {2, 5}, {3, 5}}, {{0, 5}, {3, 5}}},
        {"a straight slope keeps its points", {{0, 0}, {1, 1}, {2, 2}, {5, 5}}, {{0, 0}, {1, 1}, {2, 2}, {5, 5}}},
        {"flat, a step, flat (a scan's unfilled part)",
         {{0, 9}, {1, 9}, {2, 9}, {3, 2}, {4, 2}, {5, 2}},
         {{0, 9}, {2, 9}, {3, 2}, {5, 2}}},
        {"a zigzag keeps every point", {{0, 0}, {1, 3}, {2, 0}, {3, 3}}, {{0, 0}, {1, 3}, {2, 0}, {3, 3}}},
        {"a sine's flat top", {{0, 3}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}, {{0, 3}, {1, 1}, {2, 0}, {4, 0}, {5, 1}}},
        {"a line that turns back keeps the turn", {{0, 0}, {4, 0}, {2, 0}}, {{0, 0}, {4, 0}, {2, 0}}},
        {"a repeated point stays", {{0, 0}, {1, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {1, 0}, {2, 0}}},
        {"two points", {{0, 0}, {9, 0}}, {{0, 0}, {9, 0}}},
        {"far coordinates do not overflow",
         {{-2000000000, 7}, {0, 7}, {2000000000, 7}},
         {{-2000000000, 7}, {2000000000, 7}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dropped(c.in), c.out) << c.name;
    EXPECT_EQ(WaveDropFlatRunPoints(nullptr, 5), 0);
}
