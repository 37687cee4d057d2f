// Grey copies of images.
#include "ImageApiInternal.h"

#include <string.h>

using namespace Gdiplus;

namespace {

// Integer luminance of a pixel stored as blue, green, red. The weights add up to 256, so the shift
// by 8 brings the sum back to 0 to 255: white gives 255 and pure red gives 77 * 255 >> 8 = 76.
inline BYTE Luma(const BYTE* bgr)
{
    return BYTE((77 * bgr[2] + 150 * bgr[1] + 29 * bgr[0]) >> 8);
}

BYTE* Row(const BitmapData& data, int y)
{
    // The stride can be negative for an image stored bottom-up. The signed, pointer-sized product
    // then steps backwards from Scan0 and does not overflow 32 bits on large images.
    return static_cast<BYTE*>(data.Scan0) + static_cast<INT_PTR>(y) * data.Stride;
}

// Writes the grey form of source's pixels into copy, row by row with each
// image's own stride.
void GrayPixels(const BitmapData& source, const BitmapData& copy, PixelFormat format)
{
    const int width = static_cast<int>(source.Width);
    const int height = static_cast<int>(source.Height);
    for (int y = 0; y < height; ++y) {
        const BYTE* from = Row(source, y);
        BYTE* to = Row(copy, y);
        switch (format) {
        case PixelFormat24bppRGB:
            for (int x = 0; x < width; ++x, from += 3, to += 3)
                to[0] = to[1] = to[2] = Luma(from);
            break;
        case PixelFormat32bppARGB:
            for (int x = 0; x < width; ++x, from += 4, to += 4) {
                to[0] = to[1] = to[2] = Luma(from);
                // Alpha is carried over as it is, so the grey copy is as transparent as the
                // source.
                to[3] = from[3];
            }
            break;
        case PixelFormat8bppIndexed:
            memcpy(to, from, static_cast<size_t>(width));
            break;
        }
    }
}

} // namespace

GDIPLUS_IMAGE_API Bitmap* Gdiplus_Gray(Bitmap* image)
{
    int width, height;
    if (!image || !image_api::GetImageSize(image, &width, &height))
        return nullptr;
    // The copy and both locks use the image's own format, so the two buffers have the same pixel
    // layout and no conversion takes place.
    const PixelFormat format = image->GetPixelFormat();
    Bitmap* copy = Gdiplus_CreateBitmap(width, height, format);
    if (!copy)
        return nullptr;

    const Rect whole(0, 0, width, height);
    BitmapData copyData = {};
    BitmapData sourceData = {};
    const bool copyLocked = copy->LockBits(&whole, ImageLockModeWrite, format, &copyData) == Ok;
    const bool sourceLocked =
        copyLocked && image->LockBits(&whole, ImageLockModeRead | ImageLockModeWrite, format, &sourceData) == Ok;
    if (copyLocked && sourceLocked)
        GrayPixels(sourceData, copyData, format);
    // Each image is unlocked just if its own lock worked. The copy has to be unlocked before the
    // caller, who owns it, can use it.
    if (sourceLocked)
        image->UnlockBits(&sourceData);
    if (copyLocked)
        copy->UnlockBits(&copyData);
    return copy;
}
