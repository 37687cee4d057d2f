/*
 * Limits rectangles to bounds and creates DIB sections whose pixels can be written directly. The
 * bitmap's rows run top-down for a positive height, and depths up to 8 bits get a colour table,
 * either the caller's or a grey ramp.
 */
#include "BitmapUtils.h"

#include <limits.h>
#include <string.h>

namespace {

LONG Clamp(LONG value, LONG low, LONG high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

} // namespace

VORN_COMMON_C BOOL BoundRect(RECT* result, const RECT* rect, const RECT* bounds)
{
    if (!result || !rect || !bounds)
        return FALSE;
    // Both inputs are copied first, so result may be the same rectangle as either of them.
    const RECT b = *bounds;
    const RECT r = *rect;
    RECT limited;
    // Each edge is clamped on its own: (-10, 5, 50, 200) within (0, 0, 100, 100) becomes (0, 5,
    // 50, 100). A rectangle wholly outside collapses to zero width or height, which returns FALSE.
    limited.left = Clamp(r.left, b.left, b.right);
    limited.top = Clamp(r.top, b.top, b.bottom);
    limited.right = Clamp(r.right, b.left, b.right);
    limited.bottom = Clamp(r.bottom, b.top, b.bottom);
    if (limited.right < limited.left)
        limited.right = limited.left;
    if (limited.bottom < limited.top)
        limited.bottom = limited.top;
    *result = limited;
    return limited.left < limited.right && limited.top < limited.bottom;
}

VORN_COMMON_C HBITMAP CreateHBitmap(void** bits, int width, int height, int bitsPerPixel, const RGBQUAD* colors,
                                    int colorCount)
{
    if (bits)
        *bits = nullptr;
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
    }
    // INT_MIN has no positive counterpart, so negating it for biHeight would overflow.
    if (width < 1 || height == 0 || height == INT_MIN)
        return nullptr;

    // BITMAPINFO declares just one colour entry; this layout has room for the 256 of an 8-bit
    // bitmap.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD table[256];
    } info;
    memset(&info, 0, sizeof(info));
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;   // negative: top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    if (bitsPerPixel <= 8) {
        const int entries = 1 << bitsPerPixel;
        info.header.biClrUsed = static_cast<DWORD>(entries);
        if (colors && colorCount > 0) {
            // Entries beyond colorCount stay black from the memset.
            memcpy(info.table, colors, sizeof(RGBQUAD) * static_cast<size_t>(colorCount < entries ? colorCount : entries));
        } else {
            for (int i = 0; i < entries; ++i) {
                // Spreads the levels evenly from 0 to 255: with 4 bits there are 16 entries, and
                // entry 5 gets 5 * 255 / 15 = 85.
                const BYTE level = static_cast<BYTE>(i * 255 / (entries - 1));
                info.table[i].rgbRed = info.table[i].rgbGreen = info.table[i].rgbBlue = level;
            }
        }
    }
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels,
                                      nullptr, 0);
    if (!bitmap)
        return nullptr;
    if (bits)
        *bits = pixels;
    return bitmap;
}
