// Chart paint and memory figures. Prints figures only; nothing here fails
// on speed or size.
//
// Paint: one paint of a 1000 x 400 chart with 3 waves of doubles, at 360000
// samples against 1000 samples per frame (the same points are drawn), and a
// 16-sample chart like the realtime page's energy chart. Then the charts'
// real waves: the data page's two charts at the longest scan (a capture's
// energy with its two flat thresholds, the range), and the realtime page's
// two charts at their size on the page; each also drawn the plain way (every
// point, a GDI+ graphics and pen of its own per wave), with its time and
// whether the pixels are the same.
// Memory: the data page's two charts at the longest scan (36000 s, 360000
// samples; 3 waves and 1 wave), then one ClearData and one X zoom step.
#include "BenchClock.h"
#include "GdiplusImageApi.h"
#include "WaveWnd.h"

#include <stdio.h>

#include <math.h>
#include <memory>
#include <vector>

namespace {

// The process's committed private bytes, summed over its address space
// (the process counters' private usage reads 0 under Wine).
double PrivateMegabytes()
{
    double bytes = 0;
    MEMORY_BASIC_INFORMATION info;
    for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;
         at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            bytes += static_cast<double>(info.RegionSize);
        if (info.RegionSize == 0)
            break;
    }
    return bytes / (1024.0 * 1024.0);
}

// Bytes of every wave's sample window.
double WindowMegabytes(CWaveWnd& chart)
{
    double bytes = 0;
    for (WaveRecord& wave : chart.m_Waves) {
        CAutoBaseLock hold(wave.Buffer.m_lock);
        if (!wave.Buffer.m_pWindow)
            continue;
        const int width = wave.Buffer.m_nSampleType == SAMPLE_TYPE_DOUBLE ? 8 : wave.Buffer.m_nSampleType == 1 ? 4 : 2;
        const int frames = wave.Buffer.m_bRepeatedFrames ? 1 : wave.Buffer.m_nFramesKept;
        bytes += static_cast<double>(frames) * wave.Buffer.m_nFrameLength * width;
    }
    return bytes / (1024.0 * 1024.0);
}

HWND MakeStatic(HWND host, int cx, int cy)
{
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, cx, cy, host, nullptr, nullptr,
                           nullptr);
}

// The data page's chart set-up, in its order, for one chart of waves waves.
void SetUpLikeTheDataPage(CWaveWnd& chart, int waves, int samples, double scanSeconds, double yMax)
{
    chart.m_clrWndBk = 0x2A323C;
    chart.m_nWaveCount = waves;
    const COLORREF colours[] = {0x00FF00, 0x0000FF, 0x00FFFF};
    for (int i = 0; i < waves; ++i) {
        chart.m_Waves[i].Visible = TRUE;
        chart.m_Waves[i].Color = colours[i % 3];
    }
    chart.m_bFillPlot = TRUE;
    chart.m_nBkMode = 0;
    chart.m_clrBkColor = 0;
    chart.m_nWaveLineWidth = 5;
    chart.m_bShowGrid = FALSE;
    chart.UseDoubleSamples();
    chart.SetYRange(0.0, yMax);
    chart.SetSampleCount(samples);
    chart.SetFrameMode(TRUE);
    chart.SetRepeatedFrames(TRUE);
    chart.ClearData();
    for (WaveRecord& wave : chart.m_Waves)
        wave.Buffer.m_nFramesReceived = 0;
    chart.SetText(0, L"Energy Information", 15, 0xFFFFFFFF, 1, 0, nullptr);
    chart.SetText(1, L"Fraction Power(dB)", 10, 0xFFFFFFFF, 0, 0, nullptr);
    chart.SetText(2, L"Time (sec.)", 10, 0xFFFFFFFF, 2, 2, nullptr);
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = 50;
    chart.m_AxisLeft.Dirty = TRUE;
    chart.RecalcLayout();
    chart.m_AxisBottom.Show = TRUE;
    chart.m_AxisBottom.Size = 24;
    chart.m_AxisBottom.Dirty = TRUE;
    chart.RecalcLayout();
    chart.SetXAxisFontSize(8);
    chart.SetYAxisFontSize(8);
    chart.SetXRange(0.0, scanSeconds, -1.0);
    chart.m_AxisTop.Coordinate.m_nLabelCount = chart.m_AxisBottom.Coordinate.m_nLabelCount = 7;
    chart.Initialize();
    chart.RecreateBitmaps();
    chart.m_bZoomY = chart.m_bPanY = chart.m_bZoomX = chart.m_bPanX = TRUE;
}

// Both frames of every wave filled with a wave of its own: three periods
// across the frame, whatever its length, so every frame length draws the
// same picture.
void Fill(CWaveWnd& chart, int samples)
{
    std::vector<double> frame(static_cast<size_t>(samples));
    for (int w = 0; w < chart.m_nWaveCount; ++w) {
        for (int i = 0; i < samples; ++i)
            frame[static_cast<size_t>(i)] = 50 + 30 * sin(6 * 3.141592653589793 * i / samples + w);
        chart.m_Waves[w].Buffer.AppendData(frame.data(), samples);
        chart.m_Waves[w].Buffer.AppendData(frame.data(), samples);
    }
}

// Milliseconds of one paint (waves, markers, counter and blit; the cached
// plot background is not redrawn), averaged over rounds.
double PaintMilliseconds(CWaveWnd& chart, int rounds)
{
    RedrawWindow(chart.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);   // background and strips
    const double t0 = BenchSeconds();
    for (int r = 0; r < rounds; ++r)
        RedrawWindow(chart.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return (BenchSeconds() - t0) / rounds * 1000.0;
}

// Takes every wave over and draws nothing: what is left of a paint is the
// chart's own work (points, thinning, plot copy, strips, blit).
class DrawNothing : public IWaveWndDrawListener {
public:
    BOOL OnDrawWave(CDC*, HBITMAP, void*, int, int, int, RECT*, int, CPtrArrayCtrl*, int, COLORREF, int,
                    UINT_PTR) override
    {
        return TRUE;
    }
};

// Draws every wave the plain way: every point, a graphics and pen of its own.
class PlainStroke : public IWaveWndDrawListener {
public:
    BOOL OnDrawWave(CDC* dc, HBITMAP, void*, int, int, int, RECT* plot, int, CPtrArrayCtrl* points, int lineWidth,
                    COLORREF color, int drawMode, UINT_PTR) override
    {
        const int n = points->GetCount();
        if (n <= 0)
            return TRUE;
        std::vector<Gdiplus::Point> at(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            at[static_cast<size_t>(i)] = Gdiplus::Point(PlotPointX(points->GetAt(i)), PlotPointY(points->GetAt(i)));
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) |
                                        GetBValue(color)),
                         static_cast<Gdiplus::REAL>(lineWidth));
        Gdiplus::Graphics graphics(dc->m_hDC);
        graphics.SetClip(Gdiplus::Rect(plot->left, plot->top, plot->right - plot->left, plot->bottom - plot->top),
                         Gdiplus::CombineModeReplace);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        if (drawMode != 0)
            graphics.DrawCurve(&pen, at.data(), n);
        else
            graphics.DrawLines(&pen, at.data(), n);
        return TRUE;
    }
};

// One frame per wave.
typedef std::vector<std::vector<double>> Frames;

// A 16-bit-ish noise that repeats with the seed.
double Noise(unsigned int& seed)
{
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 16) & 0x7FFF) / 32767.0;
}

// The data page after a capture of the whole scan: the energy of one gate in
// dB (noise about a level that drifts), the trigger and hold thresholds
// (flat), and the range (a target at times, 0 between).
Frames CaptureEnergy(int samples)
{
    Frames frames(3, std::vector<double>(static_cast<size_t>(samples)));
    unsigned int seed = 7;
    for (int i = 0; i < samples; ++i) {
        frames[0][static_cast<size_t>(i)] = 35 + 10 * sin(i * 0.0003) + 12 * Noise(seed);
        frames[1][static_cast<size_t>(i)] = 60;
        frames[2][static_cast<size_t>(i)] = 48;
    }
    return frames;
}

Frames CaptureRange(int samples)
{
    Frames frames(1, std::vector<double>(static_cast<size_t>(samples), 0.0));
    for (int i = 0; i < samples; ++i) {
        const int second = i / 10;
        if (second % 600 < 240)   // present 4 minutes of every 10
            frames[0][static_cast<size_t>(i)] = 0.7 * (1 + (second / 600) % 15);
    }
    return frames;
}

// The realtime page: one frame's 16 gate energies and the per-gate trigger
// and hold thresholds; the range history (571 entries) with a target moving
// in steps, absent a third of the time.
Frames RealtimeEnergy()
{
    Frames frames(3, std::vector<double>(16));
    unsigned int seed = 11;
    for (int g = 0; g < 16; ++g) {
        frames[0][static_cast<size_t>(g)] = 20 + 50 * Noise(seed);
        frames[1][static_cast<size_t>(g)] = 70 - 2 * g;
        frames[2][static_cast<size_t>(g)] = 60 - 2 * g;
    }
    return frames;
}

Frames RealtimeRange()
{
    Frames frames(1, std::vector<double>(571));
    for (int i = 0; i < 571; ++i)
        frames[0][static_cast<size_t>(i)] = i % 190 < 60 ? 0.0 : 0.7 * (1 + (i / 40) % 12);
    return frames;
}

struct PaintFigure {
    double ms;
    std::vector<UINT32> pixels;
};

// A data-page-like chart of the frames' waves (line width 5) painted rounds
// times; its time per paint and its window pixels.
PaintFigure MeasureFrames(HWND host, int cx, int cy, const Frames& frames, double yMax, int rounds,
                          IWaveWndDrawListener* hook)
{
    CWaveWnd chart;
    chart.SubclassWindow(MakeStatic(host, cx, cy));
    const int samples = static_cast<int>(frames[0].size());
    SetUpLikeTheDataPage(chart, static_cast<int>(frames.size()), samples, samples / 10.0, yMax);
    chart.m_pDrawListener = hook;
    for (size_t w = 0; w < frames.size(); ++w)
        chart.m_Waves[w].Buffer.AppendData(frames[w].data(), samples);
    PaintFigure figure;
    figure.ms = PaintMilliseconds(chart, rounds);
    figure.pixels.assign(chart.m_pBits, chart.m_pBits + static_cast<size_t>(chart.m_cx) * chart.m_cy);
    chart.DestroyWindow();
    return figure;
}

void PrintFrames(HWND host, const char* name, int cx, int cy, const Frames& frames, double yMax, int rounds,
                 double* worst)
{
    PlainStroke plain;
    const PaintFigure now = MeasureFrames(host, cx, cy, frames, yMax, rounds, nullptr);
    const PaintFigure before = MeasureFrames(host, cx, cy, frames, yMax, rounds, &plain);
    const double frameMs = 1000.0 / 60.0;
    printf("  %-44s %4d x %-3d %7.3f ms (%4.1f %% of a frame); plain %7.3f ms; pixels %s\n", name, cx, cy, now.ms,
           now.ms / frameMs * 100.0, before.ms, now.pixels == before.pixels ? "the same" : "DIFFER");
    if (now.ms > *worst)
        *worst = now.ms;
}

double MeasurePaint(HWND host, int cx, int cy, int waves, int samples, int rounds, int* points,
                    IWaveWndDrawListener* hook = nullptr)
{
    CWaveWnd chart;
    chart.SubclassWindow(MakeStatic(host, cx, cy));
    SetUpLikeTheDataPage(chart, waves, samples, samples / 10.0, 100);
    chart.m_pDrawListener = hook;
    Fill(chart, samples);
    const double ms = PaintMilliseconds(chart, rounds);
    *points = chart.m_Waves[0].Points.GetCount();
    return ms;
}

} // namespace

int main()
{
    GdiplusStartupRecord* gdiplus = Gdiplus_Init();
    HWND host = CreateWindowExW(0, L"STATIC", L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 500, nullptr, nullptr,
                                nullptr, nullptr);
    const double frameMs = 1000.0 / 60.0;

    printf("Chart paint, 1000 x 400, 3 waves of doubles (left and bottom axes, three texts):\n");
    int longPoints = 0, shortPoints = 0, tinyPoints = 0;
    const double longMs = MeasurePaint(host, 1000, 400, 3, 360000, 20, &longPoints);
    const double shortMs = MeasurePaint(host, 1000, 400, 3, 1000, 20, &shortPoints);
    printf("  360000 samples per frame: %7.3f ms per paint, %d points per wave\n", longMs, longPoints);
    printf("    1000 samples per frame: %7.3f ms per paint, %d points per wave\n", shortMs, shortPoints);
    printf("  ratio 360000 / 1000: %.2f (near 1: the cost follows the plot width)\n", longMs / shortMs);
    printf("  share of a 60 Hz frame (%.2f ms): %.1f %% at 360000 samples (aim: under 10 %%)\n", frameMs,
           longMs / frameMs * 100.0);
    DrawNothing nothing;
    int ownPoints = 0;
    const double ownMs = MeasurePaint(host, 1000, 400, 3, 360000, 50, &ownPoints, &nothing);
    printf("  of which the chart's own work (waves built, not drawn): %7.3f ms, %.1f %% of a frame;\n"
           "  the rest is GDI+ drawing the three 5-pixel anti-aliased lines\n",
           ownMs, ownMs / frameMs * 100.0);
    const double tinyMs = MeasurePaint(host, 1000, 400, 3, 16, 50, &tinyPoints);
    printf("  16 samples per frame (the realtime page's energy chart): %7.3f ms per paint, %d points per wave, "
           "%.1f %% of a frame\n",
           tinyMs, tinyPoints, tinyMs / frameMs * 100.0);

    // The pages' plots on a dialog of 335 x 85 units at the default dialog
    // font (UI scale 1): 500 x 136 client pixels.
    printf("\nThe pages' real waves (aim: at most 10 %% of a 60 Hz frame each):\n");
    double worst = 0;
    PrintFrames(host, "data page energy, capture of 36000 s", 1000, 400, CaptureEnergy(360000), 100, 20, &worst);
    PrintFrames(host, "data page range, capture of 36000 s", 1000, 400, CaptureRange(360000), 11.2, 20, &worst);
    PrintFrames(host, "data page energy, capture of 36000 s", 500, 136, CaptureEnergy(360000), 100, 20, &worst);
    PrintFrames(host, "data page range, capture of 36000 s", 500, 136, CaptureRange(360000), 11.2, 20, &worst);
    PrintFrames(host, "realtime energy, 16 gates", 500, 136, RealtimeEnergy(), 100, 50, &worst);
    PrintFrames(host, "realtime range, 571 entries", 500, 136, RealtimeRange(), 11.2, 50, &worst);
    printf("  slowest of these: %.3f ms; the three full-height sine waves above: %.3f ms (a wave that turns at\n"
           "  every column, as a capture's noisy energy does, costs more than a smooth one)\n",
           worst, longMs);

    printf("\nMemory, the data page's two charts at the longest scan (36000 s, 360000 samples):\n");
    const double baseline = PrivateMegabytes();
    printf("  private bytes before the charts:          %8.1f MB\n", baseline);
    {
        std::unique_ptr<CWaveWnd> energy(new CWaveWnd), range(new CWaveWnd);
        energy->SubclassWindow(MakeStatic(host, 1000, 200));
        range->SubclassWindow(MakeStatic(host, 1000, 200));
        SetUpLikeTheDataPage(*energy, 3, 360000, 36000, 100);
        SetUpLikeTheDataPage(*range, 1, 360000, 36000, 11.2);
        energy->ClearData();
        range->ClearData();
        const double setUp = PrivateMegabytes();
        printf("  after set-up and one ClearData:           %8.1f MB (+%.1f MB; sample windows %.1f MB)\n", setUp,
               setUp - baseline, WindowMegabytes(*energy) + WindowMegabytes(*range));
        // Ctrl + wheel steps out over each plot, down to the smallest zoom
        // the chart allows (8 visible frames, 9 kept).
        for (int step = 1;; ++step) {
            const double before = energy->m_dXZoom;
            for (CWaveWnd* chart : {energy.get(), range.get()}) {
                POINT p = {500, 80};
                ClientToScreen(chart->m_hWnd, &p);
                chart->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(p.x, p.y));
                RedrawWindow(chart->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
            if (energy->m_dXZoom == before)
                break;
            const double zoomed = PrivateMegabytes();
            printf("  X zoom step %d out (zoom %.3f, %d frames kept): %8.1f MB (+%.1f MB; sample windows %.1f MB)\n",
                   step, energy->m_dXZoom, energy->m_Waves[0].Buffer.m_nFramesKept, zoomed, zoomed - baseline,
                   WindowMegabytes(*energy) + WindowMegabytes(*range));
        }
        printf("  aim: under 64 MB for both charts; sizing all 256 waves would commit about %.0f MB\n",
               256.0 * 2 * 360000 * 8 / (1024 * 1024) * 2);
    }

    DestroyWindow(host);
    Gdiplus_DeInit(gdiplus);
    return 0;
}
