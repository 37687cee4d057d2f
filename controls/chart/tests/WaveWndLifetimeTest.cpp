// The chart's sample windows, its window lifetime, a client smaller than its
// strips, and a producer thread appending while the UI thread works.
#include "WaveWndTestSupport.h"

#include "GdiplusImageApi.h"

#include <math.h>

#include <atomic>
#include <thread>

using namespace wave_test;

namespace {

// The lock keeps the window pointer from being replaced by an append or a resize while it is read.
bool HasWindow(CWaveWnd& chart, int wave)
{
    CAutoBaseLock hold(chart.m_Waves[wave].Buffer.m_lock);
    return chart.m_Waves[wave].Buffer.m_pWindow != nullptr;
}

// The data page's set-up of its energy chart at the longest scan.
void SetUpLikeTheDataPage(CWaveWnd& chart)
{
    // Set before the setters below, because they size only the waves in use at that moment.
    chart.m_nWaveCount = 3;
    chart.UseDoubleSamples();
    chart.SetYRange(0, 100);
    chart.SetSampleCount(360000);
    chart.SetFrameMode(TRUE);
    chart.ClearData();
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 50;
    chart.m_AxisBottom.Show = TRUE;
    chart.m_AxisBottom.Size = 24;
    chart.RecalcLayout();
    // Comes after SetSampleCount, so the range in X replaces the one derived from the number of
    // samples.
    chart.SetXRange(0, 36000, -1);
    chart.Initialize();
    chart.RecreateBitmaps();
}

// Counts every hook call.
class CountingHooks : public IWaveWndDrawListener {
public:
    int calls = 0;
    void OnDrawBackground(CDC*, HBITMAP, void*, int, int, int, RECT*, UINT_PTR) override { ++calls; }
    BOOL OnDrawWave(CDC*, HBITMAP, void*, int, int, int, RECT*, int, CPtrArrayCtrl*, int, COLORREF, int,
                    UINT_PTR) override
    {
        ++calls;
        return FALSE;
    }
    void OnDrawForeground(CDC*, HBITMAP, void*, int, int, int, RECT*, UINT_PTR) override { ++calls; }
};

} // namespace

// A window is large at 360000 samples a frame, so only waves below m_nWaveCount may own one.
// Raising the count does nothing by itself; the next setter or paint catches up.
TEST(WaveWndSampleWindows, OnlyTheWavesInUseAreSized)
{
    ChartHost host;
    CWaveWnd chart;
    ASSERT_TRUE(chart.SubclassWindow(host.AddStatic(400, 200)));
    SetUpLikeTheDataPage(chart);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(HasWindow(chart, i)) << i;
        EXPECT_EQ(chart.m_Waves[i].Buffer.m_nFrameLength, 360000) << i;
    }
    // ASSERT stops at the first wave that wrongly has a window, instead of reporting each one.
    for (int i = 3; i < WAVE_WND_MAX_WAVES; ++i)
        ASSERT_FALSE(HasWindow(chart, i)) << i;

    // A wave coming into use gets the current sizes at the next setter ...
    chart.m_nWaveCount = 4;
    // The mode is already TRUE, so this also shows that a setter called with an unchanged value
    // still sizes the new wave.
    chart.SetFrameMode(TRUE);
    EXPECT_TRUE(HasWindow(chart, 3));
    EXPECT_EQ(chart.m_Waves[3].Buffer.m_nFrameLength, 360000);
    EXPECT_EQ(chart.m_Waves[3].Buffer.m_nSampleType, SAMPLE_TYPE_DOUBLE);
    EXPECT_TRUE(chart.m_Waves[3].Buffer.m_bWholeFrames);
    EXPECT_FALSE(HasWindow(chart, 4));

    // ... or at the next paint, with the zoom's visible frames.
    Wheel(chart, 200, 100, -WHEEL_DELTA, true);   // no switch: nothing
    chart.m_bZoomX = TRUE;
    Wheel(chart, 200, 100, -WHEEL_DELTA, true);   // zoom 0.8: 2 visible frames
    chart.m_nWaveCount = 5;
    Paint(chart);
    EXPECT_TRUE(HasWindow(chart, 4));
    // Zoom 0.8 shows 1 / 0.8 = 1.25 frames, which takes 2 visible frames and 1 spare.
    EXPECT_EQ(chart.m_Waves[4].Buffer.m_nFramesKept, 3);
    EXPECT_EQ(chart.m_Waves[0].Buffer.m_nFramesKept, 3);
    EXPECT_FALSE(HasWindow(chart, 5));
}

// No sample count is ever set here, so neither the frame mode nor Initialize nor a paint may
// create a window, and an appended sample is dropped without being counted.
TEST(WaveWndSampleWindows, AChartNeverSizedKeepsItsBuffersEmpty)
{
    ChartHost host;
    CWaveWnd chart;
    ASSERT_TRUE(chart.SubclassWindow(host.AddStatic(100, 100)));
    chart.SetFrameMode(TRUE);   // sizes nothing
    chart.Initialize();
    Paint(chart);
    EXPECT_FALSE(HasWindow(chart, 0));
    double sample = 5;
    chart.m_Waves[0].Buffer.AppendData(&sample, 1);
    EXPECT_EQ(chart.m_Waves[0].Buffer.m_nPartialCount, 0);
}

// The same chart object outlives its window and is attached to a second one. Whatever the destroy
// releases must therefore be reset to null, or the second life would use or free it again.
TEST(WaveWndLifetime, DestroyForgetsWhatItFreesAndARecreatedChartStartsClean)
{
    ChartHost host;
    CWaveWnd chart;
    HWND first = host.AddStatic(300, 200);
    ASSERT_TRUE(chart.SubclassWindow(first));
    // A static control without this style lets mouse messages pass through to the window behind
    // it, so the chart would get none.
    EXPECT_TRUE(chart.GetStyle() & SS_NOTIFY);
    chart.m_bShowGrid = FALSE;
    chart.m_pBkImage = Gdiplus_CreateColorBmp(16, 16, 0xFF336699);
    chart.m_nBkMode = 1;
    chart.SetText(1, L"title", 12, 0xFFFFFFFF, 1, 0, nullptr);
    chart.m_fontFrameCount.CreatePointFont(90, L"Arial");
    chart.Initialize();
    chart.RecreateBitmaps();
    // Lookups of the fitted copy are only meaningful once the bitmaps exist, so this is checked
    // after RecreateBitmaps.
    ASSERT_TRUE(chart.m_pBkImageFit);
    Paint(chart);
    EXPECT_EQ(RawPixel(chart, 150, 100), 0xFF336699u) << "the fitted image fills the plot";

    ::DestroyWindow(first);
    EXPECT_EQ(chart.m_hWnd, nullptr);
    EXPECT_EQ(chart.m_pBkImage, nullptr);
    EXPECT_EQ(chart.m_pBkImageFit, nullptr);
    EXPECT_EQ(chart.m_hBitmap, nullptr);
    EXPECT_EQ(chart.m_pBits, nullptr);
    EXPECT_EQ(chart.m_hPlotBitmap, nullptr);
    EXPECT_EQ(chart.m_pPlotBits, nullptr);
    EXPECT_EQ(chart.m_fontFrameCount.m_hObject, nullptr);
    EXPECT_EQ(chart.m_Texts.GetCount(), 0);
    EXPECT_EQ(chart.m_ToolTip.m_hWnd, nullptr);

    // Recreated on a new window: layout, bitmaps and one tool again.
    ASSERT_TRUE(chart.SubclassWindow(host.AddStatic(200, 100)));
    chart.m_pBkImage = Gdiplus_CreateColorBmp(8, 8, 0xFF996633);
    chart.Initialize();
    chart.RecreateBitmaps();
    Paint(chart);
    EXPECT_EQ(chart.m_cx, 200);
    EXPECT_EQ(RawPixel(chart, 100, 50), 0xFF996633u);
    // One tool and not two: the tooltip of the first window must not linger when Initialize runs
    // again.
    EXPECT_EQ(chart.m_ToolTip.GetToolCount(), 1);
}

// SetWindowPos sends the size message before it returns, so the new layout can be checked at once.
TEST(WaveWndLifetime, ResizingRebuildsTheBitmaps)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 300, 200, 64);
    ::SetWindowPos(chart.m_hWnd, nullptr, 0, 0, 320, 150, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(chart.m_cx, 320);
    EXPECT_EQ(chart.m_cy, 150);
    EXPECT_EQ(chart.m_rcPlot.bottom, 150);
    ::SetWindowPos(chart.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(chart.m_hBitmap, nullptr) << "an empty client has no bitmaps";
    // A paint without bitmaps must simply return without drawing.
    Paint(chart);
}

TEST(WaveWndLifetime, AClientSmallerThanItsStripsPaintsPansAndZoomsSafely)
{
    // Strips of 50 (left) and 24 (bottom): the plot is -10 x -4 pixels, or
    // 30 x -4 (a negative height alone would give a bottom-up bitmap).
    for (int cx : {40, 80}) {
        SCOPED_TRACE(testing::Message() << cx << " x 20");
        ChartHost host;
        CWaveWnd chart;
        ASSERT_TRUE(chart.SubclassWindow(host.AddStatic(cx, 20)));
        SetUpLikeTheDataPage(chart);
        chart.m_bZoomY = chart.m_bPanY = chart.m_bZoomX = chart.m_bPanX = TRUE;
        chart.m_bShowMarkers = TRUE;
        chart.m_Markers.AddData(reinterpret_cast<void*>(static_cast<INT_PTR>(5)));
        chart.m_bValueAutoScale = TRUE;
        CountingHooks hooks;
        chart.m_pDrawListener = &hooks;
        EXPECT_EQ(chart.m_hPlotBitmap, nullptr) << "no plot of negative size";
        EXPECT_NE(chart.m_hBitmap, nullptr);
        Paint(chart);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(chart.m_Waves[i].Points.GetCount(), 0);

        // The drag is what meets the plot-area guard: its moves are steps
        // past both thresholds (the mouse is captured, so points outside the
        // client count), which would pan X and divide by the plot's height.
        MouseDown(chart, 10, 10);
        MouseMove(chart, 35, 28);
        MouseMove(chart, 5, 2);
        MouseUp(chart, 5, 2);
        // The wheel cannot reach it: an inverted plot rectangle contains no
        // point, so the wheel's own test of the cursor turns it away first.
        // These steps only show that nothing else lets it through.
        Wheel(chart, 30, 5, WHEEL_DELTA);
        Wheel(chart, 30, 5, WHEEL_DELTA, true);
        MouseMove(chart, 60, 3);
        Paint(chart);
        EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, 0);
        EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, 100);
        EXPECT_DOUBLE_EQ(chart.m_dXZoom, 1.0);
        EXPECT_EQ(chart.m_nXOffset, 0);
        EXPECT_EQ(hooks.calls, 0) << "no hooks without a plot";
    }
}

TEST(WaveWndConcurrency, AProducerAppendsWhileTheUiPaintsPansAndHovers)
{
    ChartHost host;
    CWaveWnd chart;
    // Set before Attach so that both waves get their windows there, before the producer starts.
    chart.m_nWaveCount = 2;
    host.Attach(chart, 400, 200, 500);
    chart.SetFrameMode(TRUE);
    chart.m_bZoomY = chart.m_bPanY = chart.m_bZoomX = chart.m_bPanX = TRUE;
    chart.m_bValueAutoScale = TRUE;

    // The producer runs until the UI thread has done its rounds, so the two
    // overlap; the X zoom steps make the UI thread replace the windows.
    const int chunk = 25, rounds = 300;
    std::atomic<bool> stop{false};
    std::atomic<int> chunks{0};
    std::thread producer([&] {
        std::vector<double> samples(chunk);
        while (!stop) {
            // Only this thread changes the counter, so the value read here stays valid for the
            // whole pass and the sine runs on without a jump between chunks.
            const int c = chunks;
            for (int i = 0; i < chunk; ++i)
                samples[i] = sin((c * chunk + i) * 0.01) * 40 + 50;
            for (int w = 0; w < 2; ++w)
                chart.m_Waves[w].Buffer.AppendData(samples.data(), chunk);
            ::InvalidateRect(chart.m_hWnd, nullptr, FALSE);
            // Counted after both waves have their chunk, so the total holds for each of them.
            ++chunks;
        }
    });
    for (int round = 0; round < rounds; ++round) {
        // Gives 20 .. 379, so the drag 15 pixels to the right still ends inside the 400 pixel
        // client.
        const int x = 20 + (round * 37) % 360;
        Paint(chart);
        MouseMove(chart, x, 100);   // hover: the tooltip asks the buffers
        MouseDown(chart, x, 100);
        MouseMove(chart, x + 15, 112);
        MouseUp(chart, x + 15, 112);
        // Even rounds zoom out and odd ones zoom in again. Rounds 0 and 1 of each four pass the
        // flag that selects the X zoom, so the visible frames go up and down while samples arrive.
        Wheel(chart, x, 100, round % 2 ? WHEEL_DELTA : -WHEEL_DELTA, round % 4 < 2);
    }
    stop = true;
    // The counters are compared only after the join, when no append can still be under way.
    producer.join();
    PumpPending();
    EXPECT_GT(chunks.load(), 0);
    // Replacing the windows must not lose a count. The division drops the unfinished frame: 410
    // chunks are 10250 samples, or 20 frames of 500.
    for (int w = 0; w < 2; ++w)
        EXPECT_EQ(chart.m_Waves[w].Buffer.m_nFramesReceived, chunks * chunk / 500) << w;
    // Repeated zooming, panning and automatic scaling must not drive the range to infinity or NaN.
    EXPECT_TRUE(isfinite(chart.m_dVisibleYMin) && isfinite(chart.m_dVisibleYMax));
}
