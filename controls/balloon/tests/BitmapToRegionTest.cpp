/*
 * Builds small 24-bit pictures in memory, turns them into regions with BitmapToRegion and checks
 * which pixels stay. For whole shapes, one rule over (x, y) both paints the picture, through
 * MakePicture, and builds a reference region, through PixelByPixel; EqualRgn then compares the
 * two. Region and Bitmap hold the GDI handles meanwhile.
 */
#include "BitmapToRegion.h"

#include "BitmapUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const COLORREF kKey = RGB(255, 0, 0);
const COLORREF kInk = RGB(0, 0, 0);

// A 24-bit picture whose pixel (x, y) has colour(x, y); top-down or bottom-up rows.
HBITMAP MakePicture(int w, int h, bool topDown, const std::function<COLORREF(int, int)>& colour)
{
    void* bits = nullptr;
    // A positive height asks for top-down rows here and a negative one for bottom-up, the reverse
    // of the sign in a BITMAPINFOHEADER.
    HBITMAP bmp = CreateHBitmap(&bits, w, topDown ? h : -h, 24, nullptr, 0);
    if (!bmp)
        return nullptr;
    // DIB rows are padded to a multiple of 4 bytes: 7 pixels need 21 bytes and take 24.
    const int stride = (w * 3 + 3) & ~3;
    for (int y = 0; y < h; ++y) {
        // In a bottom-up picture of 5 rows, y = 0 is written to the last row in memory, row 4.
        BYTE* row = static_cast<BYTE*>(bits) + (size_t)(topDown ? y : h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            COLORREF c = colour(x, y);
            row[x * 3 + 0] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    return bmp;
}

// The region made one pixel at a time: what BitmapToRegion must equal.
HRGN PixelByPixel(int w, int h, const std::function<bool(int, int)>& kept)
{
    HRGN result = ::CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (kept(x, y)) {
                HRGN px = ::CreateRectRgn(x, y, x + 1, y + 1);
                ::CombineRgn(result, result, px, RGN_OR);
                ::DeleteObject(px);
            }
    return result;
}

// Deletes its region at the end of the scope, also when a failed ASSERT leaves the test early; a
// null handle is allowed.
struct Region {
    explicit Region(HRGN h) : handle(h) {}
    ~Region() { if (handle) ::DeleteObject(handle); }
    HRGN handle;
};

struct Bitmap {
    explicit Bitmap(HBITMAP h) : handle(h) {}
    ~Bitmap() { if (handle) ::DeleteObject(handle); }
    HBITMAP handle;
};

}  // namespace

TEST(BitmapToRegion, NullBitmapGivesNoRegion)
{
    EXPECT_EQ(BitmapToRegion(nullptr), nullptr);
}

TEST(BitmapToRegion, AllKeyIsEmptyAndNoKeyIsTheFullRectangle)
{
    // A picture of nothing but key colour gives a valid, empty region, which a caller can tell
    // from the null of a failure.
    Bitmap allKey(MakePicture(17, 9, true, [](int, int) { return kKey; }));
    Region empty(BitmapToRegion(allKey.handle));
    ASSERT_NE(empty.handle, nullptr);
    RECT box;
    EXPECT_EQ(::GetRgnBox(empty.handle, &box), NULLREGION);

    Bitmap noKey(MakePicture(17, 9, true, [](int, int) { return RGB(10, 200, 30); }));
    Region full(BitmapToRegion(noKey.handle));
    ASSERT_NE(full.handle, nullptr);
    EXPECT_EQ(::GetRgnBox(full.handle, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 17);
    EXPECT_EQ(box.bottom, 9);
}

TEST(BitmapToRegion, KeyColourBoundary)
{
    struct Case { COLORREF colour; bool cutOut; };
    // Red 255 with green and blue of at most 16 each is cut out; 17 in either of them, or red 254,
    // keeps the pixel.
    const Case cases[] = {
        {RGB(255, 0, 0), true},   {RGB(255, 16, 16), true}, {RGB(255, 16, 0), true},
        {RGB(255, 17, 0), false}, {RGB(255, 0, 17), false}, {RGB(254, 0, 0), false},
        {RGB(0, 0, 0), false},    {RGB(255, 255, 255), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << c.colour);
        // Key pixels on either side of the one tested.
        Bitmap bmp(MakePicture(3, 1, true, [&](int x, int) { return x == 1 ? c.colour : kKey; }));
        Region rgn(BitmapToRegion(bmp.handle));
        ASSERT_NE(rgn.handle, nullptr);
        EXPECT_EQ(::PtInRegion(rgn.handle, 1, 0) != FALSE, !c.cutOut);
        EXPECT_FALSE(::PtInRegion(rgn.handle, 0, 0));
        EXPECT_FALSE(::PtInRegion(rgn.handle, 2, 0));
    }
}

// The shape has no symmetry, so a mix-up of the row order shows: upside down, the dot at (6, 4)
// would land at (6, 0).
TEST(BitmapToRegion, RowsKeepTheirPlaceWhateverTheSourceRowOrder)
{
    // An L in the top-left corner and one dot at the bottom right.
    auto kept = [](int x, int y) { return (x == 0 && y <= 2) || (y == 0 && x <= 3) || (x == 6 && y == 4); };
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown ? "top-down source" : "bottom-up source");
        Bitmap bmp(MakePicture(7, 5, topDown, [&](int x, int y) { return kept(x, y) ? kInk : kKey; }));
        Region rgn(BitmapToRegion(bmp.handle));
        Region expected(PixelByPixel(7, 5, kept));
        ASSERT_NE(rgn.handle, nullptr);
        EXPECT_TRUE(::EqualRgn(rgn.handle, expected.handle));
    }
}

// No two kept pixels of a checkerboard touch sideways, so no runs can merge, and a run lost
// between blocks makes the regions differ.
TEST(BitmapToRegion, ManyRunsGiveTheUnionOfAllRuns)
{
    // A checkerboard of 120 x 40: 2400 one-pixel runs, more than one block.
    auto kept = [](int x, int y) { return (x + y) % 2 == 0; };
    Bitmap bmp(MakePicture(120, 40, true, [&](int x, int y) { return kept(x, y) ? kInk : kKey; }));
    Region rgn(BitmapToRegion(bmp.handle));
    Region expected(PixelByPixel(120, 40, kept));
    ASSERT_NE(rgn.handle, nullptr);
    EXPECT_TRUE(::EqualRgn(rgn.handle, expected.handle));
}

TEST(BitmapToRegion, BitmapStillSelectedElsewhereIsAFailureNotAWrongShape)
{
    Bitmap bmp(MakePicture(8, 8, true, [](int x, int) { return x < 4 ? kInk : kKey; }));
    HDC dc = ::CreateCompatibleDC(nullptr);
    // A bitmap can be selected into one DC at a time, so BitmapToRegion cannot use it while this
    // DC holds it. Selecting the old one back releases it, and the rest of the test checks that
    // the same bitmap then gives the right region.
    HGDIOBJ old = ::SelectObject(dc, bmp.handle);
    EXPECT_EQ(BitmapToRegion(bmp.handle), nullptr);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);

    Region rgn(BitmapToRegion(bmp.handle));
    Region expected(PixelByPixel(8, 8, [](int x, int) { return x < 4; }));
    ASSERT_NE(rgn.handle, nullptr);
    EXPECT_TRUE(::EqualRgn(rgn.handle, expected.handle));
}
