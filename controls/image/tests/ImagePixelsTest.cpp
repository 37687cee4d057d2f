// Pixels handed out: DIB sections, raw buffers, alpha changes and regions.
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string.h>

using namespace Gdiplus;
using namespace image_test;

namespace {

// 4 x 3: the top row red, the rest blue; pixel (3, 2) half transparent.
BitmapPtr TopRowRed()
{
    // The half-transparent pixel is picked by its own test before the row rule, which would
    // otherwise make it opaque blue.
    return MakeImage(4, 3, [](int x, int y) -> ARGB {
        if (x == 3 && y == 2)
            return 0x800000FF;
        return y == 0 ? 0xFFFF0000 : 0xFF0000FF;
    });
}

// Runs the same picture through both row orders and finds the rows in memory by the flag, so the
// picture itself has to come out equal each time.
TEST(GetHBitmap, RowOrderFollowsTheFlagAndThePictureStaysTheSame)
{
    BitmapPtr image = TopRowRed();
    for (BOOL bottomUp : {FALSE, TRUE}) {
        SCOPED_TRACE(bottomUp);
        HBITMAP bitmap = Gdiplus_GetHBitmap(image.get(), 0xFF00FF00, bottomUp);
        ASSERT_NE(bitmap, nullptr);
        DIBSECTION dib = {};
        // GetObjectW returns the size of a DIBSECTION only for a DIB section. A device-dependent
        // bitmap would give the smaller size of a BITMAP, so this also proves that the bits can be
        // read directly.
        ASSERT_EQ(GetObjectW(bitmap, sizeof(dib), &dib), int(sizeof(dib)));
        EXPECT_EQ(dib.dsBmih.biWidth, 4);
        EXPECT_EQ(dib.dsBmih.biBitCount, 32);
        const auto* bits = static_cast<const UINT32*>(dib.dsBm.bmBits);
        // A bottom-up section stores the last picture row first. Rows of four 32-bit pixels need
        // no padding, so the third row in memory starts at element 2 * 4 = 8.
        const UINT32* topRow = bottomUp ? bits + 2 * 4 : bits;
        const UINT32* lastRow = bottomUp ? bits : bits + 2 * 4;
        EXPECT_EQ(topRow[0] & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(lastRow[0] & 0xFFFFFF, 0x0000FFu);
        // Half-transparent blue over the green background.
        const UINT32 blended = lastRow[3];
        // Alpha 0x80 is 128 of 255: blue keeps 255 * 128 / 255 = 128, and the background adds 255
        // * 127 / 255 = 127 of green. The tolerance of 2 leaves room for rounding in the blend.
        EXPECT_NEAR(int(blended & 0xFF), 0x80, 2);
        EXPECT_NEAR(int((blended >> 8) & 0xFF), 0x7F, 2);
        // The test owns the handle. The bits belong to the section, so they must not be read after
        // this.
        DeleteObject(bitmap);
    }
    EXPECT_EQ(Gdiplus_GetHBitmap(nullptr, 0, FALSE), nullptr);
}

TEST(GetHBitmap, KeepsTheBitDepthOfTheImage)
{
    const PixelFormat formats[] = {PixelFormat24bppRGB, PixelFormat8bppIndexed, PixelFormat32bppARGB};
    for (PixelFormat format : formats) {
        SCOPED_TRACE(format);
        BitmapPtr image(Gdiplus_CreateBitmap(6, 2, format));
        ASSERT_TRUE(image);
        HBITMAP bitmap = Gdiplus_GetHBitmap(image.get(), 0xFFFFFFFF, FALSE);
        ASSERT_NE(bitmap, nullptr);
        DIBSECTION dib = {};
        ASSERT_EQ(GetObjectW(bitmap, sizeof(dib), &dib), int(sizeof(dib)));
        // Bits 8 to 15 of a PixelFormat hold its bits per pixel, so the expected depths are 24, 8
        // and 32.
        EXPECT_EQ(dib.dsBmih.biBitCount, (format >> 8) & 0xFF);
        DeleteObject(bitmap);
    }
}

TEST(GetBitmapBuffer, CopiesOnlyEachRowsBytesIntoTheDestinationStride)
{
    BitmapPtr image = TopRowRed();
    // One copy request and the part of the buffer it may touch: the first rowBytes bytes of each
    // of the first rows strides. RECT edges on the right and bottom are exclusive, so {1, 1, 2, 3}
    // is one pixel wide and two high: 3 bytes in each of 2 rows.
    struct Case {
        RECT rect;
        PixelFormat format;
        int stride;
        int rows, rowBytes;
    };
    const Case cases[] = {
        {{0, 0, 4, 3}, PixelFormat32bppARGB, 20, 3, 16},
        {{0, 0, 3, 2}, PixelFormat24bppRGB, 9, 2, 9},    // packed rows, not rounded to 4
        {{1, 1, 2, 3}, PixelFormat24bppRGB, 5, 2, 3},
        {{-5, -5, 40, 40}, PixelFormat32bppARGB, 16, 3, 16},   // limited to the image
        {{2, 1, 50, 2}, PixelFormat32bppARGB, 12, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                        << c.rect.bottom << " stride " << c.stride);
        // The image has 3 rows, so four strides and 8 bytes leave more than a whole stride
        // untouched behind the last copied row. The fill value shows a write there or in the gap
        // between rows.
        std::vector<BYTE> buffer(size_t(c.stride) * 4 + 8, 0xA5);
        ASSERT_TRUE(Gdiplus_GetBitmapBuffer(image.get(), &c.rect, c.format, buffer.data(), c.stride));
        const int bytesPerPixel = int((c.format >> 8) & 0xFF) / 8;
        for (size_t i = 0; i < buffer.size(); ++i) {
            const int row = int(i) / c.stride;
            const int column = int(i) % c.stride;
            if (row < c.rows && column < c.rowBytes) {
                // A negative left or top is cut to 0, so the output starts at the first image
                // pixel and not at an offset. For the rectangle from -5 with stride 16, byte 21 is
                // row 1, column 5, which is the green byte of pixel (1, 1).
                const int x = std::max(0, int(c.rect.left)) + column / bytesPerPixel;
                const int y = std::max(0, int(c.rect.top)) + row;
                const ARGB pixel = PixelAt(image.get(), x, y);
                // Pixels lie in memory as blue, green, red, alpha, lowest byte of the ARGB value
                // first. With 3 bytes per pixel the shift never reaches alpha. Both 24-bit
                // rectangles leave out the half-transparent pixel (3, 2), so the colours compared
                // come from opaque pixels.
                const BYTE expected = BYTE(pixel >> (8 * (column % bytesPerPixel)));
                if (bytesPerPixel == 4)
                    EXPECT_EQ(buffer[i], expected) << "byte " << i;
                else
                    EXPECT_NEAR(buffer[i], expected, 1) << "byte " << i;   // 24-bit drops alpha
            } else {
                EXPECT_EQ(buffer[i], 0xA5) << "padding byte " << i << " written";
            }
        }
    }
}

TEST(GetBitmapBuffer, MissingArgumentsOrNothingInsideGiveFalse)
{
    BitmapPtr image = TopRowRed();
    BYTE buffer[64];
    const RECT whole = {0, 0, 4, 3};
    // A well-formed rectangle that shares no pixel with the 4 x 3 image, so cutting it to the
    // image leaves nothing to copy.
    const RECT outside = {10, 10, 20, 20};
    EXPECT_FALSE(Gdiplus_GetBitmapBuffer(nullptr, &whole, PixelFormat32bppARGB, buffer, 16));
    EXPECT_FALSE(Gdiplus_GetBitmapBuffer(image.get(), nullptr, PixelFormat32bppARGB, buffer, 16));
    EXPECT_FALSE(Gdiplus_GetBitmapBuffer(image.get(), &whole, PixelFormat32bppARGB, nullptr, 16));
    EXPECT_FALSE(Gdiplus_GetBitmapBuffer(image.get(), &outside, PixelFormat32bppARGB, buffer, 16));
}

// Works out each expected pixel from two conditions that must both hold: it lies in the rectangle
// cut to the image, and its alpha before the call is within the range, both ends included.
TEST(SetBitmapAlpha, ChangesPixelsInTheAlphaRangeInsideTheRectangle)
{
    struct Case {
        const RECT* rect;
        int lowest, highest;
        int changedLeft, changedTop, changedRight, changedBottom;   // changed when also in range
    };
    const RECT inner = {1, 1, 3, 3};
    // Cut to the image this leaves columns 2 and 3 of rows 0 and 1, which the table lists as 2, 0,
    // 4, 2.
    const RECT beyond = {2, -4, 40, 2};
    // The picture has just the alphas 128 and 255, so 300..400 and 0..127 change nothing even
    // without a rectangle. 200..255 changes the opaque pixels only. -10..0x80 changes only pixel
    // (3, 2), from 0x800000FF to 0x330000FF, and so shows that the upper end counts.
    const Case cases[] = {
        {nullptr, 0, 255, 0, 0, 4, 3}, {&inner, 0, 255, 1, 1, 3, 3}, {&beyond, 0, 255, 2, 0, 4, 2},
        {nullptr, 300, 400, 0, 0, 0, 0}, {nullptr, 0, 127, 0, 0, 4, 3}, {nullptr, 200, 255, 0, 0, 4, 3},
        {nullptr, -10, 0x80, 0, 0, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lowest << ".." << c.highest);
        // The call changes the image in place, so each case needs a new one.
        BitmapPtr image = TopRowRed();
        Gdiplus_SetBitmapAlpha(image.get(), c.rect, 0x33, c.lowest, c.highest);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const ARGB before = (x == 3 && y == 2) ? 0x800000FF : (y == 0 ? 0xFFFF0000 : 0xFF0000FF);
                const int a = int(before >> 24);
                const bool inside = x >= c.changedLeft && x < c.changedRight && y >= c.changedTop && y < c.changedBottom;
                const bool inRange = c.lowest <= a && a <= c.highest;
                const ARGB expected = inside && inRange ? (before & 0xFFFFFF) | 0x33000000 : before;
                EXPECT_EQ(PixelAt(image.get(), x, y), expected) << x << "," << y;
            }
        }
    }
    Gdiplus_SetBitmapAlpha(nullptr, nullptr, 0, 0, 255);
}

// The region of the pixels with alpha >= threshold, built one run at a time.
HRGN RegionRunByRun(int width, int height, ARGB (*pixel)(int, int), BYTE threshold)
{
    // CombineRgn needs an existing region as its destination, so the result starts as an empty
    // one.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            if ((pixel(x, y) >> 24) < threshold) {
                ++x;
                continue;
            }
            // A run is half open, from x up to but not including end, which fits the exclusive
            // right edge of a region rectangle. In row 0 of the alpha ramp with threshold 0x80, x
            // * 16 reaches 128 at x = 8, so the run is 8 to 16.
            int end = x;
            while (end < width && (pixel(end, y) >> 24) >= threshold)
                ++end;
            HRGN run = CreateRectRgn(x, y, end, y + 1);
            CombineRgn(region, region, run, RGN_OR);
            // CombineRgn has taken over the area of the run, so its handle can go at once. Without
            // this every run would use up a GDI handle.
            DeleteObject(run);
            x = end;
        }
    }
    // The caller owns the region and deletes it.
    return region;
}

TEST(CreateRgnFromBitmap, EqualsTheRegionBuiltRunByRun)
{
    struct Case {
        const char* what;
        int width, height;
        // A plain function pointer, so that the same rule can draw the image and build the
        // expected region. The lambdas convert to it because they capture nothing.
        ARGB (*pixel)(int, int);
        BYTE threshold;
    };
    // In the last case one pixel in five along a row has alpha 0x10, one below the threshold 0x11,
    // so no run is wider than four pixels and the runs shift from row to row.
    const Case cases[] = {
        {"threshold 0 takes all", 7, 5, [](int, int) -> ARGB { return 0; }, 0},
        {"transparent gives empty", 7, 5, [](int, int) -> ARGB { return 0x00FFFFFF; }, 1},
        {"alpha ramp", 16, 4, [](int x, int y) -> ARGB { return ARGB(x * 16 + y) << 24; }, 0x80},
        // 2100 single-pixel runs: more than one block of rectangles.
        {"checkerboard", 60, 70, [](int x, int y) -> ARGB { return (x + y) % 2 ? 0xFF000000 : 0; }, 0xFF},
        {"runs across many blocks", 101, 90, [](int x, int y) -> ARGB { return (x * 7 + y * 3) % 5 ? 0xFF000000 : 0x10000000; }, 0x11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapPtr image = MakeImage(c.width, c.height, c.pixel);
        HRGN region = Gdiplus_CreateRgnFromBitmap(image.get(), c.threshold);
        ASSERT_NE(region, nullptr);
        HRGN expected = RegionRunByRun(c.width, c.height, c.pixel, c.threshold);
        // EqualRgn compares the area covered, so it does not matter in which pieces or order
        // either region was put together.
        EXPECT_TRUE(EqualRgn(region, expected));
        DeleteObject(expected);
        DeleteObject(region);
    }
}

TEST(CreateRgnFromBitmap, FullAndEmptyRegions)
{
    BitmapPtr image(Gdiplus_CreateColorBmp(7, 5, 0x00000000));
    HRGN all = Gdiplus_CreateRgnFromBitmap(image.get(), 0);
    RECT box = {};
    // SIMPLEREGION means a single rectangle, so the full rows must have merged into one area
    // without gaps.
    EXPECT_EQ(GetRgnBox(all, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 5);
    HRGN none = Gdiplus_CreateRgnFromBitmap(image.get(), 1);
    // An empty region is still a valid handle: GetRgnBox would return 0 for a null one, while
    // NULLREGION is 1.
    EXPECT_EQ(GetRgnBox(none, &box), NULLREGION);
    DeleteObject(all);
    DeleteObject(none);
    EXPECT_EQ(Gdiplus_CreateRgnFromBitmap(nullptr, 0), nullptr);
}

} // namespace

// Tries strides around the length of one row, which is the width after cutting to the image times
// the bytes per pixel. Four 32-bit pixels need 16 bytes, so 15 is refused and 16 accepted, with
// either sign; three 24-bit pixels need 9, so 8 is refused.
TEST(GetBitmapBuffer, AStrideShorterThanARowIsRefusedAndWritesNothing)
{
    BitmapPtr image = TopRowRed();   // 4 x 3
    struct Case {
        RECT rect;
        PixelFormat format;
        int stride;
        bool accepted;
    };
    const Case cases[] = {
        {{0, 0, 4, 3}, PixelFormat32bppARGB, 15, false},
        {{0, 0, 4, 3}, PixelFormat32bppARGB, 4, false},
        {{0, 0, 4, 3}, PixelFormat32bppARGB, -15, false},
        {{0, 0, 3, 2}, PixelFormat24bppRGB, 8, false},
        {{-5, -5, 40, 40}, PixelFormat32bppARGB, 12, false},   // the limited rectangle is 4 wide
        {{0, 0, 4, 3}, PixelFormat32bppARGB, 16, true},
        {{0, 0, 4, 3}, PixelFormat32bppARGB, -16, true},       // rows upwards from the last one
        {{2, 1, 50, 2}, PixelFormat32bppARGB, 8, true},        // the limited rectangle is 2 wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stride " << c.stride << " format " << c.format);
        // height x |stride| bytes, as a caller sizes it, inside guard bytes.
        const size_t rows = 3, size = rows * size_t(std::abs(c.stride));
        std::vector<BYTE> block(size + 64, 0xA5);
        // With a negative stride the destination is the start of the last row in memory. For -16
        // the size is 48, so it points at 32 + 48 - 16 = 64 and the rows go to 64, 48 and 32, all
        // inside the guards.
        BYTE* destination = block.data() + 32 + (c.stride < 0 ? size - std::abs(c.stride) : 0);
        EXPECT_EQ(c.accepted, Gdiplus_GetBitmapBuffer(image.get(), &c.rect, c.format, destination, c.stride) != FALSE);
        for (size_t i = 0; i < 32; ++i) {
            EXPECT_EQ(0xA5, block[i]) << "written before the block";
            EXPECT_EQ(0xA5, block[32 + size + i]) << "written past the block";
        }
        // A refused call must leave the middle of the block alone too, which the guard loop does
        // not look at.
        if (!c.accepted) {
            EXPECT_EQ(std::vector<BYTE>(block.size(), 0xA5), block);
        }
    }
    // Negative: the first row of the image lands at the destination, the next above it.
    std::vector<BYTE> block(16 * 3, 0);
    const RECT whole = {0, 0, 4, 3};
    // Offset 32 is the last of three 16-byte rows, so image row 2 ends up at 32 - 2 * 16 = 0.
    ASSERT_TRUE(Gdiplus_GetBitmapBuffer(image.get(), &whole, PixelFormat32bppARGB, block.data() + 32, -16));
    UINT32 first, last;
    memcpy(&first, block.data() + 32, 4);
    memcpy(&last, block.data(), 4);
    EXPECT_EQ(PixelAt(image.get(), 0, 0), first);
    EXPECT_EQ(PixelAt(image.get(), 0, 2), last);
}
