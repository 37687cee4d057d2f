// Drawing on a caller's graphics object.
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Gdiplus;
using namespace image_test;

namespace {

// Draws on a small black bitmap and reads single pixels back to see where the image, shape or text
// landed. The fixture builds the bitmap and a graphics object on it before each test, and tests
// that need a fresh surface midway call SetUp again. Most source images are vertical colour
// columns, so the colour at a probe tells which part of the source was drawn there. A probe that
// still has the canvas colour shows that the drawing stayed inside its bounds.
const ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
const ARGB kCanvas = 0xFF000000;

// A 120 x 120 black canvas and a graphics object on it.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_canvas.reset(Gdiplus_CreateColorBmp(120, 120, kCanvas));
        ASSERT_TRUE(m_canvas);
        m_graphics.reset(new Graphics(m_canvas.get()));
        ASSERT_EQ(m_graphics->GetLastStatus(), Ok);
    }

    // GDI+ may hold drawing back in a batch, so it is flushed synchronously before the bitmap is
    // read; otherwise a probe could see the old pixel.
    ARGB At(int x, int y)
    {
        m_graphics->Flush(FlushIntentionSync);
        return PixelAt(m_canvas.get(), x, y);
    }

    // Samples every third pixel in both directions, 40 x 40 points, and wants the exact canvas
    // colour. A filled area of at least 3 x 3 pixels always covers a sample.
    bool Untouched()
    {
        for (int y = 0; y < 120; y += 3)
            for (int x = 0; x < 120; x += 3)
                if (At(x, y) != kCanvas)
                    return false;
        return true;
    }

    BitmapPtr m_canvas;
    // Declared after m_canvas and so destroyed before it at the end of a test, while the bitmap it
    // draws on still exists.
    std::unique_ptr<Graphics> m_graphics;
};

using DrawBitmapTest = Canvas;

// The first installed font family (the generic families may be missing).
bool AnyFontFamily(FontFamily* family)
{
    // Asks for one family only, and only when the collection has some; the returned count confirms
    // that the family was filled in.
    InstalledFontCollection fonts;
    int found = 0;
    return fonts.GetFamilyCount() > 0 && fonts.GetFamilies(1, family, &found) == Ok && found == 1;
}

// 200 x 100: four 50-pixel columns.
BitmapPtr Columns200x100() { return MakeColumns({kRed, kGreen, kBlue, kYellow}, 50, 100); }

// One call of Gdiplus_DrawBitmap and the pixels to check afterwards. A null source means the whole
// image.
struct DrawCase {
    const char* what;
    int mode;
    RECT target;
    const RECT* source;
    struct Probe {
        int x, y;
        ARGB color;
    };
    std::vector<Probe> probes;
};

// The blue column (x 100 to 149) and the yellow one (150 to 199) of the 200 x 100 image.
const RECT kRightHalf = {100, 0, 200, 100};

TEST_F(DrawBitmapTest, ModesPlaceTheImageInTheTarget)
{
    // Mode 1 into the 100 x 100 target scales 200 x 100 by one half to 100 x 50 and centres it, so
    // it covers y 35 to 84: y = 40 is blue at x = 72, while y = 30 and y = 90 stay black. Mode 3
    // keeps the size and shows the middle 100 source pixels, green then blue. The right half in a
    // 120 x 120 target leaves a margin of 10 on each side, so x = 5 and x = 115 stay black.
    BitmapPtr image = Columns200x100();
    const DrawCase cases[] = {
        {"0: whole image squeezed (k = 1)", 0, {10, 10, 110, 110}, nullptr,
         {{22, 60, kRed}, {47, 60, kGreen}, {72, 60, kBlue}, {97, 60, kYellow}, {5, 60, kCanvas}, {115, 60, kCanvas}}},
        {"0: centred part of the source's proportions", 0, {10, 10, 110, 35}, nullptr,
         {{30, 20, kGreen}, {90, 20, kBlue}, {60, 40, kCanvas}}},
        {"1: fit, centred vertically", 1, {10, 10, 110, 110}, nullptr,
         {{22, 60, kRed}, {97, 60, kYellow}, {60, 30, kCanvas}, {72, 40, kBlue}, {60, 90, kCanvas}}},
        {"3: centre 1:1", 3, {10, 10, 110, 110}, nullptr,
         {{30, 60, kGreen}, {90, 60, kBlue}}},
        {"3: smaller source centred 1:1", 3, {0, 0, 120, 120}, &kRightHalf,
         {{15, 60, kBlue}, {95, 60, kYellow}, {5, 60, kCanvas}, {60, 5, kCanvas}, {115, 60, kCanvas}}},
        {"other: stretched", 7, {10, 10, 110, 35}, nullptr,
         {{22, 20, kRed}, {97, 20, kYellow}}},
        {"source rectangle", 9, {0, 0, 120, 120}, &kRightHalf, {{30, 60, kBlue}, {90, 60, kYellow}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case on a fresh canvas, so the colours of the previous case cannot satisfy a
        // probe.
        SetUp();
        Gdiplus_DrawBitmap(m_graphics.get(), &c.target, image.get(), c.source, c.mode);
        EXPECT_EQ(m_graphics->GetLastStatus(), Ok);
        for (const DrawCase::Probe& p : c.probes)
            EXPECT_PRED3(SameColor, At(p.x, p.y), p.color, 2) << p.x << "," << p.y;
    }
}

// 30 x 30 in three 10-pixel columns.
BitmapPtr ThreeColumns() { return MakeColumns({kRed, kGreen, kBlue}, 10, 30); }

TEST_F(DrawBitmapTest, TilingSqueezesTheWholeSourceIntoTheEdgeCells)
{
    BitmapPtr tile = ThreeColumns();
    // The cells start at x 10, 40, 70 and 100 and at y 10, 40 and 70. The last column and the last
    // row are only 10 pixels deep.
    const RECT target = {10, 10, 110, 80};   // 100 x 70: 4 x 3 cells
    Gdiplus_DrawBitmap(m_graphics.get(), &target, tile.get(), nullptr, 2);
    // Covers the three full-width columns. y = 75 is in the shallow bottom row and y = 15 in a
    // full one.
    for (int cell = 0; cell < 3; ++cell) {
        EXPECT_PRED3(SameColor, At(10 + cell * 30 + 5, 75), kRed, 2);
        EXPECT_PRED3(SameColor, At(10 + cell * 30 + 25, 15), kBlue, 2);
    }
    // The last column is 10 wide and still shows all three colours.
    EXPECT_PRED3(SameColor, At(100, 50), kRed, 2);
    // Cropping the tile instead of squeezing it would show only its red column here, since red
    // alone is 10 pixels wide.
    EXPECT_PRED3(SameColor, At(108, 50), kBlue, 2);
    // Five pixels below the target's bottom edge at 80, so the tiles must not spill over.
    EXPECT_PRED3(SameColor, At(60, 85), kCanvas, 0);
}

TEST_F(DrawBitmapTest, EmptyTargetOrSourceDrawsNothing)
{
    BitmapPtr image = Columns200x100();
    // The targets have no width, no height, and negative width and height. The empty source
    // further down has no width.
    const RECT flat = {10, 10, 10, 90};
    const RECT low = {10, 10, 90, 10};
    const RECT inverted = {90, 90, 10, 10};
    const RECT target = {0, 0, 100, 100};
    const RECT emptySource = {5, 5, 5, 50};
    for (int mode = 0; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        Gdiplus_DrawBitmap(m_graphics.get(), &flat, image.get(), nullptr, mode);
        Gdiplus_DrawBitmap(m_graphics.get(), &low, image.get(), nullptr, mode);
        Gdiplus_DrawBitmap(m_graphics.get(), &inverted, image.get(), nullptr, mode);
        Gdiplus_DrawBitmap(m_graphics.get(), &target, image.get(), &emptySource, mode);
        EXPECT_TRUE(Untouched());
    }
}

using DrawAlphaBitmapTest = Canvas;

TEST_F(DrawAlphaBitmapTest, OpacityIsAlphaOver256)
{
    BitmapPtr white(Gdiplus_CreateColorBmp(20, 20, 0xFFFFFFFF));
    struct Case {
        BYTE alpha;
        int low, high;
    };
    // White over black gives 255 * alpha / 256: about 254 for alpha 255, 127.5 for 128 and 0 for
    // 0. The upper bound of 254 rules out a division by 255, which would give full white.
    const Case cases[] = {{255, 250, 254}, {128, 125, 131}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alpha));
        SetUp();
        const RECT target = {0, 0, 20, 20};
        Gdiplus_DrawAlphaBitmap(m_graphics.get(), &target, white.get(), nullptr, TRUE, c.alpha);
        // White on black gives equal colour channels, so red alone is enough.
        const int red = int((At(10, 10) >> 16) & 0xFF);
        EXPECT_GE(red, c.low);
        EXPECT_LE(red, c.high);
    }
}

TEST_F(DrawAlphaBitmapTest, WithoutStretchTheTopLeftPartIsCentred1To1)
{
    BitmapPtr image = Columns200x100();
    const RECT target = {10, 10, 110, 110};
    // The 100-pixel target takes source x 0 to 99, so red fills 10 to 59 and green 60 to 109. Mode
    // 3 of Gdiplus_DrawBitmap would show green and blue here. Alpha 255 is slightly less than
    // opaque, hence 0xFE instead of 0xFF.
    Gdiplus_DrawAlphaBitmap(m_graphics.get(), &target, image.get(), nullptr, FALSE, 255);
    EXPECT_PRED3(SameColor, At(30, 60), 0xFFFE0000, 2);
    EXPECT_PRED3(SameColor, At(90, 60), 0xFF00FE00, 2);
    EXPECT_PRED3(SameColor, At(60, 8), kCanvas, 0);

    SetUp();
    const RECT wide = {0, 0, 120, 120};
    // A 50 x 50 part in a 120-pixel square leaves a margin of 35 and covers 35 to 84, so x = 30
    // and x = 90 stay black.
    const RECT part = {0, 0, 50, 50};
    Gdiplus_DrawAlphaBitmap(m_graphics.get(), &wide, image.get(), &part, FALSE, 255);
    EXPECT_PRED3(SameColor, At(60, 60), 0xFFFE0000, 2);
    EXPECT_PRED3(SameColor, At(30, 60), kCanvas, 0);
    EXPECT_PRED3(SameColor, At(90, 60), kCanvas, 0);
}

using ShapesTest = Canvas;

TEST_F(ShapesTest, FillRectFillsExactlyTheRectangle)
{
    SolidBrush brush{Color(kGreen)};
    // Right and bottom are exclusive: the filled pixels are x 10 to 29 and y 20 to 24.
    const RECT rect = {10, 20, 30, 25};
    Gdiplus_FillRect(m_graphics.get(), &rect, &brush);
    EXPECT_EQ(At(10, 20), kGreen);
    EXPECT_EQ(At(29, 24), kGreen);
    EXPECT_EQ(At(30, 22), kCanvas);
    EXPECT_EQ(At(15, 25), kCanvas);
    EXPECT_EQ(At(9, 22), kCanvas);
}

TEST_F(ShapesTest, FillPolygonUsesTheAlternateFillMode)
{
    SolidBrush brush{Color(kBlue)};
    // A five-pointed star drawn in one stroke: its centre is enclosed twice.
    const Point star[] = {{60, 10}, {90, 100}, {15, 45}, {105, 45}, {30, 100}};
    // Under the alternate rule a region enclosed twice counts as outside, so the centre stays
    // black; the winding rule would fill it.
    Gdiplus_FillPolygon(m_graphics.get(), star, 5, &brush);
    EXPECT_EQ(At(60, 20), kBlue);      // in a point
    EXPECT_EQ(At(60, 62), kCanvas);    // the centre
    EXPECT_EQ(At(5, 5), kCanvas);
}

TEST_F(ShapesTest, DrawRectKeepsThePenInsideTheRectangle)
{
    // The outline must lie on pixels 10 and 29. Passing the full width of 20 straight to GDI+
    // would put the right and bottom lines on pixel 30.
    const RECT rect = {10, 10, 30, 30};
    Gdiplus_DrawRect(m_graphics.get(), &rect, kYellow, 1.0f);
    EXPECT_EQ(At(10, 20), kYellow);
    EXPECT_EQ(At(29, 20), kYellow);
    EXPECT_EQ(At(20, 29), kYellow);
    EXPECT_EQ(At(30, 20), kCanvas);
    EXPECT_EQ(At(20, 30), kCanvas);
    EXPECT_EQ(At(20, 20), kCanvas);
}

using DrawTextTest = Canvas;

TEST_F(DrawTextTest, DrawsAntiAliasedTextAndRecordsAMissingFont)
{
    FontFamily family;
    ASSERT_TRUE(AnyFontFamily(&family));
    Font font(&family, 20.0f, FontStyleBold, UnitPixel);
    ASSERT_EQ(font.GetLastStatus(), Ok);
    const RectF layout(0, 0, 120, 40);
    const Color white(0xFFFFFFFF);

    // An empty string returns before the graphics object is changed, which the unchanged rendering
    // hint shows.
    Gdiplus_DrawText(m_graphics.get(), L"", &layout, &white, nullptr, &font);
    EXPECT_EQ(m_graphics->GetTextRenderingHint(), TextRenderingHintSystemDefault);
    EXPECT_TRUE(Untouched());

    // The anti-alias hint stays set on the caller's graphics object after the call.
    Gdiplus_DrawText(m_graphics.get(), L"WWW", &layout, &white, nullptr, &font);
    EXPECT_EQ(m_graphics->GetTextRenderingHint(), TextRenderingHintAntiAlias);
    EXPECT_EQ(m_graphics->GetLastStatus(), Ok);
    EXPECT_FALSE(Untouched());

    // The text drawn above would spoil the check for an untouched canvas.
    SetUp();
    // Unlike the other arguments, a null font is not skipped silently: the error ends up in the
    // status of the graphics object.
    Gdiplus_DrawText(m_graphics.get(), L"WWW", &layout, &white, nullptr, nullptr);
    EXPECT_NE(m_graphics->GetLastStatus(), Ok);
    EXPECT_TRUE(Untouched());
}

TEST(GetStringFormat, RightToLeftForArabicAndHebrew)
{
    // Only the low 16 bits count: 0x7F040D and 0x10401 reduce to 0x040D and 0x0401. They must
    // match as a whole, because 0x0801 has the same primary language as 0x0401 and still gives 0.
    const struct {
        int language;
        int flags;
    } cases[] = {{0x0401, 1}, {0x040D, 1}, {0x7F040D, 1}, {0x10401, 1}, {0x0409, 0}, {0x0801, 0}, {0x0804, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Gdiplus_GetStringFormat(c.language), c.flags) << std::hex << c.language;
}

TEST_F(ShapesTest, EveryDrawingFunctionIgnoresMissingArguments)
{
    BitmapPtr image = Columns200x100();
    SolidBrush brush{Color(kGreen)};
    FontFamily family;
    ASSERT_TRUE(AnyFontFamily(&family));
    Font font(&family, 20.0f);
    const RECT rect = {0, 0, 100, 100};
    const RectF layout(0, 0, 100, 100);
    const Color color(0xFFFFFFFF);
    const Point points[] = {{0, 0}, {100, 0}, {0, 100}};
    Graphics* g = m_graphics.get();
    // The first six calls draw on the graphics object they are handed, which is null. The rest
    // ignore it and use the real one with one other argument missing.
    const std::function<void(Graphics*)> calls[] = {
        [&](Graphics* on) { Gdiplus_DrawText(on, L"x", &layout, &color, nullptr, &font); },
        [&](Graphics* on) { Gdiplus_DrawBitmap(on, &rect, image.get(), nullptr, 0); },
        [&](Graphics* on) { Gdiplus_DrawAlphaBitmap(on, &rect, image.get(), nullptr, TRUE, 255); },
        [&](Graphics* on) { Gdiplus_FillRect(on, &rect, &brush); },
        [&](Graphics* on) { Gdiplus_FillPolygon(on, points, 3, &brush); },
        [&](Graphics* on) { Gdiplus_DrawRect(on, &rect, 0xFFFFFFFF, 2.0f); },
        [&](Graphics*) { Gdiplus_DrawText(g, nullptr, &layout, &color, nullptr, &font); },
        [&](Graphics*) { Gdiplus_DrawText(g, L"x", nullptr, &color, nullptr, &font); },
        [&](Graphics*) { Gdiplus_DrawText(g, L"x", &layout, nullptr, nullptr, &font); },
        [&](Graphics*) { Gdiplus_DrawBitmap(g, nullptr, image.get(), nullptr, 0); },
        [&](Graphics*) { Gdiplus_DrawBitmap(g, &rect, nullptr, nullptr, 0); },
        [&](Graphics*) { Gdiplus_DrawAlphaBitmap(g, nullptr, image.get(), nullptr, TRUE, 255); },
        [&](Graphics*) { Gdiplus_DrawAlphaBitmap(g, &rect, nullptr, nullptr, TRUE, 255); },
        [&](Graphics*) { Gdiplus_FillRect(g, nullptr, &brush); },
        [&](Graphics*) { Gdiplus_FillRect(g, &rect, nullptr); },
        [&](Graphics*) { Gdiplus_FillPolygon(g, nullptr, 3, &brush); },
        [&](Graphics*) { Gdiplus_FillPolygon(g, points, 3, nullptr); },
        [&](Graphics*) { Gdiplus_DrawRect(g, nullptr, 0xFFFFFFFF, 2.0f); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        calls[i](nullptr);
        EXPECT_TRUE(Untouched());
        // An Ok status shows that the call returned early and did not pass the null on to GDI+,
        // which would have recorded an error.
        EXPECT_EQ(m_graphics->GetLastStatus(), Ok);
    }
}

} // namespace
