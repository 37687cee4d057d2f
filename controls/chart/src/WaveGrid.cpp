#include "WaveGrid.h"

#include "PixelBuffer.h"

#include <math.h>
#include <vector>

namespace {

// The lines of one direction: count + 1 lines, line j at int(j * step + margin).
struct GridLines {
    int count;   // -1: none
    int margin;  // centres the grid in the span
    double step;
};

// The lines that fit in span at the given step (none for a step that is not
// a positive finite number). Lines less than a pixel apart land on every
// pixel the grid covers, so those pixels are drawn one apart instead: a tiny
// step cannot mean millions of lines.
GridLines FitLines(int span, double step)
{
    if (!(step > 0.0) || !isfinite(step) || span < 0)
        return {-1, 0, step};
    const double lines = floor(span / step);
    const double extent = isfinite(lines) ? floor(lines * step) : span;
    const int margin = (span - static_cast<int>(extent)) / 2;
    if (step < 1.0)
        return {static_cast<int>(extent), margin, 1.0};
    return {static_cast<int>(lines), margin, step};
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
    const GridLines columns = FitLines(w, columnWidth);
    const GridLines rows = FitLines(h, rowHeight);
    const std::vector<UINT32> grid(static_cast<size_t>(patternLength), gridColor);
    const std::vector<UINT32> center(static_cast<size_t>(patternLength), centerColor);

    for (int j = 0; j <= rows.count; ++j) {
        int y = area->top + static_cast<int>(j * rows.step + rows.margin);
        Line(bits, width, height, area->left, y, area->right, y, grid);
    }
    Line(bits, width, height, area->left, area->top + h / 2, area->right, area->top + h / 2, center);
    for (int j = 0; j <= columns.count; ++j) {
        int x = area->left + static_cast<int>(j * columns.step + columns.margin);
        Line(bits, width, height, x, area->top, x, area->bottom, grid);
    }
    Line(bits, width, height, area->left + w / 2, area->top, area->left + w / 2, area->bottom, center);
}
