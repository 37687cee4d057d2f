#include "WaveGrid.h"

#include <gtest/gtest.h>
#include <math.h>
#include <vector>

namespace {

const UINT32 kBack = 0, kGrid = 0xFF005F20, kCenter = 0xFFFF0000;

std::vector<int> ColumnsWith(const std::vector<UINT32>& bits, int width, int row, UINT32 color)
{
    std::vector<int> out;
    for (int x = 0; x < width; ++x)
        if (bits[static_cast<size_t>(row * width + x)] == color)
            out.push_back(x);
    return out;
}

std::vector<int> RowsWith(const std::vector<UINT32>& bits, int width, int height, int column, UINT32 color)
{
    std::vector<int> out;
    for (int y = 0; y < height; ++y)
        if (bits[static_cast<size_t>(y * width + column)] == color)
            out.push_back(y);
    return out;
}

std::vector<int> Every(int first, int step, int last)
{
    std::vector<int> out;
    for (int v = first; v <= last; v += step)
        out.push_back(v);
    return out;
}

} // namespace

TEST(DrawGrid, LinesAndCentreCross)
{
    // One spare row and column so the lines on the area's right and bottom
    // edges stay inside the buffer.
    const int size = 401;
    std::vector<UINT32> bits(static_cast<size_t>(size * size), kBack);
    const RECT area = {0, 0, 400, 400};
    DrawGrid(bits.data(), size, size, &area, 40.0, 25.0, 1, kGrid, kCenter);

    // Row 1 crosses only the vertical lines: 11 of them, the centre one in its own colour.
    std::vector<int> vertical = Every(0, 40, 400);
    vertical.erase(vertical.begin() + 5);
    EXPECT_EQ(ColumnsWith(bits, size, 1, kGrid), vertical);
    EXPECT_EQ(ColumnsWith(bits, size, 1, kCenter), std::vector<int>{200});
    // Column 1 crosses only the horizontal lines: 17 of them.
    std::vector<int> horizontal = Every(0, 25, 400);
    horizontal.erase(horizontal.begin() + 8);
    EXPECT_EQ(RowsWith(bits, size, size, 1, kGrid), horizontal);
    EXPECT_EQ(RowsWith(bits, size, size, 1, kCenter), std::vector<int>{200});
    // The vertical grid lines are drawn over the horizontal centre line.
    EXPECT_EQ(ColumnsWith(bits, size, 200, kGrid), vertical);
}

TEST(DrawGrid, CentresTheGridInTheArea)
{
    // 100 x 50 at (10, 20) in a 130 x 80 buffer, steps 30 and 15: three
    // columns (margin 5) and three rows (margin 2).
    const int width = 130, height = 80;
    std::vector<UINT32> bits(static_cast<size_t>(width * height), kBack);
    const RECT area = {10, 20, 110, 70};
    DrawGrid(bits.data(), width, height, &area, 30.0, 15.0, 1, kGrid, kCenter);
    EXPECT_EQ(ColumnsWith(bits, width, 21, kGrid), (std::vector<int>{15, 45, 75, 105}));
    EXPECT_EQ(ColumnsWith(bits, width, 21, kCenter), std::vector<int>{60});
    EXPECT_EQ(RowsWith(bits, width, height, 11, kGrid), (std::vector<int>{22, 37, 52, 67}));
    EXPECT_EQ(RowsWith(bits, width, height, 11, kCenter), std::vector<int>{45});
    // Nothing outside the area's columns and rows, apart from the line ends on its edges.
    EXPECT_TRUE(ColumnsWith(bits, width, 10, kGrid).empty());
    EXPECT_TRUE(RowsWith(bits, width, height, 9, kGrid).empty());
}

TEST(DrawGrid, PatternAndUnusableSteps)
{
    const int width = 20, height = 20;
    const RECT area = {0, 0, 20, 20};
    {
        // A pattern of 2 entries of one colour draws solid lines.
        std::vector<UINT32> bits(static_cast<size_t>(width * height), kBack);
        DrawGrid(bits.data(), width, height, &area, 10.0, 10.0, 2, kGrid, kCenter);
        EXPECT_EQ(ColumnsWith(bits, width, 0, kGrid).size(), 19u);   // the centre column crosses it
    }
    // A plot too narrow for a column: no vertical grid lines, the centre still drawn.
    const double steps[] = {0.0, -5.0, INFINITY, NAN};
    for (double step : steps) {
        SCOPED_TRACE(step);
        std::vector<UINT32> bits(static_cast<size_t>(width * height), kBack);
        DrawGrid(bits.data(), width, height, &area, step, 10.0, 1, kGrid, kCenter);
        EXPECT_EQ(ColumnsWith(bits, width, 5, kGrid), std::vector<int>{});
        EXPECT_EQ(ColumnsWith(bits, width, 5, kCenter), std::vector<int>{10});
        EXPECT_EQ(RowsWith(bits, width, height, 5, kGrid), (std::vector<int>{0}));
    }
}

TEST(DrawGrid, StepsBelowAPixelFillTheWholeArea)
{
    const int width = 20, height = 20;
    const RECT area = {0, 0, 20, 20};
    std::vector<int> rows = Every(0, 1, 19);
    rows.erase(rows.begin() + 10);   // the centre line
    for (double step : {0.5, 1e-9}) {
        SCOPED_TRACE(step);
        std::vector<UINT32> bits(static_cast<size_t>(width * height), kBack);
        DrawGrid(bits.data(), width, height, &area, 10.0, step, 1, kGrid, kCenter);
        EXPECT_EQ(RowsWith(bits, width, height, 5, kGrid), rows);
        EXPECT_EQ(RowsWith(bits, width, height, 5, kCenter), std::vector<int>{10});
    }
}
