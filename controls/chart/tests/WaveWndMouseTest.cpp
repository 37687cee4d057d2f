// Mouse: drag pans, the wheel zooms, a double click resets, the tooltip
// names the nearest sample.
#include "WaveWndTestSupport.h"

#include <math.h>

using namespace wave_test;

namespace {

// n = 200 on a 400 x 200 chart without axes, every switch on; each sample's
// value is its position in the frame, so a value names a frame position.
class WaveWndMouse : public testing::Test {
protected:
    // Two columns show one sample here (400 px for 200 samples) and one row is 0.5 of the 0 .. 100
    // Y range. The pan and zoom numbers in these tests follow from these two ratios.
    void SetUp() override
    {
        host.Attach(chart, 400, 200, 200);
        chart.m_bZoomY = chart.m_bPanY = chart.m_bZoomX = chart.m_bPanX = TRUE;
        std::vector<double> frame(200);
        for (int i = 0; i < 200; ++i)
            frame[i] = i;
        SetFrame(chart, 0, frame);
        SetFrame(chart, 0, frame);   // both frames of the window, as the data page does
    }

    // The frame position of the sample under plot column px.
    double PositionUnder(int px)
    {
        // The samples are 0 .. 199, so -1 can't be mistaken for a frame position.
        int index = 0, type = 0;
        double value = -1, y = 0;
        chart.m_Waves[0].Buffer.GetValueAt(chart.m_rcPlot, chart.m_dVisibleYMin, chart.m_dVisibleYMax,
                                           chart.m_nXOffset, chart.m_dXZoom, px, &index, &type, &value, &y);
        return value;
    }

    // Members are destroyed in reverse order: chart goes first, while the window it subclasses
    // still exists, and host destroys that window afterwards. The order of the two declarations
    // matters.
    ChartHost host;
    CWaveWnd chart;
};

} // namespace

TEST_F(WaveWndMouse, FirstPanStepNeedsMoreThanTenPixelsLaterOnesMoreThanOne)
{
    // With X panning off, only the vertical distance can move the view.
    chart.m_bPanX = FALSE;
    MouseDown(chart, 200, 50);
    // Each min is the lower end of the visible range after the move. A step applies the whole
    // distance since the last step, not just the part above the threshold: 11 px * 0.5 = 5.5. The
    // ignored move to 62 doesn't shift the reference point, so 63 is measured from 61: 2 px * 0.5
    // = 1, giving 6.5.
    struct Step {
        int y;
        double min;
    } steps[] = {
        {60, 0},      // 10 px: not yet
        {61, 5.5},    // 11 px: the first step
        {62, 5.5},    // 1 px: too little
        {63, 6.5},    // 2 px from the last step
        {83, 16.5},   // 20 px down raises the range by 10
    };
    for (const Step& s : steps) {
        MouseMove(chart, 200, s.y);
        EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, s.min) << "at y " << s.y;
        // Panning shifts the range without resizing it, so the upper end stays 100 above the lower
        // one.
        EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, s.min + 100) << "at y " << s.y;
    }
    // The axis follows the visible range and is marked for redrawing, so its labels match the
    // panned waves.
    EXPECT_DOUBLE_EQ(chart.m_AxisLeft.Coordinate.m_dMin, 16.5);
    EXPECT_TRUE(chart.m_AxisRight.Dirty);
    MouseUp(chart, 200, 83);
    EXPECT_FALSE(chart.m_bDragging);
    MouseMove(chart, 200, 150);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 16.5) << "no drag after the button is up";
}

TEST_F(WaveWndMouse, LosingTheCaptureEndsTheDrag)
{
    struct Case {
        const char* name;
        void (*loseCapture)(HWND host);
    } cases[] = {
        {"another window takes the capture", [](HWND host) { ::SetCapture(host); }},
        {"the capture is released without a button-up", [](HWND) { ::ReleaseCapture(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.m_nXOffset = 0;
        chart.SetYRange(0, 100);
        MouseDown(chart, 100, 100);
        MouseMove(chart, 130, 130);   // a first pan step: the drag is on
        ASSERT_EQ(chart.m_nXOffset, 15);
        ASSERT_DOUBLE_EQ(chart.m_dVisibleYMin, 15);
        c.loseCapture(host.Window());
        EXPECT_FALSE(chart.m_bDragging);
        chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 180));   // no button down
        EXPECT_EQ(chart.m_nXOffset, 15);
        EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 15);
        ::ReleaseCapture();

        // The next press starts a drag of its own.
        MouseDown(chart, 100, 100);
        MouseMove(chart, 130, 100);
        EXPECT_EQ(chart.m_nXOffset, 30);
        MouseUp(chart, 130, 100);
    }
}

TEST_F(WaveWndMouse, XPanMovesTheOffsetAndTheAxesWrappingIntoTheFrame)
{
    chart.m_bPanY = FALSE;
    MouseDown(chart, 100, 100);
    MouseMove(chart, 130, 100);
    // 30 px at 2 px per sample are 15 samples. A positive offset moves the waves to the right, so
    // the X axis starts 15 earlier and ends at 199 - 15 = 184.
    EXPECT_EQ(chart.m_nXOffset, 15);
    EXPECT_DOUBLE_EQ(chart.m_AxisTop.Coordinate.m_dMin, -15);
    EXPECT_DOUBLE_EQ(chart.m_AxisBottom.Coordinate.m_dMax, 184);
    MouseUp(chart, 130, 100);

    // At zoom 0.5 a drag of 300 px to the left goes below zero and wraps.
    chart.m_nXOffset = 0;
    // Zoom 0.5 shows 400 samples on 400 px, so one pixel is one sample: 0 - 300 = -300, which
    // wraps to 100 in a frame of 200.
    chart.m_dXZoom = 0.5;
    MouseDown(chart, 350, 100);
    MouseMove(chart, 50, 100);
    EXPECT_EQ(chart.m_nXOffset, 100);
    MouseUp(chart, 50, 100);

    // Just under the whole span moves; the whole span or more does nothing.
    chart.m_dXZoom = 1.0;
    MouseDown(chart, 0, 100);
    MouseMove(chart, 399, 100);   // 199 samples
    // 399 px are 199.5 samples, cut to 199; the offset wraps from 299 to 99.
    EXPECT_EQ(chart.m_nXOffset, (100 + 199) % 200);
    MouseMove(chart, 399 + 400, 100);   // 200 samples (the mouse is captured)
    // This move is 400 px from the last step, exactly the 200 visible samples, so the offset stays
    // at 99.
    EXPECT_EQ(chart.m_nXOffset, (100 + 199) % 200);
    MouseUp(chart, 799, 100);
}

// One notch multiplies the zoom by 1.25, so 200 / 1.25 = 160 samples are visible. Column 200 is
// the middle, 80 samples into the view, so the view has to start near position 20 to keep sample
// 100 there. It starts at 21, which is offset 200 - 21 = 179, and the X axis ends at 21 + 199 /
// 1.25 = 180.2.
TEST_F(WaveWndMouse, CtrlWheelZoomsXAboutTheSampleUnderTheCursor)
{
    const double before = PositionUnder(200);
    Wheel(chart, 200, 100, WHEEL_DELTA, true);
    EXPECT_DOUBLE_EQ(chart.m_dXZoom, 1.25);
    EXPECT_EQ(chart.m_nXOffset, 179);
    EXPECT_DOUBLE_EQ(chart.m_AxisTop.Coordinate.m_dMin, 21);
    EXPECT_NEAR(chart.m_AxisBottom.Coordinate.m_dMax, 180.2, 1e-9);
    EXPECT_TRUE(chart.m_AxisBottom.Dirty);
    // The offset counts whole samples, so the sample under the cursor may shift by up to one.
    EXPECT_NEAR(PositionUnder(200), before, 1.0);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 0) << "Ctrl + wheel leaves Y alone";
}

// A notch that would pass a limit is ignored, not clamped to it, so the zoom ends on the last full
// step inside. Zooming out, 0.8^9 shows about 7.5 frames and a tenth notch would show 9.3, above
// 8. Zooming in, 1.25^9 shows 16 / 7.45 = 2.1 samples and the next notch would show 1.7, below 2.
TEST(WaveWndZoom, XZoomStaysWithinEightFramesAndTwoSamples)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 400, 200, 16);
    chart.m_bZoomX = TRUE;
    // More notches than the limit admits: the surplus must change nothing.
    for (int i = 0; i < 20; ++i)
        Wheel(chart, 200, 100, -WHEEL_DELTA, true);
    EXPECT_NEAR(chart.m_dXZoom, pow(0.8, 9), 1e-12);
    EXPECT_EQ(chart.m_Waves[0].Buffer.m_nFramesKept, 9) << "8 visible frames and the spare";
    // The first nine notches undo the zoom out, the next nine reach the other limit, and the rest
    // are ignored.
    for (int i = 0; i < 40; ++i)
        Wheel(chart, 200, 100, WHEEL_DELTA, true);
    EXPECT_NEAR(chart.m_dXZoom, pow(1.25, 9), 1e-9);
    // Less than one frame is visible now, which counts as one, plus the spare.
    EXPECT_EQ(chart.m_Waves[0].Buffer.m_nFramesKept, 2);
    EXPECT_GE(chart.m_nXOffset, 0);
    EXPECT_LT(chart.m_nXOffset, 16);
}

// A notch in divides the range by 1.25: 100 becomes 80, placed so that the value under the cursor
// keeps its row, here 50 - 40 = 10 to 50 + 40 = 90. A notch out divides by 0.8 and gives 100 back.
TEST_F(WaveWndMouse, WheelZoomsYAboutTheValueUnderTheCursorInsideThePlotOnly)
{
    Wheel(chart, 200, 100, WHEEL_DELTA);   // over 50 of 0 .. 100
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 10);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, 90);
    EXPECT_DOUBLE_EQ(chart.m_AxisLeft.Coordinate.m_dMax, 90);
    Wheel(chart, 200, 100, -WHEEL_DELTA);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 0);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, 100);

    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 50;
    // Moves the plot's left edge to 50, so that x 20 lies in the axis strip for the two wheel
    // turns below.
    chart.RecalcLayout();
    Wheel(chart, 20, 100, WHEEL_DELTA);         // over the axis
    Wheel(chart, 20, 100, WHEEL_DELTA, true);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, 100);
    EXPECT_DOUBLE_EQ(chart.m_dXZoom, 1.0);
}

TEST_F(WaveWndMouse, DoubleClickRestoresTheHomeView)
{
    // The axis range differs from the visible 0 .. 100 on purpose: the checks below can then tell
    // that the axes return to -1 .. 101 while the waves return to 0 .. 100.
    chart.m_dAxisYMin = -1;
    chart.m_dAxisYMax = 101;
    // Zoom and pan on both axes first, so that each value checked below has to be restored rather
    // than merely left alone.
    Wheel(chart, 200, 50, WHEEL_DELTA);
    Wheel(chart, 300, 50, WHEEL_DELTA, true);
    MouseDown(chart, 100, 100);
    MouseMove(chart, 150, 150);
    MouseUp(chart, 150, 150);
    Paint(chart);

    DoubleClick(chart, 100, 100);
    EXPECT_DOUBLE_EQ(chart.m_dXZoom, 1.0);
    EXPECT_EQ(chart.m_nXOffset, 0);
    EXPECT_EQ(chart.m_Waves[0].Buffer.m_nFramesKept, 2);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 0);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, 100);
    EXPECT_DOUBLE_EQ(chart.m_AxisLeft.Coordinate.m_dMin, -1);
    EXPECT_DOUBLE_EQ(chart.m_AxisRight.Coordinate.m_dMax, 101);
    EXPECT_DOUBLE_EQ(chart.m_AxisTop.Coordinate.m_dMin, 0);
    EXPECT_DOUBLE_EQ(chart.m_AxisBottom.Coordinate.m_dMax, 199);
    for (WaveAxis* axis : {&chart.m_AxisLeft, &chart.m_AxisRight, &chart.m_AxisTop, &chart.m_AxisBottom})
        EXPECT_TRUE(axis->Dirty);
}

TEST_F(WaveWndMouse, WithEverySwitchOffTheMouseChangesNoView)
{
    chart.m_bZoomY = chart.m_bPanY = chart.m_bZoomX = chart.m_bPanX = FALSE;
    MouseDown(chart, 100, 100);
    MouseMove(chart, 180, 180);
    MouseUp(chart, 180, 180);
    Wheel(chart, 200, 100, WHEEL_DELTA);
    Wheel(chart, 200, 100, WHEEL_DELTA, true);
    // Set directly, since the wheel can't change it with the switches off. It shows that the
    // double click obeys the switches too and doesn't reset the zoom.
    chart.m_dXZoom = 2.0;
    DoubleClick(chart, 100, 100);
    EXPECT_DOUBLE_EQ(chart.m_dXZoom, 2.0);
    EXPECT_EQ(chart.m_nXOffset, 0);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 0);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, 100);
}

// ---------------------------------------------------------------------------
// Tooltips

namespace {

class RecordingTooltips : public IWaveWndTooltipListener {
public:
    // The -1 values mean the chart hasn't asked yet; a test sets wave back to -1 to see whether it
    // is asked again.
    int wave = -1, sample = -1, offset = -1, samples = -1;
    double value = 0;
    UINT_PTR context = 0;
    CString GetTooltipText(int w, int s, int o, int n, double v, UINT_PTR c) override
    {
        wave = w, sample = s, offset = o, samples = n, value = v, context = c;
        CString text;
        // Unlike the chart's own wave format, so the text tells which of the two produced it.
        text.Format(L"wave %d", w);
        return text;
    }
};

// Three flat waves at rows 50, 100 and 150 of a 400 x 200 chart, n = 400.
class WaveWndTooltip : public testing::Test {
protected:
    // The wave count rises only after Attach, so UseDoubleSamples runs again to set up waves 1 and
    // 2 before they are filled. With 400 samples on 400 px, column and view sample are the same
    // number; value 75 lies at row (100 - 75) * 2 = 50.
    void SetUp() override
    {
        host.Attach(chart, 400, 200, 400);
        chart.m_nWaveCount = 3;
        chart.UseDoubleSamples();
        FillWave(chart, 0, 75);
        FillWave(chart, 1, 50);
        FillWave(chart, 2, 25);
    }
    ChartHost host;
    CWaveWnd chart;
};

} // namespace

TEST_F(WaveWndTooltip, TheNearestRowWinsTiesGoToTheLowerWave)
{
    RecordingTooltips listener;
    chart.m_pTooltipListener = &listener;
    struct Case {
        int y;
        int wave;
    } cases[] = {{95, 1}, {140, 2}, {10, 0}, {75, 0} /* halfway between 0 and 1 */};
    for (const Case& c : cases) {
        MouseMove(chart, 120, c.y);
        EXPECT_EQ(listener.wave, c.wave) << "at y " << c.y;
    }
    EXPECT_TRUE(chart.m_bTooltipActive);
    EXPECT_STREQ(TooltipText(chart), L"wave 0");

    // Row 100 is exactly on wave 1, and 50 rows from both others. Skipping wave 1 leaves a tie,
    // which goes to wave 0.
    chart.m_Waves[1].TooltipEnabled = FALSE;
    MouseMove(chart, 121, 100);
    EXPECT_EQ(listener.wave, 0) << "wave 1 gives no tooltip; 0 and 2 tie";
}

TEST_F(WaveWndTooltip, WithoutAListenerTheWaveFormatNamesTheSample)
{
    // Only wave 2 can be named now, however far it lies from the cursor.
    chart.m_Waves[0].TooltipEnabled = FALSE;
    chart.m_Waves[1].TooltipEnabled = FALSE;
    FillWave(chart, 2, -3.5);
    // -3.5 is outside 0 .. 100, so the range is widened to bring the wave into the plot.
    chart.SetYRange(-10, 10);
    MouseMove(chart, 15, 100);
    EXPECT_STREQ(TooltipText(chart), L"Wave:2, Sample:15, Value:-3.5");

    // Leaving the plot or the window deactivates it.
    chart.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(chart.m_bTooltipActive);
    EXPECT_FALSE(chart.m_bTrackingMouse);
}

TEST_F(WaveWndTooltip, AListenerGetsWaveSampleOffsetCountValueAndContext)
{
    RecordingTooltips listener;
    chart.m_pTooltipListener = &listener;
    chart.m_TooltipListenerContext = 9;
    // A view shifted by 10 makes the view sample (40) and the frame position (30) differ, so
    // passing the wrong one is noticed.
    chart.m_nXOffset = 10;
    MouseMove(chart, 40, 100);
    EXPECT_EQ(listener.wave, 1);
    // Column 40 is view sample 40; the view starts at frame position n - offset.
    EXPECT_EQ(listener.sample, (400 - 10 + 40) % 400);
    EXPECT_EQ(listener.offset, 10);
    EXPECT_EQ(listener.samples, 400);
    EXPECT_DOUBLE_EQ(listener.value, 50);
    EXPECT_EQ(listener.context, 9u);

    // Cleared so that the last check proves the listener isn't even asked over an axis.
    listener.wave = -1;
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 50;
    chart.RecalcLayout();
    MouseMove(chart, 20, 100);   // over the axis
    EXPECT_FALSE(chart.m_bTooltipActive);
    EXPECT_EQ(listener.wave, -1);
}

// Attach has already called Initialize once, so these are repeats; none of them may add another
// tool for the window.
TEST_F(WaveWndTooltip, InitializeTwiceKeepsOneTool)
{
    chart.Initialize();
    chart.Initialize();
    EXPECT_EQ(chart.m_ToolTip.GetToolCount(), 1);
}

TEST_F(WaveWndMouse, PanningAWholeFrameInTotalReturnsToTheNewestFrame)
{
    chart.m_bPanY = FALSE;
    std::vector<double> home;
    for (int px = 0; px < 400; px += 57)
        home.push_back(PositionUnder(px));
    MouseDown(chart, 0, 100);
    for (int step = 1; step <= 10; ++step) {   // 40 px, 20 samples a step
        MouseMove(chart, 40 * step, 100);
        EXPECT_EQ(chart.m_nXOffset, (20 * step) % 200) << "step " << step;
    }
    MouseUp(chart, 400, 100);
    std::vector<double> after;
    for (int px = 0; px < 400; px += 57)
        after.push_back(PositionUnder(px));
    EXPECT_EQ(after, home) << "the view is the newest frame again";
}

TEST_F(WaveWndMouse, CtrlWheelKeepsTheSampleUnderTheCursorZoomingInAndOut)
{
    // Frame positions are circular: 199 and 0 are neighbours.
    auto apart = [](double a, double b) {
        const double d = fabs(a - b);
        return d < 100 ? d : 200 - d;
    };
    for (int x : {30, 200, 370}) {
        SCOPED_TRACE(testing::Message() << "cursor at " << x);
        DoubleClick(chart, 100, 100);
        // Each step keeps the sample under the cursor to within two: the new
        // offset is a whole number of samples, and the zoom counts (n - 1) / z
        // samples across the plot where the drawing has int(n / z) - 1, which
        // far right in the plot adds up to under one more.
        for (int delta : {WHEEL_DELTA, -WHEEL_DELTA, -WHEEL_DELTA, -WHEEL_DELTA, -WHEEL_DELTA, WHEEL_DELTA}) {
            const double zoom = chart.m_dXZoom, under = PositionUnder(x);
            Wheel(chart, x, 100, delta, true);
            ASSERT_NE(chart.m_dXZoom, zoom);
            EXPECT_LE(apart(PositionUnder(x), under), 2.0) << "at zoom " << chart.m_dXZoom;
        }
    }
}
