// Painting: what lands in the chart's window bitmap.
#include "WaveWndTestSupport.h"

#include <math.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace wave_test;

TEST(WaveWndPaint, ColoursOfPlotStripsAndWaves)
{
    ChartHost host;
    CWaveWnd chart;
    chart.m_clrWndBk = 0x00FFFFFF;
    host.Attach(chart, 400, 200, 64);
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 40;
    chart.m_AxisLeft.Coordinate.m_nLabelCount = 0;
    chart.m_clrBkColor = 0x80112233;   // 0xAABBGGRR
    chart.m_Waves[0].Color = 0x000000FF;   // red
    chart.RecreateBitmaps();
    FillWave(chart, 0, 50);
    // The strips take the window colour of their next repaint.
    chart.m_clrWndBk = 0x002A323C;
    Paint(chart);

    EXPECT_EQ(RawPixel(chart, 200, 20), 0x80332211u) << "plot fill, red and blue swapped";
    EXPECT_EQ(Rgb(chart, 20, 20), 0x2A323Cu) << "strip: RGB(42, 50, 60)";
    EXPECT_EQ(Rgb(chart, 220, 100), 0xFF0000u) << "a flat wave at 50 of 0 .. 100, row 100";

    // The plot colour shows only after the plot is marked dirty.
    chart.m_clrBkColor = 0x00000000;
    Paint(chart);
    EXPECT_EQ(RawPixel(chart, 200, 20), 0x80332211u);
    chart.m_bPlotDirty = TRUE;
    Paint(chart);
    EXPECT_EQ(RawPixel(chart, 200, 20), 0x00000000u);
}

// A worker that marks the plot dirty while its background is being drawn
// (here: from inside the drawing) gets another redraw at the next paint.
TEST(WaveWndPaint, APlotMarkedDirtyWhileItsBackgroundIsDrawnIsDrawnAgain)
{
    struct MarkDirtyOnce : IWaveWndDrawListener {
        CWaveWnd* chart = nullptr;
        int backgrounds = 0;
        void OnDrawBackground(CDC*, HBITMAP, void*, int, int, int, RECT*, UINT_PTR) override
        {
            if (++backgrounds == 1)
                chart->m_bPlotDirty = TRUE;
        }
    } hook;
    ChartHost host;
    CWaveWnd chart;
    hook.chart = &chart;
    chart.m_pDrawListener = &hook;
    host.Attach(chart, 400, 200, 64);
    chart.RecreateBitmaps();
    Paint(chart);
    EXPECT_EQ(1, hook.backgrounds);
    EXPECT_TRUE(chart.m_bPlotDirty) << "the mark made during the drawing was lost";
    Paint(chart);
    EXPECT_EQ(2, hook.backgrounds);
    EXPECT_FALSE(chart.m_bPlotDirty);
}

TEST(WaveWndPaint, TheStripsTakeTheWindowColourWhateverItsAlphaByte)
{
    // The top byte of m_clrWndBk is alpha; as a COLORREF's top byte it would
    // pick a palette entry (1, and any odd byte) or the nearest palette colour (2).
    for (UINT32 alpha : {0x00u, 0x01u, 0x02u, 0x80u, 0xFFu}) {
        SCOPED_TRACE(testing::Message() << "alpha 0x" << std::hex << alpha);
        ChartHost host;
        CWaveWnd chart;
        host.Attach(chart, 200, 100, 16);
        chart.m_AxisLeft.Show = TRUE;
        chart.m_AxisLeft.Size = 40;
        chart.m_AxisLeft.Coordinate.m_nLabelCount = 0;
        chart.m_clrWndBk = (alpha << 24) | 0x2A323Cu;
        chart.RecreateBitmaps();
        Paint(chart);
        EXPECT_EQ(Rgb(chart, 20, 50), 0x2A323Cu);
    }
}

TEST(WaveWndPaint, MarkerBarRunsFromTheHighestWaveToTheBottom)
{
    ChartHost host;
    CWaveWnd chart;
    chart.m_nWaveCount = 2;   // before the setters that size the waves
    host.Attach(chart, 400, 200, 64);
    chart.m_clrBkColor = 0;
    chart.m_Waves[0].Color = 0xFF0000;   // blue
    chart.m_Waves[1].Color = 0xFF0000;
    chart.m_bShowMarkers = TRUE;
    chart.m_Markers.AddData(reinterpret_cast<void*>(static_cast<INT_PTR>(32)));
    chart.RecreateBitmaps();
    FillWave(chart, 0, 25);   // row 150
    FillWave(chart, 1, 50);   // row 100: the higher one
    Paint(chart);

    const UINT32 marker = chart.m_clrMarker;
    for (int x = 199; x <= 202; ++x) {
        EXPECT_EQ(RawPixel(chart, x, 105), marker) << x;
        EXPECT_EQ(RawPixel(chart, x, 199), marker) << x;
        EXPECT_NE(RawPixel(chart, x, 90), marker) << x;
    }
    EXPECT_NE(RawPixel(chart, 198, 120), marker);
    EXPECT_NE(RawPixel(chart, 203, 120), marker);
}

namespace {

// Draws wave 1 itself (by drawing nothing) and records what it was offered.
class WaveOneHook : public IWaveWndDrawListener {
public:
    std::set<int> offered;
    int backgrounds = 0, foregrounds = 0;
    UINT_PTR context = 0;
    BOOL OnDrawWave(CDC*, HBITMAP, void*, int, int, int, RECT*, int wave, CPtrArrayCtrl* points, int, COLORREF,
                    int, UINT_PTR ctx) override
    {
        offered.insert(wave);
        context = ctx;
        return wave == 1 && points->GetCount() > 0;
    }
    void OnDrawBackground(CDC*, HBITMAP, void*, int, int, int, RECT*, UINT_PTR) override { ++backgrounds; }
    void OnDrawForeground(CDC*, HBITMAP, void*, int, int, int, RECT*, UINT_PTR) override { ++foregrounds; }
};

} // namespace

TEST(WaveWndPaint, AWaveHookReplacesOnlyTheWaveItDraws)
{
    ChartHost host;
    CWaveWnd chart;
    chart.m_nWaveCount = 3;
    host.Attach(chart, 400, 200, 64);
    WaveOneHook hook;
    chart.m_pDrawListener = &hook;
    chart.m_DrawListenerContext = 7;
    chart.m_clrBkColor = 0;
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int i = 0; i < 3; ++i)
        chart.m_Waves[i].Color = colours[i];
    chart.RecreateBitmaps();
    FillWave(chart, 0, 75);   // row 50
    FillWave(chart, 1, 50);   // row 100
    FillWave(chart, 2, 25);   // row 150
    Paint(chart);

    EXPECT_EQ(hook.offered, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(hook.context, 7u);
    EXPECT_EQ(hook.backgrounds, 1);
    EXPECT_EQ(hook.foregrounds, 1);
    EXPECT_EQ(Rgb(chart, 200, 50), 0xFF0000u);
    EXPECT_EQ(Rgb(chart, 200, 100), 0u) << "wave 1 is the hook's";
    EXPECT_EQ(Rgb(chart, 200, 150), 0x0000FFu);
}

TEST(WaveWndPaint, AutomaticScaleCentresOnTheData)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> data;   // one ramp per paint
        double min, max;
    } cases[] = {
        {"10 .. 20", {{10, 20}}, -5, 25},
        {"-30 .. -10", {{-30, -10}}, -37.5, 7.5},
        {"zeros change nothing", {{0, 0}}, 0, 100},
        {"the same span moved below zero", {{10, 20}, {-20, -10}}, -25, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartHost host;
        CWaveWnd chart;
        chart.m_nWaveCount = 2;
        host.Attach(chart, 400, 200, 64);
        chart.m_bValueAutoScale = TRUE;
        chart.m_Waves[1].Visible = FALSE;   // an invisible wave does not count
        FillWave(chart, 1, 1e6);
        for (const auto& ramp : c.data) {
            std::vector<double> frame(64);
            for (int i = 0; i < 64; ++i)
                frame[i] = ramp.first + (ramp.second - ramp.first) * i / 63;
            SetFrame(chart, 0, frame);
            Paint(chart);
            // One paint finds the range and draws in it: it asks for no other.
            EXPECT_FALSE(WantsPaint(chart));
        }
        // The points of that paint are those of the new range: the first
        // sample's row, near(h - h * (v - min) / (max - min)), within the plot.
        const double first = c.data.back().first;
        const int row = static_cast<int>(lround(200 - 200 * (first - c.min) / (c.max - c.min)));
        ASSERT_GT(chart.m_Waves[0].Points.GetCount(), 0);
        EXPECT_EQ(PlotPointY(chart.m_Waves[0].Points.GetAt(0)), row < 199 ? row : 199);
        EXPECT_DOUBLE_EQ(chart.m_dVisibleYMin, c.min);
        EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, c.max);
        EXPECT_DOUBLE_EQ(chart.m_AxisLeft.Coordinate.m_dMin, c.min);
        EXPECT_DOUBLE_EQ(chart.m_AxisRight.Coordinate.m_dMax, c.max);
        // Unchanged data settles: the next paint asks for no other.
        Paint(chart);
        EXPECT_FALSE(WantsPaint(chart));
    }
}

TEST(WaveWndPaint, ThinningKeepsPointsApartAndBothEnds)
{
    struct Case {
        int thinning;
        std::vector<int> xs;   // empty: every column
    } cases[] = {
        {10, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 299}},
        {400, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thinning);
        ChartHost host;
        CWaveWnd chart;
        host.Attach(chart, 300, 100, 1000);
        chart.m_nThinning = c.thinning;
        FillWave(chart, 0, 50);
        Paint(chart);
        std::vector<int> xs;
        for (int i = 0; i < chart.m_Waves[0].Points.GetCount(); ++i)
            xs.push_back(PlotPointX(chart.m_Waves[0].Points.GetAt(i)));
        if (c.xs.empty()) {
            ASSERT_EQ(xs.size(), 300u);
            EXPECT_EQ(xs.front(), 0);
            EXPECT_EQ(xs.back(), 299);
        } else {
            EXPECT_EQ(xs, c.xs);
        }
    }
}

namespace {

// Lit (non-black) pixels of the window bitmap inside a client rectangle.
int LitPixels(const CWaveWnd& chart, int left, int top, int right, int bottom)
{
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            lit += Rgb(chart, x, y) != 0;
    return lit;
}

} // namespace

TEST(WaveWndPaint, TextsAreLaidOutInThePlotOrInTheirRectangleLimitedToIt)
{
    // Plot (100, 0, 300, 100) on a 300 x 100 chart with a 100-pixel left strip.
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 300, 100, 16);
    chart.m_clrWndBk = 0;
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 100;
    chart.m_AxisLeft.Coordinate.m_nLabelCount = 0;
    chart.m_Waves[0].Visible = FALSE;
    chart.m_clrBkColor = 0;
    chart.m_bShowFrameCount = TRUE;   // drawn into the plot too; the font of the DC
    chart.m_strFrameCountPrefix = L"";
    chart.m_clrFrameCount = 0;        // black on black: leaves no trace
    const RECT reachingLeft = {0, 0, 200, 100};
    chart.SetText(1, L"W", 12, 0xFFFFFFFF, 0, 0, &reachingLeft);   // top left of what is left in the plot
    chart.SetText(2, L"W", 12, 0xFFFFFFFF, 2, 2, nullptr);         // bottom right of the whole plot
    chart.RecreateBitmaps();
    Paint(chart);
    for (int i = 0; i < chart.m_Texts.GetCount(); ++i)
        EXPECT_EQ(static_cast<WaveTextItem*>(chart.m_Texts.GetAt(i))->Status, Gdiplus::Ok);
    if (!static_cast<WaveTextItem*>(chart.m_Texts.GetAt(0))->Font)
        GTEST_SKIP() << "no font for texts in this prefix: nothing is drawn, nothing fails";

    EXPECT_GT(LitPixels(chart, 100, 0, 130, 30), 10) << "text 1 starts at the plot's left edge";
    EXPECT_GT(LitPixels(chart, 270, 70, 300, 100), 10) << "text 2 ends at the plot's bottom right";
    EXPECT_EQ(LitPixels(chart, 0, 0, 100, 100), 0) << "nothing outside the plot";
    EXPECT_EQ(LitPixels(chart, 130, 30, 270, 70), 0);

    // A changed text shows at the next paint: texts live in the plot background.
    chart.SetText(2, L"", 12, 0xFFFFFFFF, 2, 2, nullptr);
    EXPECT_TRUE(chart.m_bPlotDirty);
    Paint(chart);
    EXPECT_EQ(LitPixels(chart, 270, 70, 300, 100), 0);
}

namespace {

// The whole window bitmap of a 200 x 100 chart, black, that shows only one
// white text item in its top left corner; empty when this prefix has no font
// for texts.
std::vector<UINT32> PictureOfText(const wchar_t* text)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 200, 100, 16);
    chart.m_clrWndBk = 0;
    chart.m_clrBkColor = 0;
    chart.m_Waves[0].Visible = FALSE;
    chart.SetText(1, text, 12, 0xFFFFFFFF, 0, 0, nullptr);
    chart.RecreateBitmaps();
    Paint(chart);
    const WaveTextItem* item = static_cast<const WaveTextItem*>(chart.m_Texts.GetAt(0));
    EXPECT_EQ(std::wstring(item->Text.GetString()), std::wstring(text)) << "the item keeps the text as it was set";
    if (!item->Font)
        return {};
    std::vector<UINT32> pixels;
    for (int y = 0; y < chart.m_cy; ++y)
        for (int x = 0; x < chart.m_cx; ++x)
            pixels.push_back(Rgb(chart, x, y));
    return pixels;
}

} // namespace

TEST(WaveWndPaint, CarriageReturnsInATextBreakItsLinesAsLineFeedsDo)
{
    const std::vector<UINT32> twoLines = PictureOfText(L"A\nB");
    if (twoLines.empty())
        GTEST_SKIP() << "no font for texts in this prefix: nothing is drawn, nothing fails";
    ASSERT_TRUE(twoLines != PictureOfText(L"A B")) << "two lines against one: the comparison sees the text";

    struct Case {
        const wchar_t* text;
        const wchar_t* drawnAs;
    } const cases[] = {
        {L"A\r\nB", L"A\nB"},
        {L"A\rB", L"A\nB"},
        {L"A\r\n\r\nB", L"A\n\nB"},
        {L"A\r\nB\r\n", L"A\nB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_TRUE(PictureOfText(c.text) == PictureOfText(c.drawnAs)) << "drawn unlike its line-feed form";
    }
}

namespace {

// Draws every wave the plain way: its own graphics and pen, every point.
class PlainStroke : public IWaveWndDrawListener {
public:
    BOOL OnDrawWave(CDC* dc, HBITMAP, void*, int, int, int, RECT* plot, int, CPtrArrayCtrl* points, int lineWidth,
                    COLORREF color, int drawMode, UINT_PTR) override
    {
        std::vector<Gdiplus::Point> at;
        for (int i = 0; i < points->GetCount(); ++i)
            at.push_back(Gdiplus::Point(PlotPointX(points->GetAt(i)), PlotPointY(points->GetAt(i))));
        if (at.empty())
            return TRUE;
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) |
                                        GetBValue(color)),
                         static_cast<Gdiplus::REAL>(lineWidth));
        Gdiplus::Graphics graphics(dc->m_hDC);
        graphics.SetClip(Gdiplus::Rect(plot->left, plot->top, plot->right - plot->left, plot->bottom - plot->top),
                         Gdiplus::CombineModeReplace);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        if (drawMode != 0)
            graphics.DrawCurve(&pen, at.data(), static_cast<INT>(at.size()));
        else
            graphics.DrawLines(&pen, at.data(), static_cast<INT>(at.size()));
        return TRUE;
    }
};

typedef std::vector<std::vector<double>> WaveFrames;   // one frame per wave

// The window bitmap of a 300 x 120 chart (left and bottom strips) showing
// the frames, drawn by the chart or by a listener.
std::vector<UINT32> PictureOfWaves(const WaveFrames& frames, int lineWidth, int drawMode,
                                   IWaveWndDrawListener* listener)
{
    ChartHost host;
    CWaveWnd chart;
    chart.m_nWaveCount = static_cast<int>(frames.size());
    host.Attach(chart, 300, 120, static_cast<int>(frames[0].size()));
    chart.m_AxisLeft.Show = chart.m_AxisBottom.Show = TRUE;
    chart.m_AxisLeft.Size = 30;
    chart.m_AxisBottom.Size = 20;
    chart.m_clrBkColor = 0;
    chart.m_nWaveLineWidth = lineWidth;
    chart.m_nDrawMode = drawMode;
    chart.m_pDrawListener = listener;
    const COLORREF colours[] = {0x00FF00, 0x0000FF, 0x00FFFF, 0xFF8000};
    for (size_t i = 0; i < frames.size(); ++i) {
        chart.m_Waves[i].Color = colours[i % 4];
        SetFrame(chart, static_cast<int>(i), frames[i]);
    }
    chart.RecreateBitmaps();
    Paint(chart);
    return std::vector<UINT32>(chart.m_pBits, chart.m_pBits + static_cast<size_t>(chart.m_cx) * chart.m_cy);
}

std::vector<double> Flat(int n, double v) { return std::vector<double>(static_cast<size_t>(n), v); }

} // namespace

TEST(WaveWndPaint, TheWavesLookAsEveryPointDrawnOnItsOwnGraphicsAndPen)
{
    std::vector<double> sine(600), scan(600, 0.0), range(600, 0.0), steep(600);
    for (int i = 0; i < 600; ++i) {
        sine[i] = 50 + 40 * sin(i * 0.05);
        steep[i] = (i * 7) % 100;
    }
    for (int i = 0; i < 200; ++i)
        scan[i] = 30 + 20 * sin(i * 0.2);   // the part scanned so far; the rest still 0
    for (int i : {100, 101, 102, 350, 351})
        range[i] = 70;                      // targets; 0 between them
    struct Case {
        const char* name;
        WaveFrames frames;
    } const cases[] = {
        {"three sine waves", {sine, std::vector<double>(sine.rbegin(), sine.rend()), steep}},
        {"a capture with its two flat thresholds", {scan, Flat(600, 40), Flat(600, 60)}},
        {"the range chart, flat between targets", {range}},
        {"a line on the plot's edges", {Flat(600, 0), Flat(600, 100)}},
    };
    PlainStroke plain;
    for (const Case& c : cases) {
        for (int lineWidth : {1, 3, 5}) {
            for (int drawMode : {0, 1}) {
                SCOPED_TRACE(testing::Message() << c.name << ", width " << lineWidth << ", mode " << drawMode);
                const std::vector<UINT32> drawn = PictureOfWaves(c.frames, lineWidth, drawMode, nullptr);
                const std::vector<UINT32> expected = PictureOfWaves(c.frames, lineWidth, drawMode, &plain);
                size_t differing = 0;
                for (size_t i = 0; i < drawn.size(); ++i)
                    differing += drawn[i] != expected[i];
                EXPECT_EQ(differing, 0u) << "pixels unlike the plain drawing";
            }
        }
    }
}

namespace {

std::vector<UINT32> Pixels(const CWaveWnd& chart, int left, int top, int right, int bottom)
{
    std::vector<UINT32> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels.push_back(Rgb(chart, x, y));
    return pixels;
}

} // namespace

TEST(WaveWndPaint, AnInvisibleWaveIsNeitherDrawnNorCounted)
{
    // The counter's picture for the frames of waves 0 (visible) and 1 (not).
    auto picture = [](LONGLONG visibleFrames, LONGLONG invisibleFrames) {
        ChartHost host;
        CWaveWnd chart;
        chart.m_nWaveCount = 2;
        host.Attach(chart, 300, 100, 16);
        chart.m_clrBkColor = 0;
        chart.m_Waves[0].Color = 0x0000FF;
        chart.m_Waves[1].Color = 0x00FF00;
        chart.m_Waves[1].Visible = FALSE;
        chart.m_bShowFrameCount = TRUE;
        chart.m_clrFrameCount = 0xFFFFFF;
        chart.m_nFrameCountFormat = DT_LEFT | DT_TOP | DT_SINGLELINE;
        chart.RecreateBitmaps();
        FillWave(chart, 0, 10);   // row 90
        FillWave(chart, 1, 50);   // row 50, if it were drawn
        chart.m_Waves[0].Buffer.m_nFramesReceived = visibleFrames;
        chart.m_Waves[1].Buffer.m_nFramesReceived = invisibleFrames;
        Paint(chart);
        EXPECT_EQ(chart.m_Waves[1].Points.GetCount(), 0) << "no points built";
        EXPECT_EQ(Rgb(chart, 150, 50), 0u) << "not drawn";
        EXPECT_EQ(Rgb(chart, 150, 90), 0xFF0000u);
        return Pixels(chart, 0, 0, 300, 40);
    };
    const std::vector<UINT32> three = picture(3, 0);
    ASSERT_TRUE(three != picture(98765, 0)) << "the comparison sees the counter";
    EXPECT_TRUE(picture(3, 98765) == three) << "the invisible wave's frames are not counted";
}

TEST(WaveWndPaint, AnAxisShowsANewRangeOnlyOnceMarkedDirty)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 300, 200, 16);
    chart.m_clrWndBk = 0;
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 60;
    chart.m_AxisLeft.Coordinate.m_clrText = 0xFFFFFF;
    chart.RecreateBitmaps();
    Paint(chart);
    const std::vector<UINT32> before = Pixels(chart, 0, 0, 60, 200);
    ASSERT_TRUE(std::count(before.begin(), before.end(), 0u) < static_cast<long>(before.size())) << "labels drawn";

    chart.m_AxisLeft.Coordinate.m_dMin = -5000;
    chart.m_AxisLeft.Coordinate.m_dMax = 5000;
    Paint(chart);
    EXPECT_TRUE(Pixels(chart, 0, 0, 60, 200) == before) << "not dirty: the old labels stay";
    chart.m_AxisLeft.Dirty = TRUE;
    Paint(chart);
    EXPECT_TRUE(Pixels(chart, 0, 0, 60, 200) != before) << "dirty: the new range's labels";
    EXPECT_FALSE(chart.m_AxisLeft.Dirty);
}

namespace {

// Checks the order of a paint from the pixels each hook finds and leaves:
// the background hook runs after the fill and before the texts (it paints
// the plot white, a black text must still show), the foreground hook after
// the waves and the counter (it finds their colours in the window bits).
class OrderHooks : public IWaveWndDrawListener {
public:
    UINT32 fillSeen = 0;
    int counterPixelsSeen = 0, wavePixelsSeen = 0;
    void OnDrawBackground(CDC*, HBITMAP, void* bits, int w, int h, int, RECT*, UINT_PTR) override
    {
        UINT32* pixels = static_cast<UINT32*>(bits);
        fillSeen = pixels[0];
        std::fill(pixels, pixels + static_cast<size_t>(w) * h, 0xFFFFFFFFu);
    }
    void OnDrawForeground(CDC*, HBITMAP, void* bits, int cx, int cy, int, RECT*, UINT_PTR) override
    {
        const UINT32* pixels = static_cast<const UINT32*>(bits);
        for (int i = 0; i < cx * cy; ++i) {
            counterPixelsSeen += (pixels[i] & 0xFFFFFF) == 0xFF0000;   // the counter's red
            wavePixelsSeen += (pixels[i] & 0xFFFFFF) == 0x0000FF;      // the wave's blue
        }
    }
};

} // namespace

TEST(WaveWndPaint, HooksRunBetweenTheFillAndTheTextsAndAfterTheCounter)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 300, 100, 16);
    OrderHooks hooks;
    chart.m_pDrawListener = &hooks;
    chart.m_clrBkColor = 0x00563412;
    chart.m_Waves[0].Color = 0xFF0000;   // blue
    chart.m_bShowFrameCount = TRUE;
    chart.m_strFrameCountPrefix = L"WWWW";
    chart.m_clrFrameCount = 0x0000FF;    // red
    chart.m_nFrameCountFormat = DT_LEFT | DT_TOP | DT_SINGLELINE;
    chart.SetText(1, L"WWW", 14, 0xFF000000, 2, 2, nullptr);   // black, bottom right
    chart.RecreateBitmaps();
    FillWave(chart, 0, 50);
    Paint(chart);

    EXPECT_EQ(hooks.fillSeen, 0x00123456u) << "the fill comes before the background hook";
    EXPECT_GT(hooks.counterPixelsSeen, 0) << "the counter comes before the foreground hook";
    EXPECT_GT(hooks.wavePixelsSeen, 0) << "the waves come before the foreground hook";
    if (!static_cast<WaveTextItem*>(chart.m_Texts.GetAt(0))->Font)
        GTEST_SKIP() << "no font for texts in this prefix";
    const std::vector<UINT32> corner = Pixels(chart, 240, 70, 300, 100);
    EXPECT_GT(std::count(corner.begin(), corner.end(), 0u), 10) << "the texts come after the background hook";
}

TEST(WaveWndPaint, AWideWaveStaysOutOfTheAxisStrips)
{
    ChartHost host;
    CWaveWnd chart;
    chart.m_nWaveCount = 2;
    host.Attach(chart, 300, 200, 16);
    chart.m_clrWndBk = 0x00203040;
    for (WaveAxis* axis : {&chart.m_AxisLeft, &chart.m_AxisRight, &chart.m_AxisTop, &chart.m_AxisBottom}) {
        axis->Show = TRUE;
        axis->Coordinate.m_nLabelCount = 0;
    }
    chart.m_AxisLeft.Size = chart.m_AxisRight.Size = 30;
    chart.m_AxisTop.Size = chart.m_AxisBottom.Size = 20;
    chart.m_nWaveLineWidth = 15;
    chart.m_Waves[0].Color = chart.m_Waves[1].Color = 0xFFFFFF;
    chart.RecreateBitmaps();
    // Along the plot's top and bottom rows, from its left to its right edge.
    FillWave(chart, 0, 100);
    FillWave(chart, 1, 0);
    Paint(chart);
    Paint(chart);   // the first paint repaints the strips after the waves; this one does not
    ASSERT_EQ(Rgb(chart, 150, 20), 0xFFFFFFu) << "the wave is drawn along the top row";
    int outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (x < 30 || x >= 270 || y < 20 || y >= 180)
                outside += Rgb(chart, x, y) != 0x203040u;
    EXPECT_EQ(outside, 0) << "strip pixels painted over";
}

TEST(WaveWndPaint, AChartShrunkToNothingAndGrownAgainDrawsAsBefore)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 300, 200, 64);
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 40;
    chart.m_bShowGrid = TRUE;
    chart.SetText(1, L"W", 12, 0xFFFFFFFF, 1, 1, nullptr);
    chart.RecreateBitmaps();
    std::vector<double> ramp(64);
    for (int i = 0; i < 64; ++i)
        ramp[i] = i * 1.5;
    SetFrame(chart, 0, ramp);
    Paint(chart);
    const std::vector<UINT32> before = Pixels(chart, 0, 0, 300, 200);

    for (SIZE size : {SIZE{0, 0}, SIZE{0, 200}, SIZE{300, 0}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        ::SetWindowPos(chart.m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        Paint(chart);
        chart.m_AxisLeft.Size = 40;   // a layout of the empty client may have lost it (a hidden axis would)
        ::SetWindowPos(chart.m_hWnd, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        Paint(chart);
        EXPECT_TRUE(Pixels(chart, 0, 0, 300, 200) == before) << "drawn otherwise after growing again";
    }
}

TEST(WaveWndPaint, ANewAutomaticRangeInAPartialPaintAsksForTheRest)
{
    ChartHost host;
    CWaveWnd chart;
    host.Attach(chart, 300, 200, 64);
    chart.m_bValueAutoScale = TRUE;
    FillWave(chart, 0, 20);
    Paint(chart);
    ASSERT_FALSE(WantsPaint(chart));

    FillWave(chart, 0, 60);   // a new range, found by a paint of a corner only
    const RECT corner = {0, 0, 20, 20};
    ::InvalidateRect(chart.m_hWnd, &corner, FALSE);
    ::UpdateWindow(chart.m_hWnd);
    EXPECT_DOUBLE_EQ(chart.m_dVisibleYMax, 75);   // 0 .. 60 counted, centre 30
    EXPECT_TRUE(WantsPaint(chart)) << "the rest of the plot and the strips still show the old range";
    ::UpdateWindow(chart.m_hWnd);
    EXPECT_FALSE(WantsPaint(chart));
}
