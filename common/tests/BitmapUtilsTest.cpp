// Rectangle limiting and DIB sections.
#include "BitmapUtils.h"

#include <gtest/gtest.h>

namespace {

struct BoundCase {
    RECT rect;
    RECT expected;
    BOOL notEmpty;
};

TEST(BoundRect, LimitsToTheBounds)
{
    const RECT bounds = {10, 20, 110, 70};
    // Each edge is clamped into the bounds on its own, so a rectangle wholly to one side collapses
    // onto that side. For {-50, 30, 5, 40}, left and right both become 10, the width is 0 and the
    // answer is FALSE. An inverted rectangle collapses onto its left and top edges: {40, 50, 30,
    // 40} gives {40, 50, 40, 50}.
    const BoundCase cases[] = {
        {{20, 30, 40, 50}, {20, 30, 40, 50}, TRUE},      // inside
        {{0, 0, 200, 200}, {10, 20, 110, 70}, TRUE},     // around
        {{100, 60, 130, 90}, {100, 60, 110, 70}, TRUE},  // over the bottom-right corner
        {{-50, 30, 5, 40}, {10, 30, 10, 40}, FALSE},     // wholly left
        {{120, 30, 150, 40}, {110, 30, 110, 40}, FALSE}, // wholly right
        {{20, 0, 30, 10}, {20, 20, 30, 20}, FALSE},      // wholly above
        {{20, 80, 30, 99}, {20, 70, 30, 70}, FALSE},     // wholly below
        {{40, 50, 30, 40}, {40, 50, 40, 50}, FALSE},     // inverted
        {{10, 20, 10, 20}, {10, 20, 10, 20}, FALSE},     // empty
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                        << c.rect.bottom);
        // The -1 values match no expected edge, so the result must be written even when the
        // function returns FALSE.
        RECT result = {-1, -1, -1, -1};
        EXPECT_EQ(BoundRect(&result, &c.rect, &bounds), c.notEmpty);
        EXPECT_TRUE(EqualRect(&result, &c.expected));
        // Source and destination may be the same rectangle, so an edge must not be overwritten
        // while its old value is still needed.
        RECT inPlace = c.rect;
        BoundRect(&inPlace, &inPlace, &bounds);
        EXPECT_TRUE(EqualRect(&inPlace, &c.expected));
    }
    RECT result;
    EXPECT_FALSE(BoundRect(nullptr, &bounds, &bounds));
    EXPECT_FALSE(BoundRect(&result, nullptr, &bounds));
    EXPECT_FALSE(BoundRect(&result, &bounds, nullptr));
}

TEST(CreateHBitmap, PositiveHeightGivesTopDownRows)
{
    // The sign of the height works opposite to the GDI header convention, where a positive height
    // means bottom-up rows. Here 3 puts the first row in memory at y = 0, and -3 puts it at y = 2.
    for (int height : {3, -3}) {
        SCOPED_TRACE(height);
        void* bits = nullptr;
        HBITMAP bitmap = CreateHBitmap(&bits, 2, height, 32, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_NE(bits, nullptr);
        // A 32-bit DIB pixel holds red in bits 16 to 23, while a COLORREF holds it in the low
        // byte. That is why this red is compared with RGB(255, 0, 0) and not with the same number.
        static_cast<UINT32*>(bits)[0] = 0x00FF0000;   // first row in memory, red
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        const int rowOfFirstPixels = height > 0 ? 0 : 2;
        EXPECT_EQ(GetPixel(dc, 0, rowOfFirstPixels), RGB(255, 0, 0));
        // The opposite outer row, 2 for 0 and 0 for 2, is still black because nothing has been
        // written to it.
        EXPECT_EQ(GetPixel(dc, 0, 2 - rowOfFirstPixels), RGB(0, 0, 0));
        // A bitmap can't be deleted while it is selected into a device context, so the old object
        // goes back first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST(CreateHBitmap, SizesAndDepths)
{
    struct Case {
        int width, height, bpp;
        bool made;
        LONG stride;
    };
    // Rows are padded to a multiple of four bytes. Five pixels at 24 bits take 15 bytes and give a
    // stride of 16; at 1 bit they take 5 bits and give 4. Unsupported depths and sizes of zero or
    // a negative width must make no bitmap.
    const Case cases[] = {{5, 2, 24, true, 16}, {5, 2, 8, true, 8}, {5, 2, 1, true, 4}, {5, 2, 4, true, 4},
                          {5, 2, 16, true, 12}, {5, 2, 32, true, 20}, {5, 2, 7, false, 0}, {0, 2, 32, false, 0},
                          {5, 0, 32, false, 0}, {-5, 2, 32, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bpp);
        // Starts non-null so that a failed call is seen to reset the pointer.
        void* bits = reinterpret_cast<void*>(1);
        HBITMAP bitmap = CreateHBitmap(&bits, c.width, c.height, c.bpp, nullptr, 0);
        EXPECT_EQ(bitmap != nullptr, c.made);
        EXPECT_EQ(bits != nullptr, c.made);
        if (!bitmap)
            continue;
        BITMAP info = {};
        ASSERT_EQ(GetObjectW(bitmap, sizeof(info), &info), int(sizeof(info)));
        EXPECT_EQ(info.bmWidthBytes, c.stride);
        EXPECT_EQ(info.bmBitsPixel, c.bpp);
        DeleteObject(bitmap);
    }
    // The pointer to the bits is optional; the bitmap is made without it.
    HBITMAP withoutPointer = CreateHBitmap(nullptr, 4, 4, 32, nullptr, 0);
    EXPECT_NE(withoutPointer, nullptr);
    DeleteObject(withoutPointer);
}

TEST(CreateHBitmap, ColourTableForEightBitsOrFewer)
{
    const RGBQUAD given[] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    struct Case {
        int bpp;
        const RGBQUAD* colors;
        int count;
    };
    // Three colours for a 1-bit bitmap are more than its table can hold, so just the first two are
    // expected there. With 8 bits, the entries after the third stay black.
    const Case cases[] = {{8, nullptr, 0}, {8, given, 3}, {4, nullptr, 0}, {1, nullptr, 0}, {1, given, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bpp, " << c.count << " colours");
        HBITMAP bitmap = CreateHBitmap(nullptr, 4, 4, c.bpp, c.colors, c.count);
        ASSERT_NE(bitmap, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        // GetDIBColorTable reads the table of the bitmap selected into the device context.
        HGDIOBJ old = SelectObject(dc, bitmap);
        RGBQUAD table[256] = {};
        const int entries = 1 << c.bpp;
        ASSERT_EQ(GetDIBColorTable(dc, 0, 256, table), UINT(entries));
        for (int i = 0; i < entries; ++i) {
            RGBQUAD expected = {};
            if (c.colors && i < c.count) {
                expected = c.colors[i];
            } else if (!c.colors) {
                // Without given colours the table is an even grey ramp from black to white. At 4
                // bits the step is 255 / 15 = 17, so entry 3 is 51; at 1 bit the entries are 0 and
                // 255.
                const BYTE level = BYTE(i * 255 / (entries - 1));
                expected = {level, level, level, 0};
            }
            EXPECT_EQ(table[i].rgbRed, expected.rgbRed) << i;
            EXPECT_EQ(table[i].rgbGreen, expected.rgbGreen) << i;
            EXPECT_EQ(table[i].rgbBlue, expected.rgbBlue) << i;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

} // namespace
