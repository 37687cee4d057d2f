// Painting: what lands in the chart's window bitmap.
#include "WaveWndTestSupport.h"

#include <math.h>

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
