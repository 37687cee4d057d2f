#pragma once
// Drawing hooks of CWaveWnd for its owner. Every hook has a default body, so
// an owner overrides only what it draws itself. context is the chart's
// m_DrawListenerContext, so one object can serve several charts. The chart
// never owns or deletes its listener.
#include "Framework.h"
#include "PtrArrayCtrl.h"

class IWaveWndDrawListener {
public:
    virtual ~IWaveWndDrawListener() {}

    // During a redraw of the cached plot background, after the fill and the
    // grid and before the texts: dc holds the plot bitmap, whose 32-bit
    // pixels (0xAARRGGBB, row 0 at the top) are bits; area is {0, 0, width, height}.
    virtual void OnDrawBackground(CDC* dc, HBITMAP plotBitmap, void* bits, int width, int height, int stride,
                                  RECT* area, UINT_PTR context)
    {
        (void)dc, (void)plotBitmap, (void)bits, (void)width, (void)height, (void)stride, (void)area,
            (void)context;
    }

    // Once per visible wave at every paint: dc holds the window bitmap (cx x
    // cy pixels), plot is a copy of the plot rectangle and points the wave's
    // plot points of this paint (client coordinates, x in the low and y in
    // the high 32 bits). TRUE: the hook drew the wave, the chart draws nothing.
    virtual BOOL OnDrawWave(CDC* dc, HBITMAP windowBitmap, void* bits, int cx, int cy, int stride, RECT* plot,
                            int wave, CPtrArrayCtrl* points, int lineWidth, COLORREF color, int drawMode,
                            UINT_PTR context)
    {
        (void)dc, (void)windowBitmap, (void)bits, (void)cx, (void)cy, (void)stride, (void)plot, (void)wave,
            (void)points, (void)lineWidth, (void)color, (void)drawMode, (void)context;
        return FALSE;
    }

    // At every paint, after all waves and the frame counter.
    virtual void OnDrawForeground(CDC* dc, HBITMAP windowBitmap, void* bits, int cx, int cy, int stride, RECT* plot,
                                  UINT_PTR context)
    {
        (void)dc, (void)windowBitmap, (void)bits, (void)cx, (void)cy, (void)stride, (void)plot, (void)context;
    }
};
