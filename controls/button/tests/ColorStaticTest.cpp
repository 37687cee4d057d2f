#include "ColorStatic.h"

#include "ButtonTestResources.h"
#include "ButtonTestSupport.h"
#include "TwoFrameGif.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <utility>

using namespace button_test;

namespace {

class ColorStaticTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body but still run TearDown.
        ASSERT_TRUE(dlg.Create(IDD_BUTTON_TEST));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override { dlg.DestroyWindow(); }

    SkinDialog dlg;
};

int BrightPixels(const Canvas& canvas)
{
    int bright = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const COLORREF p = canvas.Pixel(x, y);
            // Adds 1 or 0. All three channels must exceed 200, so the fill (42, 50, 60) adds
            // nothing and white text does.
            bright += GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) > 200;
        }
    return bright;
}

TEST_F(ColorStaticTest, SkinKeepsTheCaptionOnTheDarkFill)
{
    ProbeStatic& range = dlg.range;
    EXPECT_EQ(range.GetStyle() & SS_TYPEMASK, (DWORD)SS_OWNERDRAW);
    range.SetSkin(nullptr, 12);
    CString caption;
    range.GetWindowText(caption);
    EXPECT_STREQ(caption, L"Target Range: 0.00m");

    auto painted = PrintClient(range);
    EXPECT_TRUE(Near(painted->Pixel(0, 0), RGB(42, 50, 60))) << std::hex << painted->Pixel(0, 0);
    EXPECT_TRUE(Near(painted->Pixel(painted->Width() - 1, painted->Height() - 1), RGB(42, 50, 60)));
    EXPECT_GT(BrightPixels(*painted), 20) << "the caption is drawn in white";

    range.SetWindowText(L"");
    // Without text nothing bright is left, so the pixels counted above came from the caption and
    // not from a border or the fill.
    EXPECT_EQ(BrightPixels(*PrintClient(range)), 0);
}

// Rows of the white caption pixels, top and bottom, or (-1, -1) for none.
std::pair<int, int> CaptionRows(const Canvas& canvas)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const COLORREF p = canvas.Pixel(x, y);
            if (GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) > 200) {
                // Rows are scanned downwards: the first hit fixes top and each later hit moves
                // bottom, so white in rows 8 to 15 gives (8, 15).
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    return {top, bottom};
}

TEST_F(ColorStaticTest, CaptionLinesAreSpacedApart)
{
    ProbeStatic& range = dlg.range;
    range.SetSkin(nullptr, 12);
    const int middle = PrintClient(range)->Height() / 2;

    // The Chinese readout is one line (its final "\r\n" adds none): centred.
    range.SetWindowText(L"\u76ee\u6807\u8ddd\u79bb: 2.50\u7c73\r\n");
    const auto single = CaptionRows(*PrintClient(range));
    ASSERT_GE(single.first, 0);
    EXPECT_LE(std::abs((single.first + single.second) / 2 - middle), 3)
        << "rows " << single.first << " to " << single.second;

    // Two lines, spaced evenly and then 16 pixels apart: the caption grows by
    // the difference of the gaps between them.
    range.SetWindowText(L"TARGET\n250");
    const auto even = CaptionRows(*PrintClient(range));
    range.SetLineSpacing(16);
    const auto apart = CaptionRows(*PrintClient(range));
    // The text height cancels out: rows 10-40 when spaced evenly and 5-45 at 16 pixels give 40 -
    // 30 = 10.
    const int growth = (apart.second - apart.first) - (even.second - even.first);
    EXPECT_GE(growth, 6) << "rows " << even.first << "-" << even.second << ", then " << apart.first << "-" << apart.second;
    EXPECT_LE(growth, 14);
}

TEST_F(ColorStaticTest, ReadoutLinesAreDrawnWithoutTheirCarriageReturns)
{
    // The English readout ends in "\r\n\r\n": a "\r" drawn would show as a
    // box after the range. Its lines look as those of the same text with
    // line feeds only.
    ProbeStatic& range = dlg.range;
    range.SetSkin(nullptr, 12);
    range.SetWindowText(L"Target Range: 2.50 m\n\n");
    const auto lineFeeds = PrintClient(range);
    ASSERT_GE(CaptionRows(*lineFeeds).first, 0);
    range.SetWindowText(L"Target Range: 2.50 m\r\n\r\n");
    EXPECT_TRUE(SamePicture(*PrintClient(range), *lineFeeds));
}

TEST_F(ColorStaticTest, SkinTakesTheImageItAlreadyHolds)
{
    ProbeStatic& range = dlg.range;
    BitmapPtr blue = OneColorImage(RGB(0, 0, 200));
    range.SetSkin(blue.get(), 12);
    ASSERT_TRUE(range.Image());
    ASSERT_NE(range.Image(), blue.get()) << "a copy is kept";
    // The argument is the control's own image, so SetSkin has to copy it before freeing the old
    // one, or it would read a deleted bitmap.
    range.SetSkin(range.Image(), 12);
    ASSERT_TRUE(range.Image() && Gdiplus_BitmapOK(range.Image()));
    EXPECT_EQ(ImagePixel(range.Image(), 4, 4), RGB(0, 0, 200));
    EXPECT_TRUE(Near(PrintClient(range)->Pixel(1, 1), RGB(0, 0, 200)));
}

TEST_F(ColorStaticTest, TimerShowsGifFramesAndLeavesTheImageAloneWithoutOne)
{
    using namespace two_frame_gif;
    ProbeStatic& range = dlg.range;
    BitmapPtr blue = OneColorImage(RGB(0, 0, 200));
    range.SetSkin(blue.get(), 12);
    Gdiplus::Bitmap* shown = range.Image();
    range.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(range.Image(), shown) << "no GIF: the image stays";

    // Two ticks show both frames; then the loop and rest settings decide.
    const struct {
        BOOL loop, restOnFirstFrame;
        Gdiplus::ARGB afterSecondTick;
        bool timerRuns;
    } cases[] = {{TRUE, FALSE, kFrame1[0], true}, {FALSE, FALSE, kFrame1[0], false}, {FALSE, TRUE, kFrame0[0], false}};
    const std::vector<BYTE> gif = TwoFrameGif();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", rest on first frame " << c.restOnFirstFrame);
        range.SetSkin(nullptr, 12);
        ASSERT_TRUE(range.Decoder().LoadFromData(gif.data(), (UINT)gif.size()));
        range.SetLoop(c.loop, c.restOnFirstFrame);
        // The period of 1,000,000 ms keeps real ticks out of the test. The timer exists so that
        // KillTimer below can report, by its result, whether the control had already stopped it.
        range.SetTimer(1, 1000000);
        range.SendMessage(WM_TIMER, 1);
        ASSERT_TRUE(range.Image());
        EXPECT_EQ(ImageArgb(range.Image(), 0, 0), kFrame0[0]);
        range.SendMessage(WM_TIMER, 1);
        EXPECT_EQ(ImageArgb(range.Image(), 0, 0), c.afterSecondTick);
        EXPECT_EQ(ImageArgb(range.Image(), 1, 0), kFrame0[1]) << "frame 1 is see-through there";
        EXPECT_EQ(range.KillTimer(1) != FALSE, c.timerRuns);
    }

    range.SetSkin(nullptr, 12);
    EXPECT_FALSE(range.Decoder().IsLoaded());
    EXPECT_EQ(range.Image(), nullptr);
}

} // namespace
