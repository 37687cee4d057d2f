#pragma once
// Rectangle limiting and DIB sections.
#include "VORN_CommonApi.h"

// *result = rect limited to bounds. A rectangle wholly outside the bounds
// gives an empty one on the nearest edge. TRUE when the result is not empty;
// FALSE also for NULL arguments. result may be rect or bounds.
VORN_COMMON_C BOOL BoundRect(RECT* result, const RECT* rect, const RECT* bounds);

// A DIB section of width x |height| pixels of bitsPerPixel (1, 4, 8, 16, 24
// or 32); *bits (when bits is not NULL) receives its pixel memory, zeroed.
// A positive height gives top-down rows (row 0 at the lowest address), a
// negative one bottom-up rows. Rows are padded to 4 bytes. For 8 bits per
// pixel or fewer the colour table is colors (colorCount entries, the rest
// black) or, when colors is NULL or colorCount is 0, an even grey ramp from
// black to white. NULL on bad arguments or failure.
VORN_COMMON_C HBITMAP CreateHBitmap(void** bits, int width, int height, int bitsPerPixel, const RGBQUAD* colors,
                                    int colorCount);
