// Fixtures of the chart window tests: GDI+ started once, a visible host
// window with a static control that a chart subclasses, painting on demand
// and pixels of the chart's window bitmap.
#pragma once
#include "TestSupport.h"
#include "WaveWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace wave_test {

// A top-level host with one static child of cx x cy client pixels at (0, 0).
class ChartHost {
public:
    ChartHost();
    ~ChartHost();
    ChartHost(const ChartHost&) = delete;
    ChartHost& operator=(const ChartHost&) = delete;

    // A new static child for chart to subclass (the previous one stays).
    HWND AddStatic(int cx, int cy);
    // AddStatic, subclass it into chart and give it samples per frame as
    // doubles; no axes, no grid, Y range 0 .. 100.
    void Attach(CWaveWnd& chart, int cx, int cy, int samples);
    HWND Window() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// Invalidates and paints the chart now.
void Paint(CWaveWnd& chart);
// Whether the chart has an update region (asked for another paint).
bool WantsPaint(CWaveWnd& chart);
// The raw pixel (0xAARRGGBB) and its colour without alpha.
UINT32 RawPixel(const CWaveWnd& chart, int x, int y);
inline UINT32 Rgb(const CWaveWnd& chart, int x, int y) { return RawPixel(chart, x, y) & 0xFFFFFF; }
// Replaces wave's frame by samples (fewer: the rest of the frame keeps its values).
void SetFrame(CWaveWnd& chart, int wave, const std::vector<double>& samples);
// A whole frame of one value.
void FillWave(CWaveWnd& chart, int wave, double value);
// Mouse messages, client coordinates; the wheel converts to screen ones.
void MouseDown(CWaveWnd& chart, int x, int y);
void MouseMove(CWaveWnd& chart, int x, int y);
void MouseUp(CWaveWnd& chart, int x, int y);
void Wheel(CWaveWnd& chart, int x, int y, int delta, bool ctrl = false);
void DoubleClick(CWaveWnd& chart, int x, int y);
// The tooltip's current text.
CString TooltipText(CWaveWnd& chart);

} // namespace wave_test
