// CWaveWnd mouse handling: drag pans Y and X, the wheel zooms Y (with Ctrl,
// X) about the cursor, a double click resets the view, and the tooltip names
// the sample of the wave nearest to the cursor.
#include "WaveWnd.h"

#include "WaveView.h"

#include <math.h>

namespace {

// True while at least one zoom or pan switch is on. Drag start, drag end and the double-click
// reset do nothing when this is false.
bool AnySwitch(const CWaveWnd& chart)
{
    return chart.m_bZoomY || chart.m_bPanY || chart.m_bZoomX || chart.m_bPanX;
}

} // namespace

void CWaveWnd::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    if (!AnySwitch(*this))
        return;
    // Capture keeps the moves and the button release coming here after the cursor leaves the
    // window.
    SetCapture();
    m_ptDragLast = point;
    m_bDragging = TRUE;
    // Each axis has its own flag, so a clearly vertical drag does not pan X by a few stray pixels,
    // and the reverse.
    m_bFirstMoveX = m_bFirstMoveY = TRUE;
}

void CWaveWnd::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    if (!AnySwitch(*this))
        return;
    ::ReleaseCapture();
    m_bDragging = m_bFirstMoveX = m_bFirstMoveY = FALSE;
}

LRESULT CWaveWnd::OnCaptureChanged(WPARAM, LPARAM newCapture)
{
    const LRESULT result = Default();
    // Without the capture no button-up reaches this window: the drag ends
    // here, or the next moves would pan with no button down.
    if (reinterpret_cast<HWND>(newCapture) != m_hWnd)
        m_bDragging = m_bFirstMoveX = m_bFirstMoveY = FALSE;
    return result;
}

// Turns the drag distance into value units and shifts both limits equally, so the scale is kept.
// With 0..100 visible on 200 pixels, a drag of 20 pixels down gives s = 10 and a range of 10..110.
// The caller must have checked PlotHasArea, since the plot height is a divisor.
void CWaveWnd::PanY(CPoint point)
{
    const int dy = point.y - m_ptDragLast.y;
    // The first pan of a drag needs 11 pixels, later ones 2. m_ptDragLast.y moves only when a pan
    // is applied, so smaller steps are not lost.
    const int threshold = m_bFirstMoveY ? 10 : 1;
    if (abs(dy) <= threshold)
        return;
    const double s = (m_dVisibleYMax - m_dVisibleYMin) / (m_rcPlot.bottom - m_rcPlot.top) * dy;
    m_bFirstMoveY = FALSE;
    m_ptDragLast.y = point.y;
    m_dVisibleYMin += s;
    m_dVisibleYMax += s;
    for (WaveAxis* axis : {&m_AxisLeft, &m_AxisRight}) {
        axis->Coordinate.m_dMin = m_dVisibleYMin;
        axis->Coordinate.m_dMax = m_dVisibleYMax;
        axis->Dirty = TRUE;
    }
    Invalidate(FALSE);
}

void CWaveWnd::PanX(CPoint point)
{
    const int dx = point.x - m_ptDragLast.x;
    const int threshold = m_bFirstMoveX ? 10 : 1;
    if (abs(dx) <= threshold || m_cx <= 0 || !(m_dXZoom > 0))
        return;
    const int n = m_nSamplesPerFrame < 1 ? 1 : m_nSamplesPerFrame;
    const double span = n / m_dXZoom;
    const int shift = static_cast<int>(dx * span / m_cx);
    // Slow movements add up until they reach a whole sample; a step of the
    // whole span or more does nothing.
    if (shift == 0 || abs(shift) >= static_cast<int>(span))
        return;
    m_bFirstMoveX = FALSE;
    m_ptDragLast.x = point.x;
    m_nXOffset = WrapSampleOffset(static_cast<long long>(m_nXOffset) + n + shift, n);
    MoveXAxes(shift, false);
    Invalidate(FALSE);
}

void CWaveWnd::MoveXAxes(int shift, bool zoomed)
{
    const int n = m_nSamplesPerFrame < 1 ? 1 : m_nSamplesPerFrame;
    double min, max;
    if (!m_bXRangeFromSamples) {
        // A range in units of its own: the units of the samples shown.
        WaveXAxisRangeInUnits(m_dXMin, m_dXMax, n, m_nXOffset, m_dXZoom, &min, &max);
    } else if (zoomed) {
        // One axis unit is one sample.
        min = m_dXMin + n - shift;
        max = min + (m_dXMax - m_dXMin) / m_dXZoom;
    } else {
        min = m_AxisTop.Coordinate.m_dMin - shift;
        max = m_AxisTop.Coordinate.m_dMax - shift;
    }
    for (WaveAxis* axis : {&m_AxisTop, &m_AxisBottom}) {
        axis->Coordinate.m_dMin = min;
        axis->Coordinate.m_dMax = max;
        axis->Dirty = TRUE;
    }
}

void CWaveWnd::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    if (m_bDragging && AnyWaveVisible()) {
        // Without a plot there is nothing to pan (and no height to divide by).
        if (PlotHasArea()) {
            if (m_bPanY)
                PanY(point);
            if (m_bPanX)
                PanX(point);
        }
        return;
    }

    // Windows drops a leave request once it has reported the leave. OnMouseLeave clears the flag
    // so that the next move asks again.
    if (!m_bTrackingMouse) {
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
        m_bTrackingMouse = TRUE;
    }
    if (!AnyWaveTooltip())
        return;
    if (!::PtInRect(&m_rcPlot, point)) {
        if (m_ToolTip.m_hWnd)
            m_ToolTip.Activate(FALSE);
        m_bTooltipActive = FALSE;
    } else if (point.x != m_ptTooltip.x || point.y != m_ptTooltip.y) {
        // Windows can send a move without the cursor having moved, so an unchanged point does not
        // rebuild the tip.
        m_ptTooltip = point;
        UpdateTooltip();
    }
}

void CWaveWnd::OnMouseLeave()
{
    CWnd::OnMouseLeave();
    m_bTrackingMouse = FALSE;
    if (AnyWaveTooltip() && m_bTooltipActive) {
        if (m_ToolTip.m_hWnd)
            m_ToolTip.Activate(FALSE);
        m_bTooltipActive = FALSE;
    }
}

void CWaveWnd::ZoomX(CPoint point, short delta)
{
    const int n = m_nSamplesPerFrame < 1 ? 1 : m_nSamplesPerFrame;
    WaveXZoom zoom;
    if (!WaveZoomX(n, m_rcPlot.right - m_rcPlot.left, m_dXZoom, m_nXOffset, point.x - m_rcPlot.left, delta > 0,
                   &zoom))
        return;
    m_dXZoom = zoom.zoom;
    SetVisibleFramesInUse(WaveVisibleFrames(zoom.zoom));
    m_nXOffset = zoom.offset;
    MoveXAxes(zoom.shift, true);
    Invalidate(FALSE);
}

void CWaveWnd::ZoomY(CPoint point, short delta)
{
    WaveZoomY(m_dVisibleYMin, m_dVisibleYMax, point.y - m_rcPlot.top, m_rcPlot.bottom - m_rcPlot.top, delta > 0,
              &m_dVisibleYMin, &m_dVisibleYMax);
    for (WaveAxis* axis : {&m_AxisLeft, &m_AxisRight}) {
        axis->Coordinate.m_dMin = m_dVisibleYMin;
        axis->Coordinate.m_dMax = m_dVisibleYMax;
        axis->Dirty = TRUE;
    }
    Invalidate(FALSE);
}

BOOL CWaveWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_bZoomY || m_bZoomX) {
        // Wheel messages carry screen coordinates, unlike the other mouse messages. The base class
        // still gets the unconverted point.
        CPoint client = point;
        ScreenToClient(&client);
        if (PlotHasArea() && ::PtInRect(&m_rcPlot, client) && AnyWaveVisible() && delta != 0) {
            // The message's own key state: Ctrl was down when it was sent.
            if (m_bZoomX && (flags & MK_CONTROL))
                ZoomX(client, delta);
            else if (m_bZoomY)
                ZoomY(client, delta);
        }
    }
    return CWnd::OnMouseWheel(flags, delta, point);
}

// The second press of a double click arrives here instead of in OnLButtonDown, so it starts no new
// drag.
void CWaveWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    CWnd::OnLButtonDblClk(flags, point);
    if (!AnySwitch(*this))
        return;
    m_dXZoom = 1.0;
    m_nXOffset = 0;
    SetVisibleFramesInUse(1);
    m_dVisibleYMin = m_dYMin;
    m_dVisibleYMax = m_dYMax;
    for (WaveAxis* axis : {&m_AxisLeft, &m_AxisRight}) {
        // The Y labels return to their own range, which is held apart from the plot's
        // m_dYMin..m_dYMax.
        axis->Coordinate.m_dMin = m_dAxisYMin;
        axis->Coordinate.m_dMax = m_dAxisYMax;
    }
    for (WaveAxis* axis : {&m_AxisTop, &m_AxisBottom}) {
        axis->Coordinate.m_dMin = m_dXMin;
        axis->Coordinate.m_dMax = m_dXMax;
    }
    m_AxisLeft.Dirty = m_AxisRight.Dirty = m_AxisTop.Dirty = m_AxisBottom.Dirty = TRUE;
    Invalidate(FALSE);
}

// Compares the waves at the cursor's column by vertical distance only. It is also called from
// OnPaint, so it works from the stored m_ptTooltip and not from a message.
void CWaveWnd::UpdateTooltip()
{
    if (!m_ToolTip.m_hWnd || !PlotHasArea())
        return;
    const int px = m_ptTooltip.x - m_rcPlot.left;
    const int py = m_ptTooltip.y - m_rcPlot.top;
    const int n = m_nSamplesPerFrame < 1 ? 1 : m_nSamplesPerFrame;

    int winner = -1, winnerIndex = 0;
    // A wave must be closer than the window height to win. The strict comparison below gives a tie
    // to the lower wave index.
    double winnerValue = 0, best = m_cy;
    const int inUse = WavesInUse();
    for (int i = 0; i < inUse; ++i) {
        WaveRecord& wave = m_Waves[i];
        if (!wave.Visible || !wave.TooltipEnabled)
            continue;
        int index = 0, type = 0;
        double value = 0, y = 0;
        if (!wave.Buffer.GetValueAt(m_rcPlot, m_dVisibleYMin, m_dVisibleYMax, m_nXOffset, m_dXZoom, px, &index,
                                    &type, &value, &y))
            continue;
        const double distance = fabs(y - py);
        if (distance < best) {
            best = distance;
            winner = i;
            winnerIndex = index;
            winnerValue = value;
        }
    }
    if (winner < 0)
        return;

    // Undoes the pan to get the index within the frame. With n = 1000, offset 20 and winnerIndex
    // 50, the sum is 980 + 50 = 1030 before the outer wrap.
    const int sample = WrapSampleOffset(static_cast<long long>(WrapSampleOffset(n - m_nXOffset, n)) + winnerIndex, n);
    CString text;
    if (m_pTooltipListener)
        text = m_pTooltipListener->GetTooltipText(winner, sample, m_nXOffset, n, winnerValue,
                                                  m_TooltipListenerContext);
    else
        text.Format(m_Waves[winner].TooltipFormat, sample, winnerValue);
    m_ToolTip.UpdateTipText(text, this, 0);
    if (!m_bTooltipActive) {
        m_ToolTip.Activate(TRUE);
        m_bTooltipActive = TRUE;
    }
    // The tooltip control follows the mouse through relayed messages, so a move at the stored
    // point is made up for it.
    MSG relay = {};
    relay.hwnd = m_hWnd;
    relay.message = WM_MOUSEMOVE;
    relay.wParam = 0;
    relay.lParam = MAKELPARAM(static_cast<WORD>(m_ptTooltip.x), static_cast<WORD>(m_ptTooltip.y));
    relay.time = 0;
    relay.pt = m_ptTooltip;
    m_ToolTip.RelayEvent(&relay);
}
