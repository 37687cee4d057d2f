#pragma once
// The chart's grid and centre cross, drawn into a 32-bit pixel buffer.
#include <windows.h>

// Draws into bits (width x height pixels, stride width x 4) over area:
// horizontal lines every rowHeight and vertical lines every columnWidth
// pixels, the grid centred in the area, in gridColor; then a centre cross
// in centerColor. Both are patterns of patternLength equal pixels, and the
// lines are clipped to the buffer. A step that is not a positive number
// draws no lines in that direction (the centre line is still drawn).
// Colours are raw pixels, 0xAARRGGBB.
void DrawGrid(UINT32* bits, int width, int height, const RECT* area, double columnWidth,
              double rowHeight, int patternLength, UINT32 gridColor, UINT32 centerColor);
