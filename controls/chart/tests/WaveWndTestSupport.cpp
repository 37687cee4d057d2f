#include "WaveWndTestSupport.h"

#include "GdiplusForTests.h"

namespace wave_test {

namespace {

const bool kGdiplusForTheRun = AddGdiplusEnvironment();

} // namespace

ChartHost::ChartHost()
{
    m_hWnd = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 1100, nullptr, nullptr,
                               nullptr, nullptr);
}

ChartHost::~ChartHost()
{
    // Destroying the host also destroys the children made by AddStatic.
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

HWND ChartHost::AddStatic(int cx, int cy)
{
    return ::CreateWindowExW(0, L"STATIC", L"chart", WS_CHILD | WS_VISIBLE, 0, 0, cx, cy, m_hWnd, nullptr,
                             nullptr, nullptr);
}

void ChartHost::Attach(CWaveWnd& chart, int cx, int cy, int samples)
{
    HWND hWnd = AddStatic(cx, cy);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(hWnd);
    ASSERT_TRUE(chart.SubclassWindow(hWnd));
    chart.m_bShowGrid = FALSE;
    chart.UseDoubleSamples();
    chart.SetYRange(0, 100);
    chart.SetSampleCount(samples);
    chart.Initialize();
    chart.RecreateBitmaps();
}

void Paint(CWaveWnd& chart)
{
    ::RedrawWindow(chart.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool WantsPaint(CWaveWnd& chart)
{
    // Only asks: FALSE sends no erase message, and the update region stays pending.
    return ::GetUpdateRect(chart.m_hWnd, nullptr, FALSE) != FALSE;
}

UINT32 RawPixel(const CWaveWnd& chart, int x, int y)
{
    // Outside the bitmap, or without one, the result is a marker value. Rgb makes it 0xADBEEF,
    // which isn't black.
    if (!chart.m_pBits || x < 0 || y < 0 || x >= chart.m_cx || y >= chart.m_cy)
        return 0xDEADBEEF;
    return chart.m_pBits[static_cast<size_t>(y) * chart.m_cx + x];
}

void SetFrame(CWaveWnd& chart, int wave, const std::vector<double>& samples)
{
    chart.m_Waves[wave].Buffer.AppendData(samples.data(), static_cast<int>(samples.size()));
}

void FillWave(CWaveWnd& chart, int wave, double value)
{
    // Uses the current frame size, so the sample count must be set first.
    SetFrame(chart, wave, std::vector<double>(static_cast<size_t>(chart.m_nSamplesPerFrame), value));
}

void MouseDown(CWaveWnd& chart, int x, int y)
{
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void MouseMove(CWaveWnd& chart, int x, int y)
{
    // The button flag follows the chart's own drag state, as a held button would.
    chart.SendMessage(WM_MOUSEMOVE, chart.m_bDragging ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

void MouseUp(CWaveWnd& chart, int x, int y)
{
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void Wheel(CWaveWnd& chart, int x, int y, int delta, bool ctrl)
{
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages here.
    POINT p = {x, y};
    ::ClientToScreen(chart.m_hWnd, &p);
    chart.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(ctrl ? MK_CONTROL : 0, delta), MAKELPARAM(p.x, p.y));
}

void DoubleClick(CWaveWnd& chart, int x, int y)
{
    // Sends the double click alone, without the button presses that come before it in real use.
    chart.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
}

CString TooltipText(CWaveWnd& chart)
{
    CString text;
    chart.m_ToolTip.GetText(text, &chart, 0);
    return text;
}

} // namespace wave_test
