#include "ChartLook.h"

#include "UiScale.h"

namespace {

const UINT32 kGridColour = 0xFF005F20;
const UINT32 kGridCentreColour = 0xFFFF0000;

} // namespace

const UINT32 kChartWindowColour = 0x002A323C;

void ShowChartWaves(CWaveWnd& chart, const COLORREF* colours, int count)
{
    chart.m_nWaveCount = count;
    for (int i = 0; i < count; ++i) {
        chart.m_Waves[i].Visible = TRUE;
        chart.m_Waves[i].Color = colours[i];
    }
}

void SetChartPlotLook(CWaveWnd& chart, UINT32 plotFill, int lineWidth)
{
    chart.m_clrWndBk = kChartWindowColour;
    chart.m_bFillPlot = TRUE;
    chart.m_nBkMode = 0;
    chart.m_clrBkColor = plotFill;
    delete chart.m_pBkImage;
    chart.m_pBkImage = nullptr;
    chart.m_nWaveLineWidth = lineWidth;
    chart.m_bShowGrid = FALSE;
    chart.m_nGridPatternLength = 1;
    chart.m_clrGrid = kGridColour;
    chart.m_clrGridCenter = kGridCentreColour;
}

void SetChartAxisStrips(CWaveWnd& chart, double scale)
{
    chart.m_AxisLeft.Show = TRUE;
    chart.m_AxisLeft.Size = ScaledSize(50.0, scale);
    chart.m_AxisLeft.Dirty = TRUE;
    chart.RecalcLayout();
    InvalidateChart(chart);
    chart.m_AxisBottom.Show = TRUE;
    chart.m_AxisBottom.Size = ScaledSize(24.0, scale);
    chart.m_AxisBottom.Dirty = TRUE;
    chart.RecalcLayout();
    InvalidateChart(chart);
    chart.SetXAxisFontSize(ScaledSize(8.0, scale));
    chart.SetYAxisFontSize(ScaledSize(8.0, scale));
}

void SetAxisPairLabelCount(WaveAxis& a, WaveAxis& b, int count)
{
    a.Coordinate.m_nLabelCount = count;
    b.Coordinate.m_nLabelCount = count;
    a.Dirty = TRUE;
    b.Dirty = TRUE;
}

void ResetChartFrameCounters(CWaveWnd& chart)
{
    for (WaveRecord& wave : chart.m_Waves)
        wave.Buffer.m_nFramesReceived = 0;
}

void InvalidateChart(CWaveWnd& chart)
{
    if (chart.m_hWnd)
        chart.InvalidateRect(nullptr, TRUE);
}

void InvalidateChartWhenIdle(CWaveWnd& chart)
{
    if (chart.m_hWnd && !::GetUpdateRect(chart.m_hWnd, nullptr, FALSE))
        ::InvalidateRect(chart.m_hWnd, nullptr, TRUE);
}
