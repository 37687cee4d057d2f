/*
 * Turns raw API arguments into checked or uniform values: wide paths, image sizes and source
 * rectangles.
 */
#include "ImageApiInternal.h"

namespace image_api {

bool AnsiToWide(const char* text, wchar_t (&out)[MAX_PATH])
{
    out[0] = 0;
    if (!text)
        return false;
    // Length -1 includes the terminator, so at most MAX_PATH - 1 characters fit.
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, out, MAX_PATH) == 0) {
        out[0] = 0;
        return false;
    }
    out[MAX_PATH - 1] = 0;
    return true;
}

bool GetImageSize(Gdiplus::Bitmap* image, int* width, int* height)
{
    *width = static_cast<int>(image->GetWidth());
    *height = static_cast<int>(image->GetHeight());
    return *width > 0 && *height > 0;
}

PixelRect SourceRect(const RECT* source, int imageWidth, int imageHeight)
{
    if (!source)
        return {0, 0, imageWidth, imageHeight};
    // Edges become extents without clipping: left 10, right 30 gives width 20.
    return {source->left, source->top, source->right - source->left, source->bottom - source->top};
}

} // namespace image_api
