// The data page's two charts: their set-up for the UI scale, the reset of
// the scan's samples, and the tooltip texts.
#include "DataProcessDlg.h"

#include "AppStrings_rc.h"
#include "ChartLook.h"
#include "ScanSettings.h"
#include "UiScale.h"

#include <algorithm>
#include <vector>

namespace {

const COLORREF kEnergyColour = 0x00FF00;
const COLORREF kTriggerColour = 0x0000FF;
const COLORREF kHoldColour = 0x00FFFF;
const Gdiplus::ARGB kTextColour = 0xFFFFFFFF;
const Gdiplus::ARGB kHelpColour = 0x7FFFFFFF;
const double kRangeMaxM = 11.2;   // 16 gates of 0.7 m

// 0 .. scan time in seconds; a panned or zoomed-out view wraps at the scan
// time as its samples do, so every label is the time of the sample under it.
void SetTimeAxis(CWaveWnd& chart, int scanTime)
{
    chart.SetXRange(0.0, scanTime, scanTime);
}

void ResetSampleWindows(CWaveWnd& chart, int sampleCount)
{
    chart.SetSampleCount(sampleCount);
    chart.SetFrameMode(TRUE);
    // The page shows its arrays as a cyclic scroll: every kept frame is the
    // array, stored once, at every X zoom.
    chart.SetRepeatedFrames(TRUE);
    chart.m_bShowFrameCount = FALSE;
    chart.ClearData();
    ResetChartFrameCounters(chart);
    InvalidateChart(chart);
}

void ConfigureAxes(CWaveWnd& chart, int scanTime, double scale)
{
    SetChartAxisStrips(chart, scale);
    SetTimeAxis(chart, scanTime);
    SetAxisPairLabelCount(chart.m_AxisTop, chart.m_AxisBottom, 7);
    InvalidateChart(chart);
    SetAxisPairLabelCount(chart.m_AxisLeft, chart.m_AxisRight, 5);
    InvalidateChart(chart);
}

void AllowZoomAndPan(CWaveWnd& chart)
{
    chart.m_bZoomY = chart.m_bPanY = chart.m_bZoomX = chart.m_bPanX = TRUE;
}

} // namespace

// Needs the settings and the sample count from LoadConfig. The energy chart is configured before
// ResetScan because Push ignores waves beyond the chart's wave count. The distance chart is
// configured last and ends by clearing its data.
void CDataProcessDlg::InitWaveWnd()
{
    ConfigureEnergyChart();
    ResetScan();
    ConfigureDistanceChart();
}

void CDataProcessDlg::ConfigureEnergyChart()
{
    CWaveWnd& chart = m_EnergyWaveWnd;
    const double s = m_dScale;
    chart.m_pTooltipListener = this;
    chart.m_TooltipListenerContext = 0;
    const COLORREF colours[3] = {kEnergyColour, kTriggerColour, kHoldColour};
    ShowChartWaves(chart, colours, 3);
    SetChartPlotLook(chart, m_EnergyBkColor, ScaledSize(m_nEnergyLineWidth, s));
    chart.UseDoubleSamples();
    chart.m_bValueAutoScale = m_bEnergyAutoScale;
    chart.SetYRange(0.0, m_nEnergyDisplayMax);
    ResetSampleWindows(chart, m_nSampleCount);

    chart.SetText(0, AfxLoadText(IDS_SCAN_ENERGY_TITLE), ScaledSize(15, s), kTextColour, 1, 0, nullptr);
    chart.SetText(1, AfxLoadText(IDS_SCAN_ENERGY_AXIS_Y), ScaledSize(10, s), kTextColour, 0, 0, nullptr);
    chart.SetText(2, AfxLoadText(IDS_SCAN_ENERGY_AXIS_X), ScaledSize(10, s), kTextColour, 2, 2, nullptr);
    ConfigureAxes(chart, m_nScanTime, s);
    chart.Initialize();
    chart.RecreateBitmaps();

    RECT legend = chart.m_rcPlot;
    legend.top += ScaledSize(10, s);
    const UINT legendText[3] = {IDS_SCAN_ENERGY_LEGEND_VALUE, IDS_SCAN_ENERGY_LEGEND_TRIGGER, IDS_SCAN_ENERGY_LEGEND_HOLD};
    const Gdiplus::ARGB legendColour[3] = {0xFF00FF00, 0xFFFF0000, 0xFFFFFF00};
    for (int i = 0; i < 3; ++i) {
        chart.SetText(3 + i, AfxLoadText(legendText[i]), ScaledSize(10, s), legendColour[i], 2, 0, &legend);
        legend.top += ScaledSize(20, s);
    }
    AllowZoomAndPan(chart);
    chart.SetText(6, AfxLoadText(IDS_CHART_HELP), ScaledSize(10, s), kHelpColour, 1, 2, nullptr);
}

void CDataProcessDlg::ConfigureDistanceChart()
{
    CWaveWnd& chart = m_DistanceWaveWnd;
    const double s = m_dScale;
    chart.m_pTooltipListener = this;
    chart.m_TooltipListenerContext = 1;
    ShowChartWaves(chart, &kEnergyColour, 1);
    SetChartPlotLook(chart, m_DistanceBkColor, ScaledSize(m_nDistanceLineWidth, s));
    chart.UseDoubleSamples();
    chart.SetYRange(0.0, kRangeMaxM);
    ResetSampleWindows(chart, m_nSampleCount);

    chart.SetText(0, AfxLoadText(IDS_SCAN_RANGE_TITLE), ScaledSize(15, s), kTextColour, 1, 0, nullptr);
    chart.SetText(1, AfxLoadText(IDS_SCAN_RANGE_AXIS_Y), ScaledSize(10, s), kTextColour, 0, 0, nullptr);
    chart.SetText(2, AfxLoadText(IDS_SCAN_RANGE_AXIS_X), ScaledSize(10, s), kTextColour, 2, 2, nullptr);
    AllowZoomAndPan(chart);
    chart.SetText(3, AfxLoadText(IDS_CHART_HELP), ScaledSize(10, s), kHelpColour, 1, 2, nullptr);
    ConfigureAxes(chart, m_nScanTime, s);

    // The Y axis stays on the 16 gates.
    chart.m_bYRangeToAxes = FALSE;
    chart.m_dAxisYMin = 0.0;
    chart.m_dAxisYMax = kRangeMaxM;
    CCoordinate& left = chart.m_AxisLeft.Coordinate;
    left.m_dMin = 0.0;
    left.m_dMax = kRangeMaxM;
    left.m_dWrapMin = 0.0;
    left.m_dWrapMax = kRangeMaxM;
    left.m_dPeriod = -1.0;
    chart.m_AxisRight.Coordinate.m_dMin = 0.0;
    chart.m_AxisRight.Coordinate.m_dMax = kRangeMaxM;
    chart.m_AxisLeft.Dirty = TRUE;
    chart.m_AxisRight.Dirty = TRUE;
    InvalidateChart(chart);

    chart.Initialize();
    chart.RecreateBitmaps();
    chart.ClearData();
}

void CDataProcessDlg::Push(CWaveWnd& chart, int wave, const double* samples)
{
    if (chart.m_nWaveCount <= wave || m_nSampleCount <= 0)
        return;
    // Twice: the frames the wave keeps hold the same array, so a pan along X
    // shows it rotated, in step with the tooltips' sample numbers.
    for (int i = 0; i < 2; ++i) {
        chart.m_Waves[wave].Buffer.AppendData(samples, m_nSampleCount);
        InvalidateChart(chart);
    }
}

void CDataProcessDlg::WriteSample(CWaveWnd& chart, int wave, int index, double value)
{
    if (chart.m_nWaveCount > wave)
        chart.m_Waves[wave].Buffer.WriteSamples(index, &value, 1);
}

// Both callers, ResetScan and LoadConfig, hold m_lockSamples, because a new count frees the arrays
// and makes older pointers to them invalid. An unchanged count returns early and keeps the old
// samples.
void CDataProcessDlg::SizeSampleArrays()
{
    const int count = m_nScanTime * SCAN_FRAMES_PER_SECOND;
    if (count == m_nSampleCount)
        return;
    delete[] m_pEnergySamples;
    delete[] m_pRangeSamples;
    m_nSampleCount = count;
    m_pEnergySamples = new double[count]();
    m_pRangeSamples = new double[count]();
}

void CDataProcessDlg::ResetScan()
{
    CAutoBaseLock lock(m_lockSamples);
    SizeSampleArrays();
    if (m_nSampleCount <= 0)
        return;
    std::fill(m_pEnergySamples, m_pEnergySamples + m_nSampleCount, 0.0);
    std::fill(m_pRangeSamples, m_pRangeSamples + m_nSampleCount, 0.0);

    SetTimeAxis(m_EnergyWaveWnd, m_nScanTime);
    m_EnergyWaveWnd.SetSampleCount(m_nSampleCount);
    m_EnergyWaveWnd.ClearData();
    Push(m_EnergyWaveWnd, 0, m_pEnergySamples);
    if (m_pRadarParam) {
        std::vector<double> line(static_cast<size_t>(m_nSampleCount), m_pRadarParam->TriggerGateThreshold[m_nGate]);
        Push(m_EnergyWaveWnd, 1, line.data());
        std::fill(line.begin(), line.end(), m_pRadarParam->HoldGateThreshold[m_nGate]);
        Push(m_EnergyWaveWnd, 2, line.data());
    }

    SetTimeAxis(m_DistanceWaveWnd, m_nScanTime);
    m_DistanceWaveWnd.SetSampleCount(m_nSampleCount);
    m_DistanceWaveWnd.ClearData();
    Push(m_DistanceWaveWnd, 0, m_pRangeSamples);
}

CString CDataProcessDlg::GetTooltipText(int wave, int sample, int, int, double value, UINT_PTR context)
{
    UINT format = 0;
    if (context == 0 && wave == 0)
        format = IDS_SCAN_ENERGY_TIP_TARGET;
    else if (context == 0 && wave == 1)
        format = IDS_SCAN_ENERGY_TIP_TRIGGER;
    else if (context == 0 && wave == 2)
        format = IDS_SCAN_ENERGY_TIP_HOLD;
    else if (context == 1 && wave == 0)
        format = IDS_SCAN_RANGE_TIP;
    CString text;
    if (format)
        text.Format(AfxLoadText(format), sample / static_cast<double>(SCAN_FRAMES_PER_SECOND), value);
    return text;
}
