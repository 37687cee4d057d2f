#include "WaveView.h"

#include <math.h>

double WaveNear(double x)
{
    return x < 0 ? -floor(-x + 0.5) : floor(x + 0.5);
}

int WrapSampleOffset(long long value, int n)
{
    if (n < 1)
        return 0;
    long long r = value % n;
    if (r < 0)
        r += n;
    return static_cast<int>(r);
}

bool WaveGridSteps(int width, int height, int rows, double* columnWidth, double* rowHeight)
{
    if (width <= 0 || height <= 0 || rows <= 0)
        return false;
    double row = static_cast<double>(height) / rows;
    if (row < 8.0)
        row = 8.0;
    if (row > 40.0)
        row = 40.0;
    // An even number of columns puts a grid line on the centre. A 610 x 400 plot with 16 rows
    // gives 25-pixel rows and 24 columns of about 25.4 pixels.
    int columns = static_cast<int>(width / row);
    columns -= columns % 2;
    *rowHeight = row;
    *columnWidth = columns > 0 ? static_cast<double>(width) / columns : 0.0;
    return true;
}

namespace {
// Relative tolerance of the automatic scale: far below a pixel of any plot,
// far above the rounding of the range arithmetic.
const double kScaleTolerance = 1e-9;
}

bool WaveAutoScaleRange(double min, double max, double visibleMin, double visibleMax, double* newMin,
                        double* newMax)
{
    const double r = fabs(max - min);
    if (!(r > 1e-16))
        return false;
    const double span = 1.5 * r;
    const double centre = (max + min) / 2;
    const double visibleSpan = fabs(visibleMax - visibleMin);
    const double visibleCentre = (visibleMax + visibleMin) / 2;
    const double slack = kScaleTolerance * span;
    if (fabs(span - visibleSpan) <= slack && fabs(centre - visibleCentre) <= slack)
        return false;
    *newMin = centre - 0.75 * r;
    *newMax = centre + 0.75 * r;
    return true;
}

int WaveVisibleFrames(double zoom)
{
    if (!(zoom > 0))
        return 1;
    // Zoom 0.4 needs 2.5 frames, so 3; the small subtraction keeps rounding just above a whole
    // number from adding a frame.
    double frames = ceil(1.0 / zoom - 1e-12);
    return frames < 1 ? 1 : static_cast<int>(frames);
}

bool WaveZoomX(int n, int width, double zoom, int offset, int px, bool zoomIn, WaveXZoom* out)
{
    if (n < 1 || width < 2 || !(zoom > 0))
        return false;
    const double k = (n - 1.0) / (width - 1) / zoom;   // samples per pixel
    const long long c = WrapSampleOffset(static_cast<long long>(WaveNear(n - offset + px * k)), n);
    const double f = zoomIn ? 1.25 : 0.8;
    const double z = f * zoom;
    if (z < 0.125 || z > n * 0.5)
        return false;
    // Solves n - t + px * k / f = c for the new offset t. With n = width = 101, zoom 1, offset 0
    // and px = 50, zooming in gives c = 50 and t = 91.
    const long long t = static_cast<long long>(k / f * px + n - c);
    out->zoom = z;
    out->offset = WrapSampleOffset(t, n);
    out->shift = static_cast<int>(t);
    return true;
}

void WaveXAxisRangeInUnits(double xMin, double xMax, int n, int offset, double zoom, double* min, double* max)
{
    if (n < 1)
        n = 1;
    const double span = xMax - xMin;
    const int first = WrapSampleOffset(static_cast<long long>(n) - offset, n);
    *min = xMin + first * span / n;
    *max = *min + (zoom > 0 ? span / zoom : span);
}

void WaveZoomY(double visibleMin, double visibleMax, int py, int height, bool zoomIn, double* newMin,
               double* newMax)
{
    // Value under the cursor: 0 .. 100 over 200 pixels at py = 50 gives 75, and zooming in then
    // yields 15 .. 95.
    const double v = visibleMax - (visibleMax - visibleMin) * py / height;
    double above = visibleMax - v;
    double below = v - visibleMin;
    if (zoomIn) {
        above /= 1.25;
        below /= 1.25;
    } else {
        above *= 1.25;
        below *= 1.25;
    }
    *newMin = v - below;
    *newMax = v + above;
}
