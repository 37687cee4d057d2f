/*
 * Draws patterned lines, filled rectangles and block copies straight into raw pixel memory. Each
 * routine checks its pointers and sizes, cuts the work down to what fits, and then writes row by
 * row using the stride in bytes. A shape that is clipped away completely still counts as success;
 * FALSE means bad arguments. Coordinates are widened to 64 bits before they are multiplied into
 * offsets.
 */
#include "PixelBuffer.h"

#include <string.h>

namespace {

// a / b rounded to the nearest whole number, halves away from zero (b > 0).
long long RoundDiv(long long a, long long b)
{
    // Division truncates toward zero, so a negative value is negated, rounded and negated back: 3
    // / 2 gives 2 and -3 / 2 gives -2.
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

bool RowFits(int width, int stride, int bytesPerPixel)
{
    return stride > 0 && static_cast<long long>(width) * bytesPerPixel <= stride;
}

} // namespace

VORN_COMMON_C BOOL DrawLineOnBuffer(void* bits, ULONGLONG start, ULONGLONG end, int width,
                                    int height, int stride, int bytesPerPixel,
                                    int patternLength, const void* pattern, int /*reserved*/)
{
    // The stride may be wider than the row but not narrower, and pattern must hold patternLength
    // pixels of bytesPerPixel bytes each.
    if (!bits || !pattern || width < 1 || height < 1 || bytesPerPixel < 1 || patternLength < 1 ||
        !RowFits(width, stride, bytesPerPixel))
        return FALSE;

    const long long x0 = BufferPointX(start), y0 = BufferPointY(start);
    const long long x1 = BufferPointX(end), y1 = BufferPointY(end);
    const long long dx = x1 - x0, dy = y1 - y0;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // Walk the major axis one pixel per step; the minor coordinate is rounded.
    const bool xMajor = adx >= ady;
    // Both end points are drawn, so a line covers steps + 1 pixels. Equal start and end give zero
    // steps and a single pixel.
    const long long steps = xMajor ? adx : ady;
    const long long majorStart = xMajor ? x0 : y0;
    const long long majorDir = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long majorLimit = xMajor ? width : height;

    // Steps whose major coordinate lies in the buffer: first..last.
    long long first = 0, last = steps;
    // Clipping the range up front keeps a very long line from looping over pixels outside. With
    // width 10, a line from x = -5 to 20 keeps steps 5 to 14, and one from 20 to -5 keeps steps 11
    // to 20. A line wholly outside on this axis gets first > last, and the loop does not run.
    if (majorDir > 0) {
        if (majorStart < 0)
            first = -majorStart;
        if (majorStart + last > majorLimit - 1)
            last = majorLimit - 1 - majorStart;
    } else {
        if (majorStart > majorLimit - 1)
            first = majorStart - (majorLimit - 1);
        if (majorStart - last < 0)
            last = majorStart;
    }

    unsigned char* base = static_cast<unsigned char*>(bits);
    const unsigned char* entries = static_cast<const unsigned char*>(pattern);
    for (long long n = first; n <= last; ++n) {
        long long major = majorStart + majorDir * n;
        // The single-point case is split off because steps would be the divisor. From (0,0) to
        // (4,2) the y values are 0, 1, 1, 2, 2.
        long long minor = steps == 0 ? (xMajor ? y0 : x0)
                                     : (xMajor ? y0 + RoundDiv(n * dy, steps)
                                               : x0 + RoundDiv(n * dx, steps));
        long long x = xMajor ? major : minor;
        long long y = xMajor ? minor : major;
        // Only the major axis was clipped above, so the minor one is tested for each pixel.
        if (x < 0 || x >= width || y < 0 || y >= height)
            continue;
        // The pattern index counts from the true start of the line, so clipping does not shift the
        // pattern.
        memcpy(base + y * stride + x * bytesPerPixel,
               entries + (n % patternLength) * bytesPerPixel, bytesPerPixel);
    }
    return TRUE;
}

VORN_COMMON_C BOOL DrawColorOnBuffer(UINT32 pixel, void* bits, const RECT* rect, int stride)
{
    if (!bits || !rect || stride < 4)
        return FALSE;
    long long left = rect->left < 0 ? 0 : rect->left;
    long long top = rect->top < 0 ? 0 : rect->top;
    long long right = rect->right;
    // The row width comes from the stride: 40 bytes hold 10 pixels. No height is passed in, so the
    // caller has to keep rect->bottom inside the buffer.
    if (right > stride / 4)
        right = stride / 4;
    unsigned char* base = static_cast<unsigned char*>(bits);
    for (long long y = top; y < rect->bottom; ++y) {
        UINT32* row = reinterpret_cast<UINT32*>(base + y * stride);
        for (long long x = left; x < right; ++x)
            row[x] = pixel;
    }
    return TRUE;
}

VORN_COMMON_C BOOL DrawBufferOnBuffer(void* dst, const RECT* dstRect, int dstStride,
                                      const void* src, const RECT* srcRect, int srcStride,
                                      int bytesPerPixel)
{
    // Negative left or top values are refused here, not clipped as in DrawColorOnBuffer.
    if (!dst || !src || !dstRect || !srcRect || bytesPerPixel < 1 || dstStride < 1 ||
        srcStride < 1 || dstRect->left < 0 || dstRect->top < 0 || srcRect->left < 0 ||
        srcRect->top < 0)
        return FALSE;
    // The copied size is the smaller of the two rectangles; nothing is scaled. For example, widths
    // 100 and 80 give 80, and a 400-byte target stride at 4 bytes per pixel with left = 30 cuts
    // that to 70.
    long long width = dstRect->right - dstRect->left;
    long long srcWidth = srcRect->right - srcRect->left;
    if (srcWidth < width)
        width = srcWidth;
    long long height = dstRect->bottom - dstRect->top;
    long long srcHeight = srcRect->bottom - srcRect->top;
    if (srcHeight < height)
        height = srcHeight;
    // Keep every row inside both strides.
    long long dstRoom = dstStride / bytesPerPixel - dstRect->left;
    long long srcRoom = srcStride / bytesPerPixel - srcRect->left;
    if (dstRoom < width)
        width = dstRoom;
    if (srcRoom < width)
        width = srcRoom;
    if (width <= 0 || height <= 0)
        return TRUE;
    unsigned char* to = static_cast<unsigned char*>(dst) +
                        static_cast<long long>(dstRect->top) * dstStride +
                        static_cast<long long>(dstRect->left) * bytesPerPixel;
    const unsigned char* from = static_cast<const unsigned char*>(src) +
                                static_cast<long long>(srcRect->top) * srcStride +
                                static_cast<long long>(srcRect->left) * bytesPerPixel;
    for (long long y = 0; y < height; ++y)
        memmove(to + y * dstStride, from + y * srcStride, static_cast<size_t>(width * bytesPerPixel));
    return TRUE;
}
