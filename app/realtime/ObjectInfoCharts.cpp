// The realtime page's two charts: their set-up, the chart reset, the
// presence strip behind the range curve and the tooltips.
#include "ObjectInfoDlg.h"

#include "ChartLook.h"
#include "Coordinate.h"
#include "UiScale.h"

namespace {

const COLORREF kGreen = 0x0000FF00;
const COLORREF kRed = 0x000000FF;
const COLORREF kYellow = 0x0000FFFF;
const Gdiplus::ARGB kWhite = 0xFFFFFFFF;
const double kRangeMaxM = 11.2;
// Left end of the range chart's time axis. The labels in InitDistanceWaveWnd count down from a
// literal 60, so the two have to change together.
const double kHistorySeconds = 60.0;

} // namespace

// Copies m_dScale, colours, line widths and the energy maximum into the charts; a later change to
// these members shows only after another call.
void CObjectInfoDlg::InitWaveWnd()
{
    InitEnergyWaveWnd();
    InitDistanceWaveWnd();
}

void CObjectInfoDlg::InitEnergyWaveWnd()
{
    CWaveWnd& chart = m_EnergyWaveWnd;
    const double s = m_dScale;
    chart.m_pTooltipListener = this;
    chart.m_TooltipListenerContext = 0;
    chart.m_pDrawListener = this;
    chart.m_DrawListenerContext = 0;
    const COLORREF colours[3] = {kGreen, kRed, kYellow};
    ShowChartWaves(chart, colours, 3);
    SetChartPlotLook(chart, m_EnergyActiveColor, ScaledSize(m_nEnergyLineWidth, s));

    chart.UseDoubleSamples();
    chart.m_bValueAutoScale = m_bEnergyAutoScale;
    chart.SetYRange(0.0, m_nEnergyDisplayMax);
    chart.SetSampleCount(REALTIME_GATE_COUNT);
    chart.SetFrameMode(TRUE);
    chart.m_bShowFrameCount = 0;
    chart.ClearData();
    ResetChartFrameCounters(chart);
    InvalidateChart(chart);

    const int titleSize = ScaledSize(15.0, s);
    const int labelSize = ScaledSize(10.0, s);
    chart.SetText(0, AfxLoadText(IDS_ENERGY_TITLE), titleSize, kWhite, 1, 0, nullptr);
    chart.SetText(1, AfxLoadText(IDS_ENERGY_Y_LABEL), labelSize, kWhite, 0, 0, nullptr);
    chart.SetText(2, AfxLoadText(IDS_ENERGY_X_LABEL), labelSize, kWhite, 2, 2, nullptr);

    SetChartAxisStrips(chart, s);
    SetAxisPairLabelCount(chart.m_AxisTop, chart.m_AxisBottom, 7);
    InvalidateChart(chart);
    chart.SetXRange(0.0, 15.0, -1.0);
    SetAxisPairLabelCount(chart.m_AxisLeft, chart.m_AxisRight, 5);
    InvalidateChart(chart);

    chart.Initialize();
    chart.RecreateBitmaps();

    // The legends, stacked at the top right of the plot.
    RECT legend = chart.m_rcPlot;
    legend.top += ScaledSize(10.0, s);
    chart.SetText(3, AfxLoadText(IDS_ENERGY_LEGEND_VALUE), labelSize, 0xFF00FF00, 2, 0, &legend);
    const int lineStep = ScaledSize(20.0, s);
    legend.top += lineStep;
    chart.SetText(4, AfxLoadText(IDS_ENERGY_LEGEND_TRIGGER), labelSize, 0xFFFF0000, 2, 0, &legend);
    legend.top += lineStep;
    chart.SetText(5, AfxLoadText(IDS_ENERGY_LEGEND_HOLD), labelSize, 0xFFFFFF00, 2, 0, &legend);

    AppendThresholds();
}

void CObjectInfoDlg::InitDistanceWaveWnd()
{
    CWaveWnd& chart = m_DistanceWaveWnd;
    const double s = m_dScale;
    chart.m_pTooltipListener = this;
    chart.m_TooltipListenerContext = 1;
    chart.m_pDrawListener = this;
    chart.m_DrawListenerContext = 1;
    ShowChartWaves(chart, &kGreen, 1);
    SetChartPlotLook(chart, m_DistanceInactiveColor, ScaledSize(m_nDistanceLineWidth, s));

    chart.UseDoubleSamples();
    chart.SetYRange(0.0, kRangeMaxM);
    chart.SetSampleCount(m_nHistoryLen);
    chart.SetFrameMode(FALSE);
    chart.m_bShowFrameCount = 0;
    chart.ClearData();
    ResetChartFrameCounters(chart);
    InvalidateChart(chart);

    const int labelSize = ScaledSize(10.0, s);
    chart.SetText(0, AfxLoadText(IDS_DISTANCE_TITLE), ScaledSize(15.0, s), kWhite, 1, 0, nullptr);
    chart.SetText(1, AfxLoadText(IDS_DISTANCE_Y_LABEL), labelSize, kWhite, 0, 0, nullptr);
    chart.SetText(2, AfxLoadText(IDS_DISTANCE_X_LABEL), labelSize, kWhite, 2, 2, nullptr);

    SetChartAxisStrips(chart, s);
    chart.SetXRange(kHistorySeconds, 0.0, -1.0);

    // "T0-60" .. "T0-10", then "T0" under the newest sample.
    CPtrArrayCtrl labels;
    for (int i = 0; i < 7; ++i) {
        CoordinateLabel* label = new CoordinateLabel;
        label->Index = i;
        if (i < 6)
            label->Text.Format(L"T0-%d", 60 - 10 * i);
        else
            label->Text = L"T0";
        labels.AddData(label);
    }
    SetAxisPairLabelCount(chart.m_AxisTop, chart.m_AxisBottom, 7);
    InvalidateChart(chart);
    chart.m_AxisTop.Coordinate.SetLabels(&labels);
    chart.m_AxisBottom.Coordinate.SetLabels(&labels);
    chart.m_AxisTop.Dirty = 1;
    chart.m_AxisBottom.Dirty = 1;
    InvalidateChart(chart);
    for (int i = 0; i < labels.GetCount(); ++i)
        delete static_cast<CoordinateLabel*>(labels.GetAt(i));
    labels.RemoveAll();

    SetAxisPairLabelCount(chart.m_AxisLeft, chart.m_AxisRight, 5);
    InvalidateChart(chart);

    chart.m_bYRangeToAxes = 0;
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
    chart.m_AxisLeft.Dirty = 1;
    chart.m_AxisRight.Dirty = 1;
    InvalidateChart(chart);

    chart.Initialize();
    chart.RecreateBitmaps();
    chart.ClearData();
}

void CObjectInfoDlg::AppendThresholds()
{
    CWaveWnd& chart = m_EnergyWaveWnd;
    if (chart.m_nWaveCount > 1) {
        chart.m_Waves[1].Buffer.AppendData(m_dTriggerThreshold, REALTIME_GATE_COUNT);
        InvalidateChartWhenIdle(chart);
    }
    if (chart.m_nWaveCount > 2) {
        chart.m_Waves[2].Buffer.AppendData(m_dHoldThreshold, REALTIME_GATE_COUNT);
        InvalidateChartWhenIdle(chart);
    }
}

void CObjectInfoDlg::ResetCharts()
{
    m_EnergyWaveWnd.ClearData();
    AppendThresholds();
    m_DistanceWaveWnd.ClearData();
    // The strip of the history as it now is (empty at a start).
    m_bHistoryChanged = 1;
    m_DistanceWaveWnd.m_bPlotDirty = TRUE;
}

void CObjectInfoDlg::OnDrawBackground(CDC* dc, HBITMAP plotBitmap, void* bits, int width, int height, int stride,
                                      RECT* area, UINT_PTR context)
{
    (void)plotBitmap, (void)bits, (void)width, (void)height, (void)stride;
    if (context != 1)
        return;
    // Every redraw of the plot background paints the strip, not only the
    // first one after a frame: a resize or a second paint would erase it.
    // Cleared before the strip is drawn: a frame that moves the history
    // meanwhile sets it again.
    m_bHistoryChanged = 0;
    RECT r = *area;
    PaintHistory(dc, &r);
}

// Fits the m_nHistoryLen frames to the pixel width and fills one full-height rectangle per run of
// frames with a target. Runs are pixel columns relative to the area's left edge, with the end
// excluded: with left 50, a run from 10 to 25 fills 15 pixels from x = 60. An empty area or a
// missing history draws nothing.
void CObjectInfoDlg::PaintHistory(CDC* dc, RECT* area)
{
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush brush{Gdiplus::Color(static_cast<Gdiplus::ARGB>(m_DistanceActiveColor))};
    const RECT r = *area;
    const int width = r.right - r.left;
    if (width <= 0 || !m_pHistory)
        return;
    ForEachPresenceRun(m_pHistory, m_nHistoryLen, width, [&](int first, int end) {
        graphics.FillRectangle(&brush, static_cast<INT>(r.left + first), static_cast<INT>(r.top), end - first,
                               static_cast<INT>(r.bottom - r.top));
    });
}

// An unknown context or wave number gives an empty string.
CString CObjectInfoDlg::GetTooltipText(int wave, int sample, int xOffset, int samplesPerFrame, double value,
                                       UINT_PTR context)
{
    (void)xOffset, (void)samplesPerFrame;
    CString text;
    if (context == 0) {
        // Indexed by wave number. The format texts come from the resources, so their placeholders
        // have to match the int and double passed here; the compiler cannot check them.
        const UINT ids[3] = {IDS_TOOLTIP_TARGET_ENERGY, IDS_TOOLTIP_TRIGGER_ENERGY, IDS_TOOLTIP_HOLD_ENERGY};
        if (wave >= 0 && wave < 3)
            text.Format(AfxLoadText(ids[wave]), sample, value);
    } else if (context == 1 && wave == 0) {
        // The sample index is turned into seconds, using the history length, to match the chart's
        // time axis.
        text.Format(AfxLoadText(IDS_TOOLTIP_DISTANCE), HistorySampleSeconds(sample, m_nHistoryLen), value);
    }
    return text;
}
