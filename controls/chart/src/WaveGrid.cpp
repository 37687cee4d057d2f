#include "WaveGrid.h"

#include "PixelBuffer.h"

#include <math.h>
#include <vector>

namespace {

// Lines that fit in span at the given step (none for a step that is not a
// positive finite number), and the margin that centres them.
void FitLines(int span, double step, int* count, int* margin)
{
    *count = -1;
    *margin = 0;
    if (!(step > 0.0) || !isfinite(step) || span < 0)
        return;
    double fit = span / step;
    int n = fit > span ? span : static_cast<int>(fit);   // at most one line per pixel
    *count = n;
    *margin = (span - static_cast<int>(n * step)) / 2;
}

void Line(UINT32* bits, int width, int height, int x0, int y0, int x1, int y1,
          const std::vector<UINT32>& pattern)
{
    DrawLineOnBuffer(bits, PackBufferPoint(x0, y0), PackBufferPoint(x1, y1), width, height, width * 4, 4,
                     static_cast<int>(pattern.size()), pattern.data(), 0);
}

} // namespace

void DrawGrid(UINT32* bits, int width, int height, const RECT* area, double columnWidth,
              double rowHeight, int patternLength, UINT32 gridColor, UINT32 centerColor)
{
    if (!bits || !area || patternLength < 1)
        return;
    const int w = area->right - area->left;
    const int h = area->bottom - area->top;
    int nx, ox, ny, oy;
    FitLines(w, columnWidth, &nx, &ox);
    FitLines(h, rowHeight, &ny, &oy);
    const std::vector<UINT32> grid(static_cast<size_t>(patternLength), gridColor);
    const std::vector<UINT32> center(static_cast<size_t>(patternLength), centerColor);

    for (int j = 0; j <= ny; ++j) {
        int y = area->top + static_cast<int>(j * rowHeight + oy);
        Line(bits, width, height, area->left, y, area->right, y, grid);
    }
    Line(bits, width, height, area->left, area->top + h / 2, area->right, area->top + h / 2, center);
    for (int j = 0; j <= nx; ++j) {
        int x = area->left + static_cast<int>(j * columnWidth + ox);
        Line(bits, width, height, x, area->top, x, area->bottom, grid);
    }
    Line(bits, width, height, area->left + w / 2, area->top, area->left + w / 2, area->bottom, center);
}
