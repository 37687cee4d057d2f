// The chart's model and layout: strips, plot, grid steps, defaults and the
// setters.
#include "WaveWndTestSupport.h"

#include "CommonColorTable.h"

#include <ostream>

using namespace wave_test;

namespace {

// RECT has no comparison operator, so rectangles are copied into this type to be compared and
// printed by the test macros.
struct Box {
    int l, t, r, b;
    bool operator==(const Box& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Box& x)
{
    return os << "(" << x.l << "," << x.t << "," << x.r << "," << x.b << ")";
}
Box BoxOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

} // namespace

// The side strips are as high as the plot and the top and bottom strips as wide as the plot, so
// the corners belong to no strip. With all four shown, 400 x 300 less 40 and 30 across and 20 and
// 10 down leaves 40 .. 370 by 20 .. 290. A hidden axis gets a strip of zero thickness at its edge.
TEST(WaveWndLayout, StripsAndPlotFollowTheShownAxes)
{
    struct Case {
        const char* name;
        int left, right, top, bottom;   // 0: hidden
        Box plot, leftStrip, rightStrip, topStrip, bottomStrip;
    } cases[] = {
        {"no axis: the plot is the client", 0, 0, 0, 0, {0, 0, 400, 300}, {0, 0, 0, 300}, {400, 0, 400, 300},
         {0, 0, 400, 0}, {0, 300, 400, 300}},
        {"left 50 and bottom 24", 50, 0, 0, 24, {50, 0, 400, 276}, {0, 0, 50, 276}, {400, 0, 400, 276},
         {50, 0, 400, 0}, {50, 276, 400, 300}},
        {"all four", 40, 30, 20, 10, {40, 20, 370, 290}, {0, 20, 40, 290}, {370, 20, 400, 290}, {40, 0, 370, 20},
         {40, 290, 370, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartHost host;
        CWaveWnd chart;
        host.Attach(chart, 400, 300, 64);
        WaveAxis* axes[] = {&chart.m_AxisLeft, &chart.m_AxisRight, &chart.m_AxisTop, &chart.m_AxisBottom};
        const int sizes[] = {c.left, c.right, c.top, c.bottom};
        for (int i = 0; i < 4; ++i) {
            axes[i]->Show = sizes[i] > 0;
            // The 33 must not survive: if the layout used a hidden axis's stored size, the plot
            // would shrink by it.
            axes[i]->Size = sizes[i] > 0 ? sizes[i] : 33;   // a hidden axis's stored size is overwritten
        }
        chart.RecalcLayout();
        EXPECT_EQ(BoxOf(chart.m_rcPlot), c.plot);
        EXPECT_EQ(BoxOf(chart.m_AxisLeft.Rect), c.leftStrip);
        EXPECT_EQ(BoxOf(chart.m_AxisRight.Rect), c.rightStrip);
        EXPECT_EQ(BoxOf(chart.m_AxisTop.Rect), c.topStrip);
        EXPECT_EQ(BoxOf(chart.m_AxisBottom.Rect), c.bottomStrip);
        // The coordinate object has a rectangle of its own, which the layout must keep equal to
        // the strip.
        EXPECT_EQ(BoxOf(chart.m_AxisLeft.Coordinate.m_rcAxis), c.leftStrip);
        EXPECT_EQ(BoxOf(chart.m_AxisBottom.Coordinate.m_rcAxis), c.bottomStrip);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(axes[i]->Size, sizes[i]) << "axis " << i;
    }
}

// The row height matches a sixteenth of the plot height, held within 8 .. 40, and the columns aim
// for the same size. For 400 x 276 that is 17.25; 400 / 17.25 gives 23 whole columns, and an even
// count leaves a grid line in the centre, so 22 are used. A width of 12 at height 8 gives one
// column, which rounds down to none, and the step is 0.
TEST(WaveWndLayout, GridStepsFollowThePlotHeight)
{
    struct Case {
        int cx, cy;
        double rowHeight, columnWidth;
    } cases[] = {
        {400, 276, 17.25, 400.0 / 22},   // 23 columns taken down to 22
        {400, 100, 8.0, 400.0 / 50},     // clamped up to 8
        {400, 1000, 40.0, 400.0 / 10},   // clamped down to 40
        {12, 100, 8.0, 0.0},             // no room for two columns: no vertical lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << " x " << c.cy);
        ChartHost host;
        CWaveWnd chart;
        host.Attach(chart, c.cx, c.cy, 64);
        chart.m_bShowGrid = TRUE;
        chart.RecalcLayout();
        EXPECT_DOUBLE_EQ(chart.m_dGridStepY, c.rowHeight);
        EXPECT_DOUBLE_EQ(chart.m_dGridStepX, c.columnWidth);
    }
}

TEST(WaveWndLayout, ZeroGridColumnsDrawNoVerticalLines)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 12, 100, 64);
    // With the wave hidden, only the background and the grid can colour a pixel.
    chart.m_Waves[0].Visible = FALSE;
    chart.m_bShowGrid = TRUE;
    chart.m_clrGrid = 0xFF00FF00;
    chart.m_clrGridCenter = 0xFFFF0000;
    chart.m_clrBkColor = 0;
    chart.RecreateBitmaps();
    Paint(chart);
    int plainRows = 0;
    for (int y = 0; y < 100; ++y) {
        // Column 0 is away from the centre line, so any colour there marks a row covered by a
        // horizontal line.
        if (Rgb(chart, 0, y) != 0)
            continue;   // a horizontal line
        ++plainRows;
        // Only the centre line at 12 / 2 = 6 may appear. Rgb leaves out the alpha byte, so the
        // colour compares as 0xFF0000.
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(Rgb(chart, x, y), x == 6 ? 0xFF0000u : 0u) << x << "," << y;
    }
    EXPECT_GT(plainRows, 50);
}

TEST(WaveWndModel, DefaultsOfTheWaves)
{
    CWaveWnd chart;
    struct Case {
        int wave, row, column;
    } cases[] = {{0, 0, 0}, {7, 2, 1}, {255, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(chart.m_Waves[c.wave].Color, gCommonColorTable[c.row][c.column]) << "wave " << c.wave;
    // The wave's number is already written into the default text; the two placeholders are left
    // for the sample and its value.
    EXPECT_STREQ(chart.m_Waves[2].TooltipFormat, L"Wave:2, Sample:%d, Value:%.1f");
    EXPECT_TRUE(chart.m_Waves[255].Visible);
    EXPECT_TRUE(chart.m_Waves[255].TooltipEnabled);
}

TEST(WaveWndModel, TextsStaySortedByKeyAndAKeyIsReplaced)
{
    CWaveWnd chart;
    const RECT box = {1, 2, 30, 40};
    chart.SetText(5, L"five", 10, 0xFFFFFFFF, 0, 2, nullptr);
    chart.SetText(-1, L"minus one", 10, 0xFFFFFFFF, 0, 0, nullptr);
    chart.SetText(0, L"zero", 10, 0xFFFFFFFF, 0, 0, nullptr);
    chart.SetText(3, L"three", 10, 0xFFFFFFFF, 0, 0, nullptr);
    chart.SetText(5, nullptr, 12, 0x80FF0000, 2, 1, &box);

    ASSERT_EQ(chart.m_Texts.GetCount(), 4);
    const LONGLONG order[] = {0, 3, 5, -1};   // keys compare unsigned
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<WaveTextItem*>(chart.m_Texts.GetAt(i))->Key, order[i]) << i;
    const WaveTextItem* five = static_cast<WaveTextItem*>(chart.m_Texts.GetAt(2));
    EXPECT_STREQ(five->Text, L"");
    EXPECT_EQ(five->Color, 0x80FF0000u);
    EXPECT_TRUE(EqualRect(&five->Rect, &box));
    EXPECT_EQ(five->Status, Gdiplus::Ok);
    EXPECT_TRUE(chart.m_bPlotDirty);
    // The new font's size and both new alignments (far, centre).
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear, lineAlign = Gdiplus::StringAlignmentNear;
    ASSERT_EQ(Gdiplus::DllExports::GdipGetStringFormatAlign(five->Format, &align), Gdiplus::Ok);
    ASSERT_EQ(Gdiplus::DllExports::GdipGetStringFormatLineAlign(five->Format, &lineAlign), Gdiplus::Ok);
    EXPECT_EQ(align, Gdiplus::StringAlignmentFar);
    EXPECT_EQ(lineAlign, Gdiplus::StringAlignmentCenter);
    if (five->Font)   // (a prefix without fonts gives none, to either call)
        EXPECT_FLOAT_EQ(five->Font->GetSize(), 12.0f);
}

TEST(WaveWndModel, SampleCountAndRanges)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 400, 300, 64);
    // A frame can't be shorter than one sample, so zero and negative counts become 1 in both the
    // chart and its wave buffers.
    for (int n : {0, -5}) {
        chart.SetSampleCount(n);
        EXPECT_EQ(chart.m_nSamplesPerFrame, 1) << n;
        EXPECT_EQ(chart.m_Waves[0].Buffer.m_nFrameLength, 1) << n;
    }
    chart.SetSampleCount(200);
    // The X axes run over sample indices, so 200 samples end at 199 while the period is the full
    // 200.
    EXPECT_DOUBLE_EQ(chart.m_AxisBottom.Coordinate.m_dMax, 199);
    EXPECT_DOUBLE_EQ(chart.m_AxisTop.Coordinate.m_dPeriod, 200);

    // After an X range of its own the sample count leaves the X axes alone.
    chart.SetXRange(0, 3600, -1);
    chart.SetSampleCount(500);
    EXPECT_DOUBLE_EQ(chart.m_dXMax, 3600);
    EXPECT_DOUBLE_EQ(chart.m_AxisBottom.Coordinate.m_dMax, 3600);
    EXPECT_DOUBLE_EQ(chart.m_AxisBottom.Coordinate.m_dPeriod, -1);

    // Without m_bYRangeToAxes only the ranges change and nothing is invalidated.
    Paint(chart);
    // Painting first uses up the invalidation left by the earlier setters; otherwise the next
    // check couldn't tell who asked for a paint.
    ASSERT_FALSE(WantsPaint(chart));
    chart.m_bYRangeToAxes = FALSE;
    chart.SetYRange(-7, 9);
    EXPECT_FALSE(WantsPaint(chart));
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, -7);
    EXPECT_DOUBLE_EQ(chart.m_dYMax, 9);
    EXPECT_DOUBLE_EQ(chart.m_AxisLeft.Coordinate.m_dMax, 100);
    EXPECT_FALSE(chart.m_AxisLeft.Dirty);
    chart.m_bYRangeToAxes = TRUE;
    // The same limits as before, yet the axes must still be updated, because the earlier call left
    // them behind.
    chart.SetYRange(-7, 9);
    EXPECT_TRUE(WantsPaint(chart));
    EXPECT_DOUBLE_EQ(chart.m_AxisRight.Coordinate.m_dMin, -7);
}

// Clearing zeroes the samples but keeps the window, so a lookup still succeeds and returns 0 where
// FillWave had put 42.
TEST(WaveWndModel, ClearDataKeepsTheFramesReceived)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 100, 100, 16);
    FillWave(chart, 0, 42);
    chart.ClearData();
    EXPECT_EQ(chart.m_Waves[0].Buffer.m_nFramesReceived, 1);
    double value = -1;
    int index = 0, type = 0;
    double y = 0;
    ASSERT_TRUE(chart.m_Waves[0].Buffer.GetValueAt(chart.m_rcPlot, 0, 100, 0, 1.0, 50, &index, &type, &value, &y));
    EXPECT_EQ(value, 0.0);
}
