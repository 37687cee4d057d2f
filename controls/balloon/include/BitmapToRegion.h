#pragma once
// A window region from a picture: every pixel of the red key colour is left out.
#include <windows.h>

// A pixel is a key pixel when its red is 255 and its green and blue are at
// most 16. Each run of other pixels in a row becomes one rectangle of the
// region. Returns null for a null bitmap or when GDI fails; the caller owns
// the region.
HRGN BitmapToRegion(HBITMAP bitmap);
