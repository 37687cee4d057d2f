// New images made from an image: copies, resizing and arranging by mode,
// cut-outs and grey copies.
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Gdiplus;
using namespace image_test;

namespace {

const ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
const ARGB kBackground = 0xFF202020;

// 200 x 100: four 50-pixel columns, red, green, blue, yellow.
BitmapPtr Columns200x100() { return MakeColumns({kRed, kGreen, kBlue, kYellow}, 50, 100); }

// The colour at the middle of each of n equal columns across the image.
std::vector<ARGB> ColumnMiddles(Bitmap* image, int n)
{
    std::vector<ARGB> colors;
    const int width = int(image->GetWidth());
    // Multiplies before dividing to keep the rounding small. For a width of 200 and n = 4 the
    // samples are at 25, 75, 125 and 175, far from the edges where scaling mixes neighbouring
    // colours.
    for (int i = 0; i < n; ++i)
        colors.push_back(PixelAt(image, width * (2 * i + 1) / (2 * n), int(image->GetHeight()) / 2));
    return colors;
}

void ExpectColors(const std::vector<ARGB>& actual, const std::vector<ARGB>& expected)
{
    // Stops this helper when the counts differ, as the loop would otherwise read past the end of
    // expected. The calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_PRED3(SameColor, actual[i], expected[i], 2) << "column " << i;
}

// One row of the tables for both resizing and arranging. The arranging test also takes the number
// of samples from the length of columns, while the resizing test always takes four.
struct ModeCase {
    int mode;
    int width, height;        // requested
    int outWidth, outHeight;  // 0: NULL expected
    std::vector<ARGB> columns;
};

TEST(ResizeBitmap, ModesOnColumns)
{
    BitmapPtr source = Columns200x100();
    const std::vector<ARGB> all = {kRed, kGreen, kBlue, kYellow};
    // Mode 0 stretches to the exact size. Mode 1 uses the smaller of the two scales and mode 2 the
    // larger: for 400 x 100 the scales are 2 and 1, which gives 200 x 100 and 400 x 200. Modes 3
    // and 4 keep the 2:1 shape too, with the requested width or height. Modes outside 0 to 4 and
    // zero sizes give NULL.
    const ModeCase cases[] = {
        {0, 100, 100, 100, 100, all}, {1, 100, 100, 100, 50, all}, {2, 100, 100, 200, 100, all},
        {3, 100, 100, 100, 50, all},  {4, 100, 100, 200, 100, all}, {5, 100, 100, 0, 0, {}},
        {-1, 100, 100, 0, 0, {}},     {1, 400, 100, 200, 100, all}, {2, 400, 100, 400, 200, all},
        {0, 0, 100, 0, 0, {}},        {1, 100, 0, 0, 0, {}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to " << c.width << "x" << c.height);
        BitmapPtr result(Gdiplus_ResizeBitmap(source.get(), c.width, c.height, c.mode, kBackground));
        if (c.outWidth == 0) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->GetWidth(), UINT(c.outWidth));
        EXPECT_EQ(result->GetHeight(), UINT(c.outHeight));
        EXPECT_EQ(result->GetPixelFormat(), PixelFormat32bppARGB);
        // All four columns must be there in every mode, since resizing never cuts the picture.
        ExpectColors(ColumnMiddles(result.get(), 4), c.columns);
    }
    EXPECT_EQ(Gdiplus_ResizeBitmap(nullptr, 10, 10, 0, 0), nullptr);
}

TEST(DisposeBitmapByMode, ModesOnColumns)
{
    BitmapPtr source = Columns200x100();
    // Mode 0 fills the target and cuts what is over: 100 x 100 needs scale 1, so 50 pixels go on
    // each side and green and blue stay. Mode 3 on 300 x 100 leaves (300 - 200) / 2 = 50 pixels of
    // background left and right, which makes six columns of 50. Mode 1 returns 100 x 50, smaller
    // than asked for, and mode 4 squeezes the whole picture into the target.
    const ModeCase cases[] = {
        {0, 100, 100, 100, 100, {kGreen, kBlue}},                   // central 100 x 100 part
        {0, 100, 25, 100, 25, {kRed, kGreen, kBlue, kYellow}},      // all of the width at 4:1
        {1, 100, 100, 100, 50, {kRed, kGreen, kBlue, kYellow}},
        {2, 100, 100, 100, 100, {kRed, kGreen}},                    // 1:1, the part that fits
        {3, 100, 100, 100, 100, {kGreen, kBlue}},                   // centre 1:1
        {3, 300, 100, 300, 100, {kBackground, kRed, kGreen, kBlue, kYellow, kBackground}},
        {4, 100, 100, 100, 100, {kRed, kGreen, kBlue, kYellow}},
        {5, 100, 100, 0, 0, {}},
        {0, 0, 100, 0, 0, {}},
        {0, 100, 0, 0, 0, {}},
        {2, 0, 0, 0, 0, {}},
        {3, -5, 100, 0, 0, {}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to " << c.width << "x" << c.height);
        BitmapPtr result(Gdiplus_DisposeBitmapByMode(source.get(), c.width, c.height, c.mode, kBackground));
        if (c.outWidth == 0) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->GetWidth(), UINT(c.outWidth));
        EXPECT_EQ(result->GetHeight(), UINT(c.outHeight));
        // Takes as many samples as the case lists, so each one falls in the middle of a visible
        // column.
        ExpectColors(ColumnMiddles(result.get(), int(c.columns.size())), c.columns);
    }
    EXPECT_EQ(Gdiplus_DisposeBitmapByMode(nullptr, 10, 10, 0, 0), nullptr);
}

TEST(DisposeBitmapByMode, CentreOnALargerTargetKeepsTheBackgroundAround)
{
    BitmapPtr source = Columns200x100();
    // The 200 x 100 picture lies at (50, 50) on the 300 x 200 target and covers rows 50 to 149.
    // Rows 25 and 175 are therefore pure background and must match exactly, while x = 75 and x =
    // 225 are the middles of the red and yellow columns.
    BitmapPtr result(Gdiplus_DisposeBitmapByMode(source.get(), 300, 200, 3, kBackground));
    ASSERT_TRUE(result);
    EXPECT_PRED3(SameColor, PixelAt(result.get(), 150, 25), kBackground, 0);    // above
    EXPECT_PRED3(SameColor, PixelAt(result.get(), 150, 175), kBackground, 0);   // below
    EXPECT_PRED3(SameColor, PixelAt(result.get(), 75, 100), kRed, 2);
    EXPECT_PRED3(SameColor, PixelAt(result.get(), 225, 100), kYellow, 2);
}

// 30 x 30 in nine 10 x 10 blocks of different colours.
ARGB Block(int x, int y) { return 0xFF000000 | ARGB((x / 10) * 0x50) << 16 | ARGB((y / 10) * 0x50) << 8 | 0x40; }

TEST(DisposeBitmapByMode, TilingCutsTheEdgeCellsInsteadOfSqueezingThem)
{
    BitmapPtr tile = MakeImage(30, 30, Block);
    // 100 is three tiles and 10 pixels, 70 is two tiles and 10 pixels, so the last cells have room
    // for one block of a tile.
    BitmapPtr result(Gdiplus_DisposeBitmapByMode(tile.get(), 100, 70, 2, kBackground));
    ASSERT_TRUE(result);
    // Samples the middle of every 10 x 10 block. At x = 95 the expected colour is that of 95 % 30
    // = 5, the first block; a squeezed tile would show all three blocks in those 10 pixels. Blocks
    // differ by 0x50 in a channel, far more than the tolerance.
    for (int y = 5; y < 70; y += 10)
        for (int x = 5; x < 100; x += 10)
            EXPECT_PRED3(SameColor, PixelAt(result.get(), x, y), Block(x % 30, y % 30), 2) << x << "," << y;
}

TEST(CopiesAndCutOuts, KeepOrSetFormatSizeAndPixels)
{
    BitmapPtr source = Columns200x100();
    BitmapPtr as24(Gdiplus_ModifyBitmapFormat(source.get(), PixelFormat24bppRGB));
    ASSERT_TRUE(as24);
    EXPECT_EQ(as24->GetPixelFormat(), PixelFormat24bppRGB);
    // The copy is made from the 24-bit image, because a copy that always came out as 32-bit would
    // go unnoticed with the source.
    BitmapPtr copy24(Gdiplus_CopyBitmap(as24.get()));
    ASSERT_TRUE(copy24);
    EXPECT_EQ(copy24->GetPixelFormat(), PixelFormat24bppRGB);
    ExpectColors(ColumnMiddles(copy24.get(), 4), {kRed, kGreen, kBlue, kYellow});

    BitmapPtr stretched(Gdiplus_StretchBitmap(source.get(), 20, 3));
    ASSERT_TRUE(stretched);
    EXPECT_EQ(stretched->GetWidth(), 20u);
    EXPECT_EQ(stretched->GetHeight(), 3u);
    EXPECT_EQ(Gdiplus_StretchBitmap(source.get(), 0, 3), nullptr);
    EXPECT_EQ(Gdiplus_StretchBitmap(source.get(), 3, 0), nullptr);

    const SIZE small = {40, 20};
    // As left, top, right, bottom this is the same area as x = 50, y = 0, 100 x 100 in the other
    // call. Both cut-outs must show green and blue, one at its own size and one scaled to 40 x 20.
    const RECT middle = {50, 0, 150, 100};
    BitmapPtr cut(Gdiplus_GetBitmapFromBitmap(source.get(), 50, 0, 100, 100, nullptr));
    BitmapPtr cutSized(Gdiplus_GetBitmapFromBitmapByRect(source.get(), &middle, &small));
    ASSERT_TRUE(cut);
    ASSERT_TRUE(cutSized);
    EXPECT_EQ(cut->GetWidth(), 100u);
    EXPECT_EQ(cutSized->GetWidth(), 40u);
    EXPECT_EQ(cutSized->GetHeight(), 20u);
    ExpectColors(ColumnMiddles(cut.get(), 2), {kGreen, kBlue});
    ExpectColors(ColumnMiddles(cutSized.get(), 2), {kGreen, kBlue});

    EXPECT_EQ(Gdiplus_GetBitmapFromBitmapByRect(source.get(), nullptr, nullptr), nullptr);
    EXPECT_EQ(Gdiplus_CopyBitmap(nullptr), nullptr);
    EXPECT_EQ(Gdiplus_ModifyBitmapFormat(nullptr, PixelFormat32bppARGB), nullptr);
    EXPECT_EQ(Gdiplus_StretchBitmap(nullptr, 3, 3), nullptr);
    EXPECT_EQ(Gdiplus_GetBitmapFromBitmap(nullptr, 0, 0, 3, 3, nullptr), nullptr);
}

struct GrayCase {
    ARGB color;
    BYTE grey;
};

// The greys agree with (77 * R + 150 * G + 29 * B) / 256 rounded down: full blue gives 29 * 255 /
// 256 = 28.9, so 28, and white stays 255 because the weights add up to 256.
const GrayCase kGreys[] = {
    {0xFFFFFFFF, 255}, {0xFFFF0000, 76}, {0x8000FF00, 149}, {0x400000FF, 28}, {0x00000000, 0}, {0xFF808080, 128},
};

TEST(Gray, WeightedGreyKeepsAlphaIn32Bits)
{
    BitmapPtr source = MakeImage(int(std::size(kGreys)), 1, [](int x, int) { return kGreys[x].color; });
    BitmapPtr grey(Gdiplus_Gray(source.get()));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->GetPixelFormat(), PixelFormat32bppARGB);
    for (size_t i = 0; i < std::size(kGreys); ++i) {
        const ARGB g = kGreys[i].grey;
        // Alpha comes from the source and does not scale the grey: 0x8000FF00 becomes 0x80959595,
        // as 149 is 0x95.
        EXPECT_EQ(PixelAt(grey.get(), int(i), 0), (kGreys[i].color & 0xFF000000) | g << 16 | g << 8 | g) << i;
    }
    EXPECT_EQ(Gdiplus_Gray(nullptr), nullptr);
}

// Caller memory with padded rows, top-down or bottom-up; the grey copy has
// its own, tighter rows.
class GrayCallerPixels : public ::testing::TestWithParam<bool> {
protected:
    // Five pixels take 5 bytes at 8 bits and 15 at 24 bits, so a stride of 20 leaves unused bytes
    // at the end of each row in both tests.
    static const int kWidth = 5, kHeight = 3, kStride = 20;
    BYTE m_pixels[kHeight][kStride];

    // Bottom-up, the picture starts at the last row in memory and the stride is negative.
    // PictureRow(2) is then m_pixels[2] - 40 bytes, which is m_pixels[0].
    BYTE* FirstRow() { return GetParam() ? m_pixels[kHeight - 1] : m_pixels[0]; }
    int Stride() const { return GetParam() ? -kStride : kStride; }
    // Row y of the picture as the caller's memory holds it.
    BYTE* PictureRow(int y) { return FirstRow() + y * Stride(); }
};

TEST_P(GrayCallerPixels, EightBitIndicesAreCopiedRowByRow)
{
    // The pixel values run from 0 to 24 and are all different, so a padding byte of 0xEE or a
    // pixel from a wrong row shows up in the result.
    memset(m_pixels, 0xEE, sizeof(m_pixels));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            PictureRow(y)[x] = BYTE(10 * y + x);
    BitmapPtr source(Gdiplus_LoadBitmapFromImageBits(FirstRow(), kWidth, kHeight, Stride(), PixelFormat8bppIndexed));
    ASSERT_TRUE(source);
    BitmapPtr grey(Gdiplus_Gray(source.get()));
    ASSERT_TRUE(grey);
    ASSERT_EQ(grey->GetPixelFormat(), PixelFormat8bppIndexed);
    Rect whole(0, 0, kWidth, kHeight);
    BitmapData data = {};
    // Locking in the image's own indexed format gives the stored indices, without a palette
    // look-up.
    ASSERT_EQ(grey->LockBits(&whole, ImageLockModeRead, PixelFormat8bppIndexed, &data), Ok);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(static_cast<BYTE*>(data.Scan0)[y * data.Stride + x], BYTE(10 * y + x)) << x << "," << y;
    grey->UnlockBits(&data);
}

TEST_P(GrayCallerPixels, TwentyFourBitRowsUseTheirOwnStride)
{
    memset(m_pixels, 0, sizeof(m_pixels));
    // Bytes in memory order blue, green, red: the pixels are red, green, blue, white and black.
    const BYTE bgr[kWidth][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}, {0, 0, 0}};
    const BYTE expected[kWidth] = {76, 149, 28, 255, 0};
    // All rows hold the same colours, so a row found with the wrong stride shows them shifted.
    for (int y = 0; y < kHeight; ++y)
        memcpy(PictureRow(y), bgr, sizeof(bgr));
    BitmapPtr source(Gdiplus_LoadBitmapFromImageBits(FirstRow(), kWidth, kHeight, Stride(), PixelFormat24bppRGB));
    ASSERT_TRUE(source);
    BitmapPtr grey(Gdiplus_Gray(source.get()));
    ASSERT_TRUE(grey);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const ARGB g = expected[x];
            // 24-bit pixels carry no alpha and read back as opaque.
            EXPECT_EQ(PixelAt(grey.get(), x, y), 0xFF000000 | g << 16 | g << 8 | g) << x << "," << y;
        }
}

// Runs each TEST_P twice; true stands for bottom-up rows.
INSTANTIATE_TEST_SUITE_P(TopDownAndBottomUp, GrayCallerPixels, ::testing::Bool());

} // namespace
