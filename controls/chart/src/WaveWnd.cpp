// CWaveWnd: construction, settings, layout and lifetime. Painting is in
// WaveWndPaint.cpp, the mouse and the tooltip in WaveWndMouse.cpp.
#include "WaveWnd.h"

#include "BitmapUtils.h"
#include "CommonColorTable.h"
#include "GdiplusImageApi.h"
#include "PixelBuffer.h"
#include "WaveView.h"

#include <new>

namespace {

const wchar_t kTextFace[] = L"\u9ed1\u4f53";


void SetAxisRange(WaveAxis& axis, double min, double max)
{
    axis.Coordinate.m_dMin = min;
    axis.Coordinate.m_dMax = max;
}

void InitAxis(WaveAxis& axis, int size, int orientation, int alignment, int labels, double min, double max,
              double wrapMin, double wrapMax, double period)
{
    axis.Size = size;
    axis.Coordinate.m_nOrientation = orientation;
    axis.Coordinate.m_nAlignment = alignment;
    axis.Coordinate.m_nLabelCount = labels;
    SetAxisRange(axis, min, max);
    axis.Coordinate.m_dWrapMin = wrapMin;
    axis.Coordinate.m_dWrapMax = wrapMax;
    axis.Coordinate.m_dPeriod = period;
}

void SetAxisRect(WaveAxis& axis, int l, int t, int r, int b)
{
    ::SetRect(&axis.Rect, l, t, r, b);
    axis.Coordinate.m_rcAxis = axis.Rect;
}

// A regular GDI+ font of the given points in the chart's face, or in the
// generic sans-serif family when that face is missing; null when neither
// exists (the text is then not drawn).
Gdiplus::Font* MakeTextFont(int pointSize)
{
    Gdiplus::FontFamily face(kTextFace);
    const Gdiplus::FontFamily* family = &face;
    // The generic family is a shared GDI+ object and is not deleted; the local one only has to
    // outlive the creation of the font.
    if (face.GetLastStatus() != Gdiplus::Ok || !face.IsAvailable())
        family = Gdiplus::FontFamily::GenericSansSerif();
    if (!family || family->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Font* font = new Gdiplus::Font(family, static_cast<Gdiplus::REAL>(pointSize),
                                            Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    if (font && font->GetLastStatus() != Gdiplus::Ok) {
        delete font;
        font = nullptr;
    }
    return font;
}

// The pixels go with the bitmap, so bits is only cleared, together with the handle, and a second
// call does nothing.
void DeleteDib(HBITMAP& bitmap, UINT32*& bits)
{
    if (bitmap)
        ::DeleteObject(bitmap);
    bitmap = nullptr;
    bits = nullptr;
}

void FreeTextItem(WaveTextItem* item)
{
    if (!item)
        return;
    delete item->Font;
    if (item->Format)
        Gdiplus::DllExports::GdipDeleteStringFormat(item->Format);
    delete item;
}

} // namespace

WaveRecord::WaveRecord() : Visible(TRUE), Color(0), TooltipEnabled(TRUE)
{
}

WaveAxis::WaveAxis() : Show(FALSE), Size(0), Rect{0, 0, 0, 0}, Dirty(FALSE)
{
}

BEGIN_MESSAGE_MAP(CWaveWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CWaveWnd::CWaveWnd()
    : m_cx(0), m_cy(0), m_nDrawMode(0), m_nThinning(-1), m_bFillPlot(TRUE), m_nBkMode(0), m_clrBkColor(0),
      m_pBkImage(nullptr), m_pBkImageFit(nullptr), m_nWaveLineWidth(3), m_bShowGrid(TRUE), m_nGridRows(16),
      m_nGridPatternLength(1), m_clrGrid(0x00005F20), m_clrGridCenter(0xFFFF0000), m_nWaveCount(1),
      m_hBitmap(nullptr), m_pBits(nullptr), m_hPlotBitmap(nullptr), m_pPlotBits(nullptr), m_clrWndBk(0),
      m_rcPlot{0, 0, 0, 0}, m_dGridStepX(8.0), m_dGridStepY(8.0), m_bPlotDirty(FALSE), m_dXMin(0.0),
      m_dXMax(63.0), m_nSamplesPerFrame(64), m_nXOffset(0), m_dXZoom(1.0), m_dAxisYMin(-32767.0),
      m_dAxisYMax(32767.0), m_dYMin(-32767.0), m_dYMax(32767.0), m_dVisibleYMin(-32767.0),
      m_dVisibleYMax(32767.0), m_bValueAutoScale(FALSE), m_bXRangeFromSamples(TRUE), m_bYRangeToAxes(TRUE),
      m_bZoomY(FALSE), m_bPanY(FALSE), m_bZoomX(FALSE), m_bPanX(FALSE), m_ptDragLast{0, 0}, m_bDragging(FALSE),
      m_bFirstMoveX(TRUE), m_bFirstMoveY(TRUE), m_bShowFrameCount(FALSE), m_clrFrameCount(0),
      m_nFrameCountFormat(0), m_bTooltipActive(FALSE), m_ptTooltip{-1, -1}, m_bTrackingMouse(FALSE),
      m_bShowMarkers(FALSE), m_nMarkerWidth(3), m_clrMarker(0x00FFFF00), m_pDrawListener(nullptr),
      m_DrawListenerContext(0), m_pTooltipListener(nullptr), m_TooltipListenerContext(0), m_nSizedWaves(0)
{
    for (int i = 0; i < WAVE_WND_MAX_WAVES; ++i) {
        // Walks down the rows of the colour table first: wave COMMON_COLOR_ROWS takes row 0 of the
        // next column, and the table repeats once it is used up.
        m_Waves[i].Color = gCommonColorTable[i % COMMON_COLOR_ROWS][(i / COMMON_COLOR_ROWS) % COMMON_COLOR_COLUMNS];
        // The doubled percent signs survive as placeholders: wave 2 stores "Wave:2, Sample:%d,
        // Value:%.1f", to be filled later with an int and a double in that order.
        m_Waves[i].TooltipFormat.Format(L"Wave:%d, Sample:%%d, Value:%%.1f", i);
    }
    // The button-face COLORREF laid out as a pixel, its top byte kept.
    m_clrWndBk = WaveSwapRedBlue(static_cast<UINT32>(::GetSysColor(COLOR_BTNFACE)));

    InitAxis(m_AxisLeft, 40, 1, 2, 5, m_dYMin, m_dYMax, 0, 0, -1);
    InitAxis(m_AxisRight, 40, 1, 0, 5, m_dYMin, m_dYMax, 0, 0, -1);
    const double last = m_nSamplesPerFrame - 1;
    InitAxis(m_AxisTop, 20, 0, 2, 22, 0, last, 0, last, last);
    InitAxis(m_AxisBottom, 20, 0, 0, 22, 0, last, 0, last, last);
}

CWaveWnd::~CWaveWnd()
{
    // The window goes while every member still exists, so OnDestroy runs
    // here and not after the members are gone.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    // If there was a window, OnDestroy has freed all this already and left nulls behind, so these
    // steps matter for a chart that never had one.
    if (m_ToolTip.m_hWnd)
        m_ToolTip.DestroyWindow();
    FreeBitmaps();
    delete m_pBkImage;
    m_pBkImage = nullptr;
    FreeTexts();
}

void CWaveWnd::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control lets the mouse fall through to its parent, and the
    // handlers here would not see clicks or moves.
    ModifyStyle(0, SS_NOTIFY);
    CWnd::PreSubclassWindow();
}

int CWaveWnd::WavesInUse() const
{
    // Clamped to 1 .. WAVE_WND_MAX_WAVES, so loops up to this bound stay inside m_Waves whatever
    // m_nWaveCount holds.
    return m_nWaveCount < 1 ? 1 : (m_nWaveCount > WAVE_WND_MAX_WAVES ? WAVE_WND_MAX_WAVES : m_nWaveCount);
}

BOOL CWaveWnd::PlotHasArea() const
{
    // Also false for an inverted rectangle: a client 60 wide with side strips of 40 each gives
    // left 40 and right 20.
    return m_rcPlot.right > m_rcPlot.left && m_rcPlot.bottom > m_rcPlot.top;
}

BOOL CWaveWnd::AnyWaveVisible() const
{
    for (int i = 0; i < WavesInUse(); ++i)
        if (m_Waves[i].Visible)
            return TRUE;
    return FALSE;
}

BOOL CWaveWnd::AnyWaveTooltip() const
{
    for (int i = 0; i < WavesInUse(); ++i)
        if (m_Waves[i].TooltipEnabled)
            return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------------------
// Sample windows of the waves in use

void CWaveWnd::SyncWaveSizes()
{
    const int inUse = WavesInUse();
    for (int i = m_nSizedWaves; i < inUse; ++i) {
        CWaveBuffer& buffer = m_Waves[i].Buffer;
        if (m_BufferSizes.sampleType >= 0)
            buffer.SetSampleType(m_BufferSizes.sampleType);
        if (m_BufferSizes.frameLength >= 1)
            buffer.SetFrameLength(m_BufferSizes.frameLength);
        if (m_BufferSizes.visibleFrames >= 1)
            buffer.SetVisibleFrames(m_BufferSizes.visibleFrames);
        if (m_BufferSizes.wholeFrames >= 0)
            buffer.SetWholeFrames(m_BufferSizes.wholeFrames);
        if (m_BufferSizes.repeatedFrames >= 0)
            buffer.SetRepeatedFrames(m_BufferSizes.repeatedFrames);
    }
    if (inUse > m_nSizedWaves)
        m_nSizedWaves = inUse;
}

void CWaveWnd::SetVisibleFramesInUse(int frames)
{
    // Waves added since the last call must first get the earlier settings, because the count
    // stored at the end marks them as fully up to date.
    SyncWaveSizes();
    m_BufferSizes.visibleFrames = frames;
    const int inUse = WavesInUse();
    for (int i = 0; i < inUse; ++i)
        m_Waves[i].Buffer.SetVisibleFrames(frames);
    // May also go down. If 4 waves were sized and only 2 are in use now, waves 2 and 3 missed this
    // setting; lowering the count makes SyncWaveSizes reach them when they return.
    m_nSizedWaves = inUse;
}

void CWaveWnd::UseDoubleSamples()
{
    SyncWaveSizes();
    m_BufferSizes.sampleType = SAMPLE_TYPE_DOUBLE;
    const int inUse = WavesInUse();
    for (int i = 0; i < inUse; ++i)
        m_Waves[i].Buffer.SetSampleType(SAMPLE_TYPE_DOUBLE);
    m_nSizedWaves = inUse;
}

void CWaveWnd::SetSampleCount(int n)
{
    if (n < 1)
        n = 1;
    SyncWaveSizes();
    m_nSamplesPerFrame = n;
    // A zoom of 1 shows one frame, which is why one visible frame is set below; an offset measured
    // in the old frame length would have no meaning in the new one.
    m_dXZoom = 1.0;
    m_nXOffset = 0;
    m_BufferSizes.frameLength = n;
    m_BufferSizes.visibleFrames = 1;
    const int inUse = WavesInUse();
    for (int i = 0; i < inUse; ++i) {
        m_Waves[i].Buffer.SetFrameLength(n);
        m_Waves[i].Buffer.SetVisibleFrames(1);
    }
    m_nSizedWaves = inUse;
    // After SetXRange the labels no longer follow the sample count, so the axes stay as they are
    // and no repaint is asked for here.
    if (!m_bXRangeFromSamples)
        return;
    m_dXMin = 0;
    m_dXMax = n - 1;
    for (WaveAxis* axis : {&m_AxisTop, &m_AxisBottom}) {
        SetAxisRange(*axis, 0, n - 1);
        axis->Coordinate.m_dWrapMin = 0;
        axis->Coordinate.m_dWrapMax = n - 1;
        // The samples are labelled 0 .. n - 1, but the pattern repeats after n: with 64 samples,
        // 63 is followed by 0.
        axis->Coordinate.m_dPeriod = n;
        axis->Dirty = TRUE;
    }
    if (m_hWnd)
        Invalidate(FALSE);
}

void CWaveWnd::SetFrameMode(BOOL on)
{
    SyncWaveSizes();
    m_BufferSizes.wholeFrames = on ? 1 : 0;
    const int inUse = WavesInUse();
    for (int i = 0; i < inUse; ++i)
        m_Waves[i].Buffer.SetWholeFrames(on);
    m_nSizedWaves = inUse;
}

void CWaveWnd::SetRepeatedFrames(BOOL on)
{
    SyncWaveSizes();
    m_BufferSizes.repeatedFrames = on ? 1 : 0;
    const int inUse = WavesInUse();
    for (int i = 0; i < inUse; ++i)
        m_Waves[i].Buffer.SetRepeatedFrames(on);
}

void CWaveWnd::SetXRange(double min, double max, double period)
{
    m_dXMin = min;
    m_dXMax = max;
    m_bXRangeFromSamples = FALSE;
    m_dXZoom = 1.0;
    m_nXOffset = 0;
    SetVisibleFramesInUse(1);
    for (WaveAxis* axis : {&m_AxisTop, &m_AxisBottom}) {
        SetAxisRange(*axis, min, max);
        axis->Coordinate.m_dWrapMin = min;
        axis->Coordinate.m_dWrapMax = max;
        axis->Coordinate.m_dPeriod = period;
        axis->Dirty = TRUE;
    }
    if (m_hWnd)
        Invalidate(FALSE);
}

void CWaveWnd::ClearData()
{
    SyncWaveSizes();
    // Goes over the unused waves too, so one that comes back into use does not show old samples.
    for (int i = 0; i < WAVE_WND_MAX_WAVES; ++i)
        m_Waves[i].Buffer.Clear();
    if (m_hWnd)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------
// Ranges and fonts

void CWaveWnd::SetYRange(double min, double max)
{
    m_dYMin = min;
    m_dYMax = max;
    // The visible range starts over too, which drops any vertical zoom or pan.
    m_dVisibleYMin = min;
    m_dVisibleYMax = max;
    if (!m_bYRangeToAxes)
        return;
    m_dAxisYMin = min;
    m_dAxisYMax = max;
    for (WaveAxis* axis : {&m_AxisLeft, &m_AxisRight}) {
        SetAxisRange(*axis, min, max);
        axis->Dirty = TRUE;
    }
    if (m_hWnd)
        Invalidate(FALSE);
}

void CWaveWnd::SetAxisFontSize(WaveAxis& a, WaveAxis& b, int pt)
{
    for (WaveAxis* axis : {&a, &b}) {
        axis->Coordinate.SetFont(pt, 0xFFFFFF, 0);
        axis->Dirty = TRUE;
    }
    if (m_hWnd)
        Invalidate(FALSE);
}

void CWaveWnd::SetXAxisFontSize(int pt)
{
    SetAxisFontSize(m_AxisTop, m_AxisBottom, pt);
}

void CWaveWnd::SetYAxisFontSize(int pt)
{
    SetAxisFontSize(m_AxisLeft, m_AxisRight, pt);
}

// ---------------------------------------------------------------------------
// Texts

int CWaveWnd::CompareTextKey(void* element, void* key)
{
    // Answers whether the item matches, non-zero for yes, and is not an ordering like
    // CompareTextItems.
    const WaveTextItem* item = static_cast<const WaveTextItem*>(element);
    return item && key && item->Key == *static_cast<const LONGLONG*>(key);
}

int CWaveWnd::CompareTextItems(void* a, void* b)
{
    // Keys compare as unsigned, so -1 sorts after all non-negative ones. Comparing instead of
    // subtracting avoids squeezing a 64-bit difference into an int.
    const ULONGLONG ka = static_cast<ULONGLONG>(static_cast<const WaveTextItem*>(a)->Key);
    const ULONGLONG kb = static_cast<ULONGLONG>(static_cast<const WaveTextItem*>(b)->Key);
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

void CWaveWnd::SetText(LONGLONG key, const wchar_t* text, int pointSize, Gdiplus::ARGB color, int alignment,
                       int lineAlignment, const RECT* rect)
{
    {
        // The lock spans the search, the change and the sort, so no one else holding it sees a
        // half-filled item. It ends before the repaint request.
        CAutoBaseLock hold(m_lockTexts);
        WaveTextItem* item = nullptr;
        const int found = m_Texts.FindData(&key, &CWaveWnd::CompareTextKey);
        if (found >= 0) {
            item = static_cast<WaveTextItem*>(m_Texts.GetAt(found));
        } else {
            item = new (std::nothrow) WaveTextItem{};
            if (!item)
                return;
            item->Color = 0xFF000000;
            item->Status = Gdiplus::DllExports::GdipCreateStringFormat(0, LANG_NEUTRAL, &item->Format);
            // The list takes ownership only when AddData succeeds; otherwise the item is freed
            // here.
            if (m_Texts.AddData(item) < 0) {
                FreeTextItem(item);
                return;
            }
        }
        item->Key = key;
        item->Text = text ? text : L"";
        if (rect)
            item->Rect = *rect;
        else
            ::SetRectEmpty(&item->Rect);
        delete item->Font;
        item->Font = MakeTextFont(pointSize);
        if (item->Format) {
            Gdiplus::Status status = Gdiplus::DllExports::GdipSetStringFormatAlign(
                item->Format, static_cast<Gdiplus::StringAlignment>(alignment));
            // Only failures are stored, so a later success cannot hide an earlier error.
            if (status != Gdiplus::Ok)
                item->Status = status;
            status = Gdiplus::DllExports::GdipSetStringFormatLineAlign(
                item->Format, static_cast<Gdiplus::StringAlignment>(lineAlignment));
            if (status != Gdiplus::Ok)
                item->Status = status;
        }
        item->Color = color;
        // Sorting has to wait until the key is set, since a new item was added without it.
        m_Texts.SortData(-1, -1, &CWaveWnd::CompareTextItems);
    }
    m_bPlotDirty = TRUE;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CWaveWnd::FreeTexts()
{
    CAutoBaseLock hold(m_lockTexts);
    // The list holds plain pointers, so the items are freed first and then the list is emptied,
    // which lets a second call find nothing.
    for (int i = 0; i < m_Texts.GetCount(); ++i)
        FreeTextItem(static_cast<WaveTextItem*>(m_Texts.GetAt(i)));
    m_Texts.RemoveAll();
}

// ---------------------------------------------------------------------------
// Bitmaps and layout

void CWaveWnd::FreeBitmaps()
{
    DeleteDib(m_hBitmap, m_pBits);
    DeleteDib(m_hPlotBitmap, m_pPlotBits);
    delete m_pBkImageFit;
    m_pBkImageFit = nullptr;
}

void CWaveWnd::Initialize()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    m_cx = client.Width();
    m_cy = client.Height();
    SyncWaveSizes();
    RecreateBitmaps();
    EnableToolTips(TRUE);
    // Created once, even if Initialize runs again. The null rectangle with id 0 makes the whole
    // window the tool, and LPSTR_TEXTCALLBACKW makes the control ask for its text when it needs
    // it.
    if (!m_ToolTip.m_hWnd && m_ToolTip.Create(this, 0))
        m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACKW, nullptr, 0);
}

void CWaveWnd::RecreateBitmaps()
{
    DeleteDib(m_hBitmap, m_pBits);
    DeleteDib(m_hPlotBitmap, m_pPlotBits);
    // A minimized window reports 0 x 0: the chart then has no bitmaps until a later size brings
    // them back.
    if (m_cx <= 0 || m_cy <= 0)
        return;
    void* bits = nullptr;
    m_hBitmap = CreateHBitmap(&bits, m_cx, m_cy, 32, nullptr, 0);
    if (!m_hBitmap)
        return;
    m_pBits = static_cast<UINT32*>(bits);
    const RECT whole = {0, 0, m_cx, m_cy};
    DrawColorOnBuffer(m_clrWndBk, m_pBits, &whole, m_cx * 4);
    RecalcLayout();
    // The new bitmap holds only the background colour, so the plot and each strip must be drawn
    // again.
    m_bPlotDirty = TRUE;
    m_AxisLeft.Dirty = m_AxisRight.Dirty = m_AxisTop.Dirty = m_AxisBottom.Dirty = TRUE;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CWaveWnd::RecalcLayout()
{
    // A hidden axis loses its size, not just its strip: the 40 or 20 from the constructor is gone
    // after the first layout, so showing the axis later needs a size as well.
    for (WaveAxis* axis : {&m_AxisLeft, &m_AxisRight, &m_AxisTop, &m_AxisBottom})
        if (!axis->Show)
            axis->Size = 0;
    const int L = m_AxisLeft.Size, R = m_AxisRight.Size, T = m_AxisTop.Size, B = m_AxisBottom.Size;
    // The strips frame the plot and leave the corners free. A 400 x 300 client with only a left
    // strip of 40 and a bottom strip of 20 gets the plot 40, 0, 400, 280.
    SetAxisRect(m_AxisLeft, 0, T, L, m_cy - B);
    SetAxisRect(m_AxisRight, m_cx - R, T, m_cx, m_cy - B);
    SetAxisRect(m_AxisTop, L, 0, m_cx - R, T);
    SetAxisRect(m_AxisBottom, L, m_cy - B, m_cx - R, m_cy);
    ::SetRect(&m_rcPlot, L, T, m_cx - R, m_cy - B);
    const int w = m_rcPlot.right - m_rcPlot.left;
    const int h = m_rcPlot.bottom - m_rcPlot.top;

    if (m_bShowGrid)
        WaveGridSteps(w, h, m_nGridRows, &m_dGridStepX, &m_dGridStepY);

    DeleteDib(m_hPlotBitmap, m_pPlotBits);
    delete m_pBkImageFit;
    m_pBkImageFit = nullptr;
    // A client smaller than its strips leaves no plot: no plot bitmap (a
    // negative height would make a bottom-up one) and no fitted image.
    if (!PlotHasArea())
        return;
    void* bits = nullptr;
    m_hPlotBitmap = CreateHBitmap(&bits, w, h, 32, nullptr, 0);
    m_pPlotBits = m_hPlotBitmap ? static_cast<UINT32*>(bits) : nullptr;
    if (m_pBkImage)
        m_pBkImageFit = Gdiplus_ResizeBitmap(m_pBkImage, w, h, 0, 0);
}

// ---------------------------------------------------------------------------
// Window messages of the lifetime

void CWaveWnd::OnDestroy()
{
    CWnd::OnDestroy();
    // Everything freed is also forgotten, so a chart recreated on a new
    // window, and the destructor, never free it twice.
    FreeBitmaps();
    delete m_pBkImage;
    m_pBkImage = nullptr;
    m_fontFrameCount.DeleteObject();
    FreeTexts();
    // The tooltip belongs to this window; a recreated chart makes its own.
    if (m_ToolTip.m_hWnd)
        m_ToolTip.DestroyWindow();
    // Mouse state belongs to the old window; a new one must not start in the middle of a drag or
    // wait for a leave message that will not come.
    m_bTooltipActive = FALSE;
    m_bTrackingMouse = FALSE;
    m_bDragging = FALSE;
    m_bPlotDirty = TRUE;
    Invalidate(FALSE);
}

BOOL CWaveWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased stops Windows from filling it before a paint, which would
    // flicker.
    return TRUE;
}

void CWaveWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Initialize has already recorded the size and built the bitmaps, so a message with the same
    // size needs no work.
    if (cx == m_cx && cy == m_cy)
        return;
    m_cx = cx;
    m_cy = cy;
    RecreateBitmaps();
}
