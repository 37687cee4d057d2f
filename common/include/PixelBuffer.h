#pragma once
// Drawing into raw pixel buffers such as the bits of a DIB section: lines
// with a repeating pixel pattern, rectangle fills and rectangle copies.
// Row 0 is the top row; a stride is the distance in bytes from one row to
// the next.
#include "VORN_CommonApi.h"

// A point packed into 64 bits: x in the low and y in the high 32 bits.
inline ULONGLONG PackBufferPoint(int x, int y)
{
    return static_cast<ULONGLONG>(static_cast<UINT32>(x)) |
           (static_cast<ULONGLONG>(static_cast<UINT32>(y)) << 32);
}
inline int BufferPointX(ULONGLONG point) { return static_cast<int>(static_cast<UINT32>(point)); }
inline int BufferPointY(ULONGLONG point) { return static_cast<int>(static_cast<UINT32>(point >> 32)); }

// Draws the line from start to end, both ends included, into a buffer of
// width x height pixels of bytesPerPixel bytes each. Pixel n of the line
// (counted from start) takes pattern entry n mod patternLength; each entry is
// bytesPerPixel bytes. Pixels outside the buffer are left out; the pattern
// keeps its phase across them. reserved must be 0. FALSE for a missing
// buffer or pattern, sizes below 1, or a stride too small for a row.
VORN_COMMON_C BOOL DrawLineOnBuffer(void* bits, ULONGLONG start, ULONGLONG end, int width,
                                    int height, int stride, int bytesPerPixel,
                                    int patternLength, const void* pattern, int reserved);

// Fills rect (right and bottom excluded) of a 32-bit pixel buffer with
// pixel. The rectangle is cut at the left and top edges and at the row
// width the stride allows; the caller guarantees its bottom lies inside.
VORN_COMMON_C BOOL DrawColorOnBuffer(UINT32 pixel, void* bits, const RECT* rect, int stride);

// Copies the pixels of srcRect in src to dstRect in dst, both of
// bytesPerPixel bytes per pixel; the copied block is the smaller of the two
// rectangles' widths and heights, cut to the rows the strides allow.
// Rectangles must not start left of or above their buffer's origin.
VORN_COMMON_C BOOL DrawBufferOnBuffer(void* dst, const RECT* dstRect, int dstStride,
                                      const void* src, const RECT* srcRect, int srcStride,
                                      int bytesPerPixel);
