#pragma once
// The chart's view arithmetic, free of windows: grid steps, the automatic Y
// scale, and the offsets and ranges of panning and zooming. n is the number
// of samples per frame (at least 1) throughout.

// Nearest whole number, halves away from zero.
double WaveNear(double x);

// value brought into 0 .. n - 1 (n >= 1), also for negative values.
int WrapSampleOffset(long long value, int n);

// Grid of a plot: the row height is height / rows clamped to 8 .. 40
// pixels; the columns are int(width / row height) taken down to an even
// number, and the column width divides the width among them. A plot too
// narrow for two columns gives column width 0 (no vertical lines). FALSE,
// and nothing written, for a plot without area or no rows.
bool WaveGridSteps(int width, int height, int rows, double* columnWidth, double* rowHeight);

// The automatic Y scale: the range drawn spans min .. max (which include 0,
// since the accumulators start there). The new visible range is centred on
// the data, 1.5 times its span. Returns false (nothing to change) when the
// data has no span, or when the visible range already has that span and
// centre within a relative tolerance, so unchanged data settles.
bool WaveAutoScaleRange(double min, double max, double visibleMin, double visibleMax, double* newMin,
                        double* newMax);

// Smallest whole number of frames that holds a view at zoom.
int WaveVisibleFrames(double zoom);

// X zoom by one wheel step about plot column px of a plot width pixels wide.
struct WaveXZoom {
    double zoom;     // the new zoom
    int offset;      // the new offset, 0 .. n - 1
    int shift;       // t: the axes' minimum becomes home minimum + n - t
};
// false when the new zoom would leave 0.125 .. n / 2 (nothing changes) or the
// plot is narrower than 2 pixels.
bool WaveZoomX(int n, int width, double zoom, int offset, int px, bool zoomIn, WaveXZoom* out);

// The X axis range of a view whose home range xMin .. xMax spans the n
// samples of a frame in units of its own (seconds, say): the axis starts at
// the unit of the view's first sample, frame position (n - offset) mod n,
// and spans the home span / zoom. So every label names the sample under it,
// also when the view is panned or zoomed out past the frame's end (the
// labels then wrap with a period of the home span).
void WaveXAxisRangeInUnits(double xMin, double xMax, int n, int offset, double zoom, double* min, double* max);

// Y zoom by one wheel step about the value at plot row py of a plot height
// pixels high: the value under the cursor stays where it is.
void WaveZoomY(double visibleMin, double visibleMax, int py, int height, bool zoomIn, double* newMin,
               double* newMax);

// 0xAABBGGRR <-> 0xAARRGGBB: red and blue change places, the top byte stays.
inline unsigned int WaveSwapRedBlue(unsigned int c)
{
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}
