/*
 * Checks the functions that draw lines, fill rectangles and copy blocks directly in pixel memory.
 * Canvas supplies a buffer filled with a marker value and lists the pixels that differ afterwards,
 * so a test sees stray writes as well as missing ones. The drawing functions take the row stride
 * in bytes, while Canvas counts it in pixels. A last test checks that the common colour table has
 * no duplicates.
 */
#include "PixelBuffer.h"
#include "CommonColorTable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Not a value the tests draw with, since a pixel of this colour would pass as untouched.
const UINT32 kBlank = 0x11111111;

struct Canvas {
    int width, height, stride;   // stride in pixels
    std::vector<UINT32> pixels;
    Canvas(int w, int h, int padding = 0)
        : width(w), height(h), stride(w + padding), pixels(static_cast<size_t>((w + padding) * h), kBlank) {}
    UINT32& At(int x, int y) { return pixels[static_cast<size_t>(y * stride + x)]; }
    int StrideBytes() const { return stride * 4; }
    // Every pixel that is no longer blank, as "x,y=value".
    std::set<std::string> Drawn()
    {
        std::set<std::string> out;
        // Walks the stride and not just the width, so a write into the row padding turns up with
        // an x at or beyond the width.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < stride; ++x)
                if (At(x, y) != kBlank)
                    out.insert(std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(At(x, y)));
        return out;
    }
};

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<UINT32> pattern;
    std::set<std::string> expected;   // on a 5 x 4 canvas
};

} // namespace

TEST(DrawLineOnBuffer, DrawsPatternedClippedLines)
{
    // The pattern index counts steps from the start point, even through the clipped part. From x =
    // -3, the first visible pixel is three steps in and takes entry 3 % 2 = 1, which is 2. Halves
    // round up: from (0,0) to (4,2), x = 1 has y = 0.5 and is drawn at 1. Right and bottom edges
    // are exclusive, so x = 5 lies outside a width of 5.
    const LineCase cases[] = {
        {"horizontal, both ends included", 1, 2, 3, 2, {7}, {"1,2=7", "2,2=7", "3,2=7"}},
        {"vertical upwards", 4, 3, 4, 1, {7}, {"4,3=7", "4,2=7", "4,1=7"}},
        {"pattern repeats from the start point", 0, 0, 4, 0, {1, 2}, {"0,0=1", "1,0=2", "2,0=1", "3,0=2", "4,0=1"}},
        {"reversed line starts its pattern at its own start", 4, 0, 0, 0, {1, 2, 3},
         {"4,0=1", "3,0=2", "2,0=3", "1,0=1", "0,0=2"}},
        {"diagonal", 0, 0, 3, 3, {5}, {"0,0=5", "1,1=5", "2,2=5", "3,3=5"}},
        {"shallow slope rounds the minor axis", 0, 0, 4, 2, {5}, {"0,0=5", "1,1=5", "2,1=5", "3,2=5", "4,2=5"}},
        {"steep slope walks the rows", 0, 0, 1, 3, {5}, {"0,0=5", "0,1=5", "1,2=5", "1,3=5"}},
        {"clipped at both ends keeps the pattern phase", -3, 1, 8, 1, {1, 2},
         {"0,1=2", "1,1=1", "2,1=2", "3,1=1", "4,1=2"}},
        {"clipped at the far end", 2, 3, 2, 100, {9}, {"2,3=9"}},
        {"wholly outside draws nothing", 0, -5, 4, -5, {9}, {}},
        {"a single point", 2, 1, 2, 1, {6}, {"2,1=6"}},
        {"right and bottom edges themselves lie outside", 5, 0, 5, 3, {6}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(5, 4, 2);   // two pixels of row padding stay untouched
        ASSERT_TRUE(DrawLineOnBuffer(canvas.pixels.data(), PackBufferPoint(c.x0, c.y0),
                                     PackBufferPoint(c.x1, c.y1), 5, 4, canvas.StrideBytes(), 4,
                                     static_cast<int>(c.pattern.size()), c.pattern.data(), 0));
        EXPECT_EQ(canvas.Drawn(), c.expected);
    }
}

TEST(DrawLineOnBuffer, FarAwayEndpointsAreClippedWithoutWalkingThem)
{
    Canvas canvas(4, 2);
    UINT32 pattern = 3;
    // The ends are 4,000,000,000 apart, more than a signed 32-bit int can hold, and all but four
    // of the pixels lie outside. Clipping has to be worked out with wider numbers and not by
    // stepping along the line.
    ASSERT_TRUE(DrawLineOnBuffer(canvas.pixels.data(), PackBufferPoint(-2000000000, 1),
                                 PackBufferPoint(2000000000, 1), 4, 2, canvas.StrideBytes(), 4, 1,
                                 &pattern, 0));
    EXPECT_EQ(canvas.Drawn(), (std::set<std::string>{"0,1=3", "1,1=3", "2,1=3", "3,1=3"}));
}

TEST(DrawLineOnBuffer, OtherPixelWidths)
{
    // One row of three 2-byte pixels, so the stride is 6.
    unsigned char bytes[3 * 2] = {};
    const unsigned char pattern[] = {0xA1, 0xA2, 0xB1, 0xB2};   // two 2-byte entries
    // Row 1 does not exist in a 1-row buffer: nothing drawn.
    ASSERT_TRUE(DrawLineOnBuffer(bytes, PackBufferPoint(0, 1), PackBufferPoint(2, 1), 3, 1, 6, 2, 2,
                                 pattern, 0));
    const unsigned char untouched[] = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(bytes, untouched, sizeof bytes));
    // The third pixel starts the two-entry pattern again and gets A1 A2. Entries are copied byte
    // by byte in memory order.
    ASSERT_TRUE(DrawLineOnBuffer(bytes, PackBufferPoint(0, 0), PackBufferPoint(2, 0), 3, 1, 6, 2, 2,
                                 pattern, 0));
    const unsigned char drawn[] = {0xA1, 0xA2, 0xB1, 0xB2, 0xA1, 0xA2};
    EXPECT_EQ(0, memcmp(bytes, drawn, sizeof bytes));
}

TEST(DrawLineOnBuffer, RejectsUnusableArguments)
{
    Canvas canvas(4, 4);
    UINT32 pattern = 1;
    void* bits = canvas.pixels.data();
    const ULONGLONG a = PackBufferPoint(0, 0), b = PackBufferPoint(3, 3);
    // Each call spoils one argument of an otherwise usable set. In the last, a stride of 12 is too
    // short for four pixels of 4 bytes, which need 16.
    EXPECT_FALSE(DrawLineOnBuffer(nullptr, a, b, 4, 4, 16, 4, 1, &pattern, 0));
    EXPECT_FALSE(DrawLineOnBuffer(bits, a, b, 4, 4, 16, 4, 1, nullptr, 0));
    EXPECT_FALSE(DrawLineOnBuffer(bits, a, b, 4, 4, 16, 4, 0, &pattern, 0));
    EXPECT_FALSE(DrawLineOnBuffer(bits, a, b, 0, 4, 16, 4, 1, &pattern, 0));
    EXPECT_FALSE(DrawLineOnBuffer(bits, a, b, 4, 4, 12, 4, 1, &pattern, 0));   // stride < row
    EXPECT_EQ(canvas.Drawn(), std::set<std::string>{});
}

TEST(DrawColorOnBuffer, FillsTheRectangleOnly)
{
    Canvas canvas(4, 3, 1);
    // Right and bottom are exclusive, so columns 1 and 2 of rows 1 and 2 are filled.
    RECT rc = {1, 1, 3, 3};
    ASSERT_TRUE(DrawColorOnBuffer(8, canvas.pixels.data(), &rc, canvas.StrideBytes()));
    EXPECT_EQ(canvas.Drawn(), (std::set<std::string>{"1,1=8", "2,1=8", "1,2=8", "2,2=8"}));

    // A rectangle reaching past the left edge and the row width is cut.
    Canvas wide(3, 1);
    // No width is passed, so the row length comes from the stride: 12 bytes are 3 pixels, and -2
    // to 10 is cut to 0 to 3. No height is passed either, so the caller must keep the bottom edge
    // inside the buffer.
    RECT over = {-2, 0, 10, 1};
    ASSERT_TRUE(DrawColorOnBuffer(4, wide.pixels.data(), &over, wide.StrideBytes()));
    EXPECT_EQ(wide.Drawn(), (std::set<std::string>{"0,0=4", "1,0=4", "2,0=4"}));
    EXPECT_FALSE(DrawColorOnBuffer(4, nullptr, &over, 12));
}

TEST(DrawBufferOnBuffer, CopiesTheSmallerBlockBetweenStrides)
{
    Canvas src(3, 3);
    // Each source value tells its own place: 21 comes from row 2, column 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            src.At(x, y) = static_cast<UINT32>(10 * y + x);
    Canvas dst(5, 4, 3);
    // The smaller width and height decide, so 2 x 2 pixels are copied. Source (1,1), value 11,
    // lands at (2,1), and the rest of the 3 x 3 target stays blank.
    RECT to = {2, 1, 5, 4}, from = {1, 1, 3, 3};   // 3 x 3 into a 2 x 2 source block
    ASSERT_TRUE(DrawBufferOnBuffer(dst.pixels.data(), &to, dst.StrideBytes(), src.pixels.data(), &from,
                                   src.StrideBytes(), 4));
    EXPECT_EQ(dst.Drawn(), (std::set<std::string>{"2,1=11", "3,1=12", "2,2=21", "3,2=22"}));

    // A negative edge is refused here, whereas the colour fill above cuts it off.
    RECT negative = {-1, 0, 2, 2};
    EXPECT_FALSE(DrawBufferOnBuffer(dst.pixels.data(), &negative, dst.StrideBytes(), src.pixels.data(),
                                    &from, src.StrideBytes(), 4));
}

TEST(CommonColorTable, HoldsDistinctColours)
{
    // Duplicates collapse in the set, so a repeated colour makes the size too small.
    std::set<COLORREF> seen;
    for (int r = 0; r < COMMON_COLOR_ROWS; ++r)
        for (int c = 0; c < COMMON_COLOR_COLUMNS; ++c)
            seen.insert(gCommonColorTable[r][c]);
    EXPECT_EQ(seen.size(), static_cast<size_t>(COMMON_COLOR_ROWS * COMMON_COLOR_COLUMNS));
}
