// New images drawn from an image: copies, format changes, stretching,
// resizing and arranging by mode, cut-outs.
#include "ImageApiInternal.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// Draws the source part (sx, sy, sw, sh) of image onto target at (dx, dy, dw, dh).
void DrawInto(Bitmap* target, Bitmap* image, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
    Graphics graphics(target);
    // Without a usable Graphics nothing is drawn and the target keeps the content it had.
    if (graphics.GetLastStatus() != Ok)
        return;
    graphics.DrawImage(image, Rect(dx, dy, dw, dh), sx, sy, sw, sh, UnitPixel);
}

// A new image of width x height in format with the part (sx, sy, sw, sh) of
// image drawn over all of it.
Bitmap* DrawnCopy(Bitmap* image, int width, int height, PixelFormat format, int sx, int sy, int sw, int sh)
{
    Bitmap* result = Gdiplus_CreateBitmap(width, height, format);
    if (!result)
        return nullptr;
    // Source and target sizes are separate, so this one call serves plain copies, stretching and
    // cut-outs. The caller owns the result.
    DrawInto(result, image, sx, sy, sw, sh, 0, 0, width, height);
    return result;
}

Bitmap* CopyInFormat(Bitmap* image, PixelFormat format)
{
    int width, height;
    // Tests for null on behalf of Gdiplus_ModifyBitmapFormat, which passes its image on unchecked.
    if (!image || !image_api::GetImageSize(image, &width, &height))
        return nullptr;
    return DrawnCopy(image, width, height, format, 0, 0, width, height);
}

// Tiles the image 1:1 over a new width x height image; the cells at the right
// and bottom edges get only the part that fits.
Bitmap* TileBitmap(Bitmap* image, int imageWidth, int imageHeight, int width, int height)
{
    Bitmap* result = Gdiplus_CreateBitmap(width, height, PixelFormat32bppARGB);
    if (!result)
        return nullptr;
    Graphics graphics(result);
    if (graphics.GetLastStatus() != Ok)
        return result;
    // Rounds up, so a partly covered last column counts: width 250 and an image 100 wide give (250
    // + 99) / 100 = 3 columns.
    const int columns = (width + imageWidth - 1) / imageWidth;
    const int rows = (height + imageHeight - 1) / imageHeight;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int x = c * imageWidth;
            const int y = r * imageHeight;
            // The same cut size is used for the source and the target, which keeps edge cells at
            // 1:1. In the example above, the third cell starts at 200 and shows the image's first
            // 50 columns.
            const int cellWidth = std::min(x + imageWidth, width) - x;
            const int cellHeight = std::min(y + imageHeight, height) - y;
            graphics.DrawImage(image, RectF(REAL(x), REAL(y), REAL(cellWidth), REAL(cellHeight)), 0.0f, 0.0f,
                               REAL(cellWidth), REAL(cellHeight), UnitPixel);
        }
    }
    return result;
}

// The image 1:1 centred on a width x height image of the background colour;
// a larger image shows its centre.
Bitmap* CentreBitmap(Bitmap* image, int imageWidth, int imageHeight, int width, int height, ARGB background)
{
    Bitmap* result = Gdiplus_CreateColorBmp(width, height, background);
    if (!result)
        return nullptr;
    // The part is the smaller of the two sizes, so on each axis either the source offset or the
    // target offset is 0. An image 300 wide on a width of 200 starts at source column 50; one 100
    // wide is placed at target column 50.
    const int partWidth = std::min(imageWidth, width);
    const int partHeight = std::min(imageHeight, height);
    const int sx = imageWidth > width ? (imageWidth - width) / 2 : 0;
    const int sy = imageHeight > height ? (imageHeight - height) / 2 : 0;
    DrawInto(result, image, sx, sy, partWidth, partHeight, (width - partWidth) / 2, (height - partHeight) / 2,
             partWidth, partHeight);
    return result;
}

} // namespace

GDIPLUS_IMAGE_API Bitmap* Gdiplus_CopyBitmap(Bitmap* image)
{
    if (!image)
        return nullptr;
    // The format is read from the image, so null has to be rejected before this call.
    return CopyInFormat(image, image->GetPixelFormat());
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_ModifyBitmapFormat(Bitmap* image, PixelFormat format)
{
    return CopyInFormat(image, format);
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_StretchBitmap(Bitmap* image, int width, int height)
{
    int imageWidth, imageHeight;
    if (!image || width < 1 || height < 1 || !image_api::GetImageSize(image, &imageWidth, &imageHeight))
        return nullptr;
    // The result is 32-bit ARGB whatever format the image has, and its proportions follow the
    // requested size.
    return DrawnCopy(image, width, height, PixelFormat32bppARGB, 0, 0, imageWidth, imageHeight);
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_ResizeBitmap(Bitmap* image, int width, int height, int mode, ARGB background)
{
    int imageWidth, imageHeight;
    if (!image || width < 1 || height < 1 || !image_api::GetImageSize(image, &imageWidth, &imageHeight))
        return nullptr;
    // Target pixels per image pixel, the inverse of the ratios in Gdiplus_DrawBitmap. The smaller
    // one therefore fits the image inside the box, and the larger one covers it.
    const double sx = double(width) / imageWidth;
    const double sy = double(height) / imageHeight;
    int newWidth = width;
    int newHeight = height;
    int originX = 0;
    int originY = 0;
    // Mode 0 keeps exactly the requested size and may distort. The other modes keep the
    // proportions, so the new image can differ from width x height.
    if (mode != 0) {
        double scale;
        // For 400 x 300 and a box of 100 x 100, sx is 0.25 and sy about 0.333. Modes 1 and 3 give
        // 100 x 75; modes 2 and 4 give 133 x 100, wider than the box.
        switch (mode) {
        case 1: scale = std::min(sx, sy); break;
        case 2: scale = std::max(sx, sy); break;
        case 3: scale = sx; break;
        case 4: scale = sy; break;
        default: return nullptr;
        }
        // The conversion to int drops the fraction, so a side is never rounded up.
        newWidth = int(imageWidth * scale);
        newHeight = int(imageHeight * scale);
        // Half of the source length that truncating the new size dropped.
        originX = int((imageWidth - newWidth / scale) * 0.5);
        originY = int((imageHeight - newHeight / scale) * 0.5);
    }
    // The new image has the scaled size, not that of the box, so no margins are filled. The
    // background shows through where the image is transparent.
    Bitmap* result = Gdiplus_CreateColorBmp(newWidth, newHeight, background);
    if (!result)
        return nullptr;
    DrawInto(result, image, originX, originY, imageWidth, imageHeight, 0, 0, newWidth, newHeight);
    return result;
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_DisposeBitmapByMode(Bitmap* image, int width, int height, int mode,
                                                      ARGB background)
{
    int imageWidth, imageHeight;
    if (!image || width < 1 || height < 1 || !image_api::GetImageSize(image, &imageWidth, &imageHeight))
        return nullptr;
    switch (mode) {
    case 0: {
        // The largest centre part with the target's proportions.
        const double k = std::min(double(imageWidth) / width, double(imageHeight) / height);
        // k is image pixels per target pixel on the tighter axis. 400 x 300 for 100 x 100 gives k
        // = 3 and a part of 300 x 300, taken from (50, 0) and scaled to the target size.
        const int partWidth = int(width * k);
        const int partHeight = int(height * k);
        const SIZE size = {width, height};
        return Gdiplus_GetBitmapFromBitmap(image, (imageWidth - partWidth) / 2, (imageHeight - partHeight) / 2,
                                           partWidth, partHeight, &size);
    }
    // The result can be smaller than width x height on one axis, unlike the other modes here,
    // which return exactly that size.
    case 1: return Gdiplus_ResizeBitmap(image, width, height, 1, background);
    case 2: return TileBitmap(image, imageWidth, imageHeight, width, height);
    case 3: return CentreBitmap(image, imageWidth, imageHeight, width, height, background);
    case 4: return Gdiplus_StretchBitmap(image, width, height);
    default: return nullptr;
    }
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_GetBitmapFromBitmap(Bitmap* image, int x, int y, int width, int height,
                                                      const SIZE* size)
{
    if (!image)
        return nullptr;
    // Without a size the part is copied 1:1; with one it is stretched to it, whatever its
    // proportions. The part itself is not clipped to the image here.
    const int newWidth = size ? size->cx : width;
    const int newHeight = size ? size->cy : height;
    return DrawnCopy(image, newWidth, newHeight, PixelFormat32bppARGB, x, y, width, height);
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_GetBitmapFromBitmapByRect(Bitmap* image, const RECT* rect, const SIZE* size)
{
    if (!rect)
        return nullptr;
    // The right and bottom edges are exclusive, so a rectangle from 10 to 30 gives a width of 20.
    // A null image is rejected by the function called.
    return Gdiplus_GetBitmapFromBitmap(image, rect->left, rect->top, rect->right - rect->left,
                                       rect->bottom - rect->top, size);
}
