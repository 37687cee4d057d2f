// CWaveWnd painting: the cached plot background, the waves with the
// automatic Y scale and thinning, marker bars, the frame counter, the
// owner's hooks and the axis strips, all into the window bitmap, then one blit.
#include "WaveWnd.h"

#include "BitmapUtils.h"
#include "GdiplusImageApi.h"
#include "PixelBuffer.h"
#include "WaveGrid.h"
#include "WavePolyline.h"
#include "WaveView.h"

#include <memory>
#include <vector>

// The GDI+ objects that the default drawing of the waves shares within one
// paint, made at the first wave that needs them; and the points handed to
// GDI+.
struct CWaveWnd::WaveStroke {
    std::unique_ptr<Gdiplus::Graphics> graphics;
    std::unique_ptr<Gdiplus::Pen> pen;
    std::vector<WavePolylinePoint> run;
    std::vector<Gdiplus::Point> at;
};

void CWaveWnd::OnPaint()
{
    CPaintDC paint(this);
    if (!m_hBitmap || !m_pBits)
        return;
    SyncWaveSizes();
    CDC memory;
    if (!memory.CreateCompatibleDC(&paint))
        return;
    HGDIOBJ oldBitmap = memory.SelectObject(static_cast<HGDIOBJ>(m_hBitmap));

    // Taken and cleared in one step: a worker that sets the flag while the
    // background is drawn gets another redraw at the next paint.
    if (::InterlockedExchange(reinterpret_cast<volatile LONG*>(&m_bPlotDirty), FALSE))
        DrawPlotBackground();
    const bool rescaled = DrawWaves(&memory);
    for (WaveAxis* axis : {&m_AxisLeft, &m_AxisRight, &m_AxisTop, &m_AxisBottom})
        DrawAxis(&memory, *axis);

    // Only the update rectangle reaches the screen (the paint DC clips to
    // it anyway). A new automatic range changed the whole plot and the Y
    // strips: when this paint shows less than the client, the rest follows.
    const RECT& update = paint.m_ps.rcPaint;
    paint.BitBlt(update.left, update.top, update.right - update.left, update.bottom - update.top, &memory,
                 update.left, update.top, SRCCOPY);
    memory.SelectObject(oldBitmap);
    memory.DeleteDC();
    const RECT client = {0, 0, m_cx, m_cy};
    RECT shown = {};
    if (rescaled && (!::IntersectRect(&shown, &update, &client) || !::EqualRect(&shown, &client)))
        Invalidate(FALSE);

    if (AnyWaveTooltip() && m_bTooltipActive && m_ToolTip.m_hWnd && m_ToolTip.IsWindowVisible())
        UpdateTooltip();
}

void CWaveWnd::DrawAxis(CDC* dc, WaveAxis& axis)
{
    if (!axis.Dirty)
        return;
    // m_clrWndBk's top byte is alpha; in a COLORREF it would select a palette
    // entry instead of the colour.
    CBrush brush(static_cast<COLORREF>(WaveSwapRedBlue(m_clrWndBk) & 0x00FFFFFFu));
    dc->FillRect(&axis.Rect, &brush);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&axis.Coordinate.m_font);
    const COLORREF oldColor = dc->SetTextColor(axis.Coordinate.m_clrText);
    if (axis.Coordinate.m_nOrientation != 0)
        axis.Coordinate.DrawVerticalLabels(dc);
    else
        axis.Coordinate.DrawHorizontalLabels(dc);
    dc->SetTextColor(oldColor);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    axis.Dirty = FALSE;
}

// Builds the cached layer in plot coordinates, with the plot's corner at 0,0 and rows of w * 4
// bytes. The order is the stacking order: fill, grid, the owner's hook, then the texts on top.
// DrawWaves copies the result under the waves at each paint.
void CWaveWnd::DrawPlotBackground()
{
    if (!PlotHasArea() || !m_hPlotBitmap || !m_pPlotBits)
        return;
    const int w = m_rcPlot.right - m_rcPlot.left;
    const int h = m_rcPlot.bottom - m_rcPlot.top;
    RECT area = {0, 0, w, h};
    if (m_bFillPlot) {
        if (m_nBkMode == 1 && m_pBkImageFit)
            Gdiplus_GetBitmapBuffer(m_pBkImageFit, &area, PixelFormat32bppARGB, m_pPlotBits, w * 4);
        else
            DrawColorOnBuffer(WaveSwapRedBlue(m_clrBkColor), m_pPlotBits, &area, w * 4);
    }
    if (m_bShowGrid)
        DrawGrid(m_pPlotBits, w, h, &area, m_dGridStepX, m_dGridStepY, m_nGridPatternLength, m_clrGrid,
                 m_clrGridCenter);

    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    HGDIOBJ oldBitmap = dc.SelectObject(static_cast<HGDIOBJ>(m_hPlotBitmap));
    if (m_pDrawListener) {
        // The hook gets a copy, so changing the rectangle has no effect here.
        RECT hookArea = area;
        m_pDrawListener->OnDrawBackground(&dc, m_hPlotBitmap, m_pPlotBits, w, h, w * 4, &hookArea,
                                          m_DrawListenerContext);
    }
    DrawTexts(&dc);
    dc.SelectObject(oldBitmap);
    dc.DeleteDC();
}

void CWaveWnd::DrawTexts(CDC* dc)
{
    // Held for the whole loop, because the items are used through pointers into the list and must
    // not be changed or removed meanwhile.
    CAutoBaseLock hold(m_lockTexts);
    if (m_Texts.GetCount() == 0)
        return;
    Gdiplus::Graphics graphics(dc->m_hDC);
    for (int i = 0; i < m_Texts.GetCount(); ++i) {
        const WaveTextItem* item = static_cast<const WaveTextItem*>(m_Texts.GetAt(i));
        if (!item || item->Text.IsEmpty() || !item->Font)
            continue;
        // An empty item rectangle means the whole plot. The layout is worked out in window
        // coordinates and then moved to the plot bitmap's origin: with the plot at left = 40, a
        // layout starting at 60 is drawn at 20.
        RECT layout = m_rcPlot;
        if (!::IsRectEmpty(&item->Rect))
            BoundRect(&layout, &item->Rect, &m_rcPlot);
        ::OffsetRect(&layout, -m_rcPlot.left, -m_rcPlot.top);
        const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(layout.left), static_cast<Gdiplus::REAL>(layout.top),
                                 static_cast<Gdiplus::REAL>(layout.right - layout.left),
                                 static_cast<Gdiplus::REAL>(layout.bottom - layout.top));
        // The item keeps its alignments in its own format; the drawing call
        // takes them through a format object of the same settings.
        Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear, lineAlign = Gdiplus::StringAlignmentNear;
        if (item->Format) {
            Gdiplus::DllExports::GdipGetStringFormatAlign(item->Format, &align);
            Gdiplus::DllExports::GdipGetStringFormatLineAlign(item->Format, &lineAlign);
        }
        Gdiplus::StringFormat format(0, LANG_NEUTRAL);
        format.SetAlignment(align);
        format.SetLineAlignment(lineAlign);
        Gdiplus::SolidBrush brush{Gdiplus::Color(item->Color)};
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        // Drawn with line feeds only: GDI+ breaks lines at "\n" alone and may
        // draw a carriage return as a missing-character box. The item keeps
        // its text as it was set.
        CString lines = item->Text;
        // Pairs go first. If single carriage returns were replaced before them, each "\r\n" would
        // become two line breaks.
        lines.Replace(L"\r\n", L"\n");
        lines.Replace(L'\r', L'\n');
        graphics.DrawString(lines.GetString(), lines.GetLength(), item->Font, box, &format, &brush);
    }
}

// Keeps the first and last points and, between them, those at least d pixels right of the last one
// kept. With w = 600 and m_nThinning = 200, d is 3, so points at x = 0, 1, 2, 3, 4, 6 shrink to 0,
// 3, 6. The last point stays even when it is closer than d, so the wave still reaches its end.
void CWaveWnd::ThinPoints(CPtrArrayCtrl* points) const
{
    const int w = m_rcPlot.right - m_rcPlot.left;
    if (m_nThinning <= 0)
        return;
    const int d = w / m_nThinning;
    const int count = points->GetCount();
    // A setting above the plot width gives d = 0 and leaves the points alone. Below three points
    // there is nothing between the ends to drop.
    if (d < 1 || count < 3)
        return;
    void** data = points->GetData();
    int kept = 1;
    int lastX = PlotPointX(data[0]);
    for (int j = 1; j < count - 1; ++j) {
        const int x = PlotPointX(data[j]);
        if (x < lastX + d)
            continue;
        // Compacting in place works because kept never passes j, so no unread entry is
        // overwritten.
        data[kept++] = data[j];
        lastX = x;
    }
    data[kept++] = data[count - 1];
    points->RemoveAt(kept, count - kept);
}

bool CWaveWnd::AutoScale(double min, double max)
{
    double low = 0, high = 0;
    if (!WaveAutoScaleRange(min, max, m_dVisibleYMin, m_dVisibleYMax, &low, &high))
        return false;
    m_dVisibleYMin = low;
    m_dVisibleYMax = high;
    for (WaveAxis* axis : {&m_AxisLeft, &m_AxisRight}) {
        axis->Coordinate.m_dMin = low;
        axis->Coordinate.m_dMax = high;
        axis->Dirty = TRUE;
    }
    return true;
}

void CWaveWnd::BuildWavePoints(double* min, double* max)
{
    *min = *max = 0;
    const int inUse = WavesInUse();
    for (int i = 0; i < inUse; ++i) {
        WaveRecord& wave = m_Waves[i];
        if (!wave.Visible)
            continue;
        wave.Points.RemoveAll();
        double low = 0, high = 0;
        switch (wave.Buffer.m_nSampleType) {
        case SAMPLE_TYPE_INT32:
            wave.Buffer.BuildPointsInt32(m_rcPlot, m_dVisibleYMin, m_dVisibleYMax, m_nXOffset, m_dXZoom,
                                         &wave.Points, &low, &high);
            break;
        case SAMPLE_TYPE_DOUBLE:
            wave.Buffer.BuildPointsDouble(m_rcPlot, m_dVisibleYMin, m_dVisibleYMax, m_nXOffset, m_dXZoom,
                                          &wave.Points, &low, &high);
            break;
        default:
            wave.Buffer.BuildPointsInt16(m_rcPlot, m_dVisibleYMin, m_dVisibleYMax, m_nXOffset, m_dXZoom,
                                         &wave.Points, &low, &high);
            break;
        }
        if (low < *min)
            *min = low;
        if (high > *max)
            *max = high;

        void** data = wave.Points.GetData();
        int kept = 0;
        const int count = wave.Points.GetCount();
        for (int j = 0; j < count; ++j) {
            const int x = PlotPointX(data[j]), y = PlotPointY(data[j]);
            if (x >= m_rcPlot.left && x < m_rcPlot.right && y >= m_rcPlot.top && y < m_rcPlot.bottom)
                data[kept++] = data[j];
        }
        if (kept < count)
            wave.Points.RemoveAt(kept, count - kept);
        ThinPoints(&wave.Points);
    }
}

bool CWaveWnd::DrawWaves(CDC* dc)
{
    if (!PlotHasArea() || !m_pPlotBits)
        return false;
    const int inUse = WavesInUse();
    double min = 0, max = 0;
    BuildWavePoints(&min, &max);

    // The samples' extremes do not depend on the Y range: a new range is
    // found from the first build, and the points are built again in it, so
    // this paint already shows it.
    bool rescaled = false;
    if (m_bValueAutoScale && AutoScale(min, max)) {
        rescaled = true;
        BuildWavePoints(&min, &max);
    }

    const int w = m_rcPlot.right - m_rcPlot.left;
    const int h = m_rcPlot.bottom - m_rcPlot.top;
    const RECT source = {0, 0, w, h};
    DrawBufferOnBuffer(m_pBits, &m_rcPlot, m_cx * 4, m_pPlotBits, &source, w * 4, 4);

    if (m_bShowMarkers)
        DrawMarkers();

    LONGLONG frames = 0;
    WaveStroke stroke;
    for (int i = 0; i < inUse; ++i) {
        WaveRecord& wave = m_Waves[i];
        if (!wave.Visible)
            continue;
        BOOL drawn = FALSE;
        if (m_pDrawListener) {
            // The hook draws into the bitmap itself: what GDI+ drew so far is
            // finished first, so the waves keep their order.
            stroke.graphics.reset();
            RECT plot = m_rcPlot;
            drawn = m_pDrawListener->OnDrawWave(dc, m_hBitmap, m_pBits, m_cx, m_cy, m_cx * 4, &plot, i, &wave.Points,
                                                m_nWaveLineWidth, wave.Color, m_nDrawMode, m_DrawListenerContext);
        }
        if (!drawn)   // DrawWaveCurve when m_nDrawMode is not 0, else DrawWaveLines, on the shared objects
            DrawPoints(stroke, dc, &wave.Points, m_nWaveLineWidth, wave.Color, m_nDrawMode != 0);
        const LONGLONG received = wave.Buffer.m_nFramesReceived;
        if (received > frames)
            frames = received;
    }

    stroke.graphics.reset();   // the counter and the hook draw over the waves
    if (m_bShowFrameCount) {
        CString text;
        text.Format(L"%s%lld", m_strFrameCountPrefix, frames);
        CFont* oldFont = m_fontFrameCount.m_hObject ? dc->SelectObject(&m_fontFrameCount) : nullptr;
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc->SetTextColor(m_clrFrameCount);
        RECT plot = m_rcPlot;
        dc->DrawText(text, &plot, m_nFrameCountFormat);
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
        if (oldFont)
            dc->SelectObject(oldFont);
    }

    if (m_pDrawListener) {
        RECT plot = m_rcPlot;
        m_pDrawListener->OnDrawForeground(dc, m_hBitmap, m_pBits, m_cx, m_cy, m_cx * 4, &plot,
                                          m_DrawListenerContext);
    }
    return rescaled;
}

void CWaveWnd::DrawPoints(WaveStroke& stroke, CDC* dc, CPtrArrayCtrl* points, int lineWidth, COLORREF color,
                          bool curve)
{
    const int n = points ? points->GetCount() : 0;
    if (n <= 0)
        return;
    stroke.run.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        void* p = points->GetAt(i);
        stroke.run[static_cast<size_t>(i)] = {PlotPointX(p), PlotPointY(p)};
    }
    // A cardinal curve bends through every point; a polyline loses nothing
    // with the interior points of its flat runs.
    const int drawn = curve ? n : WaveDropFlatRunPoints(stroke.run.data(), n);
    stroke.at.resize(static_cast<size_t>(drawn));
    for (int i = 0; i < drawn; ++i)
        stroke.at[static_cast<size_t>(i)] = Gdiplus::Point(stroke.run[static_cast<size_t>(i)].x,
                                                           stroke.run[static_cast<size_t>(i)].y);

    const Gdiplus::Color argb(0xFF000000u | (static_cast<UINT32>(GetRValue(color)) << 16) |
                              (static_cast<UINT32>(GetGValue(color)) << 8) | GetBValue(color));
    const Gdiplus::REAL width = static_cast<Gdiplus::REAL>(lineWidth);
    if (!stroke.pen) {
        stroke.pen.reset(new Gdiplus::Pen(argb, width));
    } else {
        stroke.pen->SetColor(argb);
        stroke.pen->SetWidth(width);
    }
    if (!stroke.graphics) {
        stroke.graphics.reset(new Gdiplus::Graphics(dc->m_hDC));
        stroke.graphics->SetClip(Gdiplus::Rect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right - m_rcPlot.left,
                                               m_rcPlot.bottom - m_rcPlot.top),
                                 Gdiplus::CombineModeReplace);
        stroke.graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    if (curve)
        stroke.graphics->DrawCurve(stroke.pen.get(), stroke.at.data(), drawn);
    else
        stroke.graphics->DrawLines(stroke.pen.get(), stroke.at.data(), drawn);
}

void CWaveWnd::DrawWaveLines(CDC* dc, CPtrArrayCtrl* points, int lineWidth, COLORREF color)
{
    WaveStroke stroke;
    DrawPoints(stroke, dc, points, lineWidth, color, false);
}

void CWaveWnd::DrawWaveCurve(CDC* dc, CPtrArrayCtrl* points, int lineWidth, COLORREF color)
{
    WaveStroke stroke;
    DrawPoints(stroke, dc, points, lineWidth, color, true);
}

// Draws each marker as a bar from the topmost visible wave at its column down to the plot's bottom
// edge. Pixels are written straight into the window bitmap, before the waves are drawn, so the
// waves lie over the bars.
void CWaveWnd::DrawMarkers()
{
    const int w = m_rcPlot.right - m_rcPlot.left;
    const int h = m_rcPlot.bottom - m_rcPlot.top;
    const int n = m_nSamplesPerFrame;
    if (w <= 0 || h <= 0 || n <= 0 || !m_pBits)
        return;
    const int inUse = WavesInUse();
    for (int m = 0; m < m_Markers.GetCount(); ++m) {
        // The list stores the sample index in the pointer value itself; it must not be
        // dereferenced. With w = 600 and n = 1000, index 250 lands on column 150.
        const double k = static_cast<double>(reinterpret_cast<INT_PTR>(m_Markers.GetAt(m)));
        const int x = static_cast<int>(k * w / n);
        // Smaller y is higher up. Starting at h ignores waves at or below the bottom edge, and a
        // marker without any other wave is skipped.
        double best = h;
        bool found = false;
        for (int i = 0; i < inUse; ++i) {
            if (!m_Waves[i].Visible)
                continue;
            int index = 0, type = 0;
            double value = 0, y = 0;
            if (m_Waves[i].Buffer.GetValueAt(m_rcPlot, m_dVisibleYMin, m_dVisibleYMax, m_nXOffset, m_dXZoom, x,
                                             &index, &type, &value, &y) &&
                y < best) {
                best = y;
                found = true;
            }
        }
        if (!found)
            continue;
        int left = static_cast<int>(k * w / n - m_nMarkerWidth / 2);
        // Both edges are held within 0..w - 1, because the column loop includes its right end. A
        // bar 4 wide around column 150 starts at 148.
        left = left < 0 ? 0 : (left > w - 1 ? w - 1 : left);
        int right = left + m_nMarkerWidth;
        right = right < 0 ? 0 : (right > w - 1 ? w - 1 : right);
        for (int row = m_rcPlot.top + static_cast<int>(best); row < m_rcPlot.bottom; ++row) {
            if (row < 0 || row >= m_cy)
                continue;
            // Rows run from the top and are m_cx pixels long without padding, since the pixels are
            // 32-bit.
            UINT32* line = m_pBits + static_cast<size_t>(row) * m_cx;
            for (int col = m_rcPlot.left + left; col <= m_rcPlot.left + right; ++col)
                if (col >= 0 && col < m_cx)
                    line[col] = m_clrMarker;
        }
    }
}
