// Image pixels handed to GDI and to callers: DIB sections, raw buffers, alpha.
#include "ImageApiInternal.h"

#include <cstdlib>

#include "BitmapUtils.h"

#include <string.h>

using namespace Gdiplus;

// Paints the background into a new bitmap and draws the image over it, so transparent pixels show
// the background colour. The caller owns the returned handle and frees it with DeleteObject.
GDIPLUS_IMAGE_API HBITMAP Gdiplus_GetHBitmap(Bitmap* image, ARGB background, BOOL bottomUp)
{
    int width, height;
    if (!image || !image_api::GetImageSize(image, &width, &height))
        return nullptr;
    const int bitsPerPixel = static_cast<int>(image_api::BitsPerPixel(image->GetPixelFormat()));

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = memory ? CreateHBitmap(nullptr, width, bottomUp ? -height : height, bitsPerPixel, nullptr, 0)
                            : nullptr;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // ARGB holds red above blue while COLORREF holds blue above red, so the channels are taken
        // apart and packed again. 0xFFFF8000 becomes RGB(255, 128, 0); the background's alpha is
        // dropped.
        const COLORREF fill = RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF);
        HBRUSH brush = CreateSolidBrush(fill);
        const RECT whole = {0, 0, width, height};
        FillRect(memory, &whole, brush);
        DeleteObject(brush);
        {
            // The inner block ends the Graphics object, and with it any pending drawing, while the
            // bitmap is still selected in the device context.
            Graphics graphics(memory);
            graphics.DrawImage(image, Rect(0, 0, width, height), 0, 0, width, height, UnitPixel);
        }
        // The bitmap must be out of the device context before the context is deleted and before
        // the caller selects it elsewhere.
        SelectObject(memory, old);
    }
    if (memory)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

GDIPLUS_IMAGE_API BOOL Gdiplus_GetBitmapBuffer(Bitmap* image, const RECT* rect, PixelFormat format,
                                               void* destination, int destinationStride)
{
    if (!image || !rect || !destination)
        return FALSE;
    // The rectangle is clipped to the image, and the clipped part starts at the first byte of
    // destination. For a left edge of -10, the first bytes are image column 0, with no gap for the
    // ten missing columns.
    const RECT bounds = {0, 0, static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
    RECT part;
    if (!BoundRect(&part, rect, &bounds))
        return FALSE;   // nothing of the rectangle lies inside the image
    // Only the row's own bytes: the destination may be packed tighter than
    // GDI+'s rows or carry padding of its own that must stay untouched. A
    // stride shorter than that would overlap the rows and run the last one
    // past a block of height x stride bytes.
    const size_t rowBytes =
        (static_cast<size_t>(part.right - part.left) * image_api::BitsPerPixel(format) + 7) / 8;
    // The absolute value allows a negative stride, which writes the rows upwards in memory. The
    // destination must then point to the row that lies last.
    if (static_cast<size_t>(std::llabs(static_cast<long long>(destinationStride))) < rowBytes)
        return FALSE;
    const Rect lockRect(part.left, part.top, part.right - part.left, part.bottom - part.top);
    BitmapData data = {};
    // LockBits converts to the requested format, so the caller may ask for another one than the
    // image has.
    if (image->LockBits(&lockRect, ImageLockModeRead, format, &data) != Ok)
        return FALSE;
    const BYTE* from = static_cast<const BYTE*>(data.Scan0);
    BYTE* to = static_cast<BYTE*>(destination);
    for (UINT y = 0; y < data.Height; ++y) {
        memcpy(to, from, rowBytes);
        from += data.Stride;
        to += destinationStride;
    }
    image->UnlockBits(&data);
    return TRUE;
}

GDIPLUS_IMAGE_API void Gdiplus_SetBitmapAlpha(Bitmap* image, const RECT* rect, BYTE alpha, int lowest, int highest)
{
    int width, height;
    if (!image || !image_api::GetImageSize(image, &width, &height))
        return;
    const Rect whole(0, 0, width, height);
    BitmapData data = {};
    // Locking as 32-bit ARGB gives one UINT32 per pixel with alpha in the top byte, whatever the
    // image's own format. UnlockBits writes the changes back.
    if (image->LockBits(&whole, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok)
        return;
    const RECT bounds = {0, 0, width, height};
    RECT part;
    BoundRect(&part, rect ? rect : &bounds, &bounds);
    for (LONG y = part.top; y < part.bottom; ++y) {
        UINT32* row = reinterpret_cast<UINT32*>(static_cast<BYTE*>(data.Scan0) + static_cast<INT_PTR>(y) * data.Stride);
        for (LONG x = part.left; x < part.right; ++x) {
            const int a = static_cast<int>(row[x] >> 24);
            // Both limits are inclusive, and the colour bits stay as they are. With limits 1 to
            // 254 and a new alpha of 0x40, 0x80FF0000 becomes 0x40FF0000, while fully transparent
            // and fully opaque pixels are left alone. If lowest is above highest, nothing changes.
            if (lowest <= a && a <= highest)
                row[x] = (row[x] & 0x00FFFFFFu) | (static_cast<UINT32>(alpha) << 24);
        }
    }
    image->UnlockBits(&data);
}
