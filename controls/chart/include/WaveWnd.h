#pragma once
// CWaveWnd: the scrolling multi-wave chart. Up to 256 waves of samples (each
// in a CWaveBuffer) drawn over a plot with an optional grid or background
// image, four optional axis strips, text overlays kept by key, marker bars, a
// frame counter, drawing hooks and tooltips for its owner, and mouse zoom and
// pan.
//
// Use. Subclass a static control (PreSubclassWindow adds SS_NOTIFY), write
// the settings (many are public fields), then call Initialize and
// RecreateBitmaps. Worker threads touch a chart only through a wave's
// Buffer.AppendData, by setting m_bPlotDirty and by invalidating the window;
// everything else belongs to the UI thread.
//
// Sample windows. The sizing setters (UseDoubleSamples, SetSampleCount,
// SetFrameMode, SetXRange) and the X zoom and reset size the buffers of the
// waves in use (below m_nWaveCount) only; a wave that comes into use later
// gets the current sizes at the next setter, Initialize or paint. So a chart
// of 3 waves x 360000 samples holds 3 windows, not 256.
//
// Painting (one blit): the cached plot background (fill or fitted image,
// grid, the background hook, the texts) is redrawn when m_bPlotDirty is set;
// then the waves, markers, counter and hooks are drawn over a copy of it, and
// the axis strips whose Dirty is set are repainted. While the plot has no
// positive size there is no plot bitmap and nothing is drawn into the plot,
// and the mouse neither pans nor zooms.
#include "Framework.h"

#include <gdiplus.h>

#include "BaseLock.h"
#include "Coordinate.h"
#include "PtrArrayCtrl.h"
#include "PtrListCtrl.h"
#include "WaveBuffer.h"
#include "WaveWndDrawListener.h"
#include "WaveWndTooltipListener.h"

#define WAVE_WND_MAX_WAVES 256

// One wave of the chart.
struct WaveRecord {
    WaveRecord();
    WaveRecord(const WaveRecord&) = delete;
    WaveRecord& operator=(const WaveRecord&) = delete;

    BOOL Visible;            // drawn, counted in the auto scale, hit by tooltips and markers
    COLORREF Color;
    CWaveBuffer Buffer;
    CPtrArrayCtrl Points;    // plot points of the last paint
    BOOL TooltipEnabled;
    CString TooltipFormat;   // without a listener: formatted with the sample (%d) and the value (%.1f)
};

// One axis strip beside the plot.
struct WaveAxis {
    WaveAxis();
    WaveAxis(const WaveAxis&) = delete;
    WaveAxis& operator=(const WaveAxis&) = delete;

    BOOL Show;
    int Size;                // width (left, right) or height (top, bottom); 0 after the layout when hidden
    CCoordinate Coordinate;
    RECT Rect;               // the strip, client coordinates
    BOOL Dirty;              // repainted at the next paint
};

// One text overlay, drawn into the plot background.
struct WaveTextItem {
    LONGLONG Key;                          // identity and sort key
    CString Text;
    RECT Rect;                             // client coordinates; empty: the whole plot
    Gdiplus::Font* Font;                   // owned; null when no font could be made
    Gdiplus::GpStringFormat* Format;       // owned
    int Status;                            // last failing GDI+ status of the format calls
    Gdiplus::ARGB Color;
};

class CWaveWnd : public CWnd {
public:
    CWaveWnd();
    ~CWaveWnd() override;

    // Size, bitmaps, layout and the tooltip control (created once, one tool).
    void Initialize();
    // Every wave in use holds doubles.
    void UseDoubleSamples();
    // The configured and the visible Y range; with m_bYRangeToAxes also the
    // home range and the left and right axes (then the window is invalidated).
    void SetYRange(double min, double max);
    // Samples per frame (at least 1); resets zoom and offset; with
    // m_bXRangeFromSamples also the X range and the top and bottom axes.
    void SetSampleCount(int n);
    // Only whole frames enter the waves' windows.
    void SetFrameMode(BOOL on);
    // Every kept frame of the waves holds the same samples, stored once
    // (CWaveBuffer::SetRepeatedFrames): for owners that show one array as a
    // cyclic scroll. Zeroes the waves.
    void SetRepeatedFrames(BOOL on);
    // The X range of the top and bottom axes (with the wrap period); from
    // now on SetSampleCount leaves the X range alone, and the range spans one
    // frame in units of its own: X pan and zoom set the axes to the units of
    // the samples shown (WaveXAxisRangeInUnits).
    void SetXRange(double min, double max, double period);
    void SetXAxisFontSize(int pt);
    void SetYAxisFontSize(int pt);
    // Zeroes every wave's samples; the frames-received counters stay.
    void ClearData();
    // Adds or replaces the text overlay with this key. alignment and
    // lineAlignment: 0 near, 1 centre, 2 far. text null: empty; rect null:
    // the whole plot.
    void SetText(LONGLONG key, const wchar_t* text, int pointSize, Gdiplus::ARGB color, int alignment,
                 int lineAlignment, const RECT* rect);
    // The window bitmap, the layout and the plot bitmap; marks everything for
    // repainting.
    void RecreateBitmaps();
    // Axis strips, plot rectangle, grid steps, plot bitmap and fitted image.
    // Marks nothing dirty.
    void RecalcLayout();

    // Match callback for the text lookup: element a WaveTextItem*, key a
    // pointer to the LONGLONG key.
    static int CompareTextKey(void* element, void* key);
    // Sort callback of the text list: ascending keys, compared unsigned.
    static int CompareTextItems(void* a, void* b);

    int m_cx, m_cy;
    int m_nDrawMode;                 // 0 polyline, other: cardinal curve
    int m_nThinning;                 // > 0: drawn points at least plot width / m_nThinning apart
    BOOL m_bFillPlot;
    int m_nBkMode;                   // 0 colour, 1 fitted image
    UINT32 m_clrBkColor;             // 0xAABBGGRR
    Gdiplus::Bitmap* m_pBkImage;     // owned; owners delete the old one and store null
    Gdiplus::Bitmap* m_pBkImageFit;  // m_pBkImage stretched to the plot
    int m_nWaveLineWidth;
    BOOL m_bShowGrid;
    int m_nGridRows;
    int m_nGridPatternLength;
    UINT32 m_clrGrid;                // 0xAARRGGBB
    UINT32 m_clrGridCenter;          // 0xAARRGGBB
    int m_nWaveCount;                // waves in use, 1 .. 256
    WaveRecord m_Waves[WAVE_WND_MAX_WAVES];
    HBITMAP m_hBitmap;
    UINT32* m_pBits;
    HBITMAP m_hPlotBitmap;
    UINT32* m_pPlotBits;
    UINT32 m_clrWndBk;               // 0xAARRGGBB
    RECT m_rcPlot;
    double m_dGridStepX, m_dGridStepY;
    BOOL m_bPlotDirty;
    double m_dXMin, m_dXMax;
    int m_nSamplesPerFrame;
    int m_nXOffset;
    double m_dXZoom;
    double m_dAxisYMin, m_dAxisYMax;
    double m_dYMin, m_dYMax;
    double m_dVisibleYMin, m_dVisibleYMax;
    BOOL m_bValueAutoScale;
    BOOL m_bXRangeFromSamples;
    BOOL m_bYRangeToAxes;
    WaveAxis m_AxisLeft, m_AxisRight, m_AxisTop, m_AxisBottom;
    BOOL m_bZoomY, m_bPanY, m_bZoomX, m_bPanX;
    POINT m_ptDragLast;
    BOOL m_bDragging, m_bFirstMoveX, m_bFirstMoveY;
    BOOL m_bShowFrameCount;
    CString m_strFrameCountPrefix;
    CFont m_fontFrameCount;
    COLORREF m_clrFrameCount;
    UINT m_nFrameCountFormat;
    CBaseLock m_lockTexts;
    CPtrListCtrl m_Texts;            // WaveTextItem*, owned, sorted by key
    BOOL m_bTooltipActive;
    POINT m_ptTooltip;
    BOOL m_bTrackingMouse;
    CToolTipCtrl m_ToolTip;
    BOOL m_bShowMarkers;
    int m_nMarkerWidth;
    UINT32 m_clrMarker;              // 0xAARRGGBB
    CPtrArrayCtrl m_Markers;         // sample indices stored as pointer values
    IWaveWndDrawListener* m_pDrawListener;
    UINT_PTR m_DrawListenerContext;
    IWaveWndTooltipListener* m_pTooltipListener;
    UINT_PTR m_TooltipListenerContext;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // WM_CAPTURECHANGED: a capture taken by another window (or released
    // without a button-up) ends the drag. lParam: the new capture window.
    afx_msg LRESULT OnCaptureChanged(WPARAM, LPARAM newCapture);

    void DrawPlotBackground();
    void DrawTexts(CDC* dc);
    // Returns whether the automatic scale set a new Y range (already drawn).
    bool DrawWaves(CDC* dc);
    void DrawWaveLines(CDC* dc, CPtrArrayCtrl* points, int lineWidth, COLORREF color);
    void DrawWaveCurve(CDC* dc, CPtrArrayCtrl* points, int lineWidth, COLORREF color);
    void DrawMarkers();
    void UpdateTooltip();

    DECLARE_MESSAGE_MAP()

private:
    // What the sizing setters asked of the buffers so far (-1: never asked).
    struct BufferSizes {
        int sampleType = -1;
        int frameLength = -1;
        int visibleFrames = -1;
        int wholeFrames = -1;
        int repeatedFrames = -1;
    };

    int WavesInUse() const;
    BOOL PlotHasArea() const;
    BOOL AnyWaveVisible() const;
    BOOL AnyWaveTooltip() const;
    // Brings waves that came into use since the last sizing to the current sizes.
    void SyncWaveSizes();
    // Visible frames of every wave in use (zoom and reset).
    void SetVisibleFramesInUse(int frames);
    void SetAxisFontSize(WaveAxis& a, WaveAxis& b, int pt);
    void DrawAxis(CDC* dc, WaveAxis& axis);
    struct WaveStroke;
    // One wave's default drawing with stroke's graphics and pen (made on dc
    // when stroke has none yet).
    void DrawPoints(WaveStroke& stroke, CDC* dc, CPtrArrayCtrl* points, int lineWidth, COLORREF color, bool curve);
    void ThinPoints(CPtrArrayCtrl* points) const;
    // A new automatic Y range for the samples' extremes; false when the
    // current one stands.
    bool AutoScale(double min, double max);
    // Every visible wave's Points for the current view (clipped to the plot,
    // thinned) and the extremes of their samples, counted from 0.
    void BuildWavePoints(double* min, double* max);
    void PanY(CPoint point);
    void PanX(CPoint point);
    // The top and bottom axes after an X pan of shift samples or a zoom
    // (shift: the zoom's t); marks both dirty.
    void MoveXAxes(int shift, bool zoomed);
    void ZoomX(CPoint point, short delta);
    void ZoomY(CPoint point, short delta);
    void FreeTexts();
    void FreeBitmaps();

    BufferSizes m_BufferSizes;
    int m_nSizedWaves;   // waves 0 .. m_nSizedWaves - 1 hold the current sizes
};
