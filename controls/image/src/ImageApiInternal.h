#pragma once
// Helpers shared by the image API's source files.
#include "GdiplusImageApi.h"

#include <new>
#include <utility>

namespace image_api {

// A Bitmap in GDI+ memory, constructed in place; NULL when the memory cannot
// be had (GDI+'s operator new is not declared non-throwing, so a plain
// new-expression could skip that check). Freed by delete, which returns the
// memory through GdiplusBase::operator delete.
template <class... Args>
Gdiplus::Bitmap* NewBitmap(Args&&... args)
{
    void* memory = Gdiplus::DllExports::GdipAlloc(sizeof(Gdiplus::Bitmap));
    if (!memory)
        return nullptr;
    return ::new (memory) Gdiplus::Bitmap(std::forward<Args>(args)...);
}

// Converts an ANSI (CP_ACP) string into a MAX_PATH buffer; false, with the
// buffer empty, when it does not fit or cannot be converted.
bool AnsiToWide(const char* text, wchar_t (&out)[MAX_PATH]);

// Width and height of an image; false (status left in the image) when either
// cannot be read or is 0.
bool GetImageSize(Gdiplus::Bitmap* image, int* width, int* height);

// Bits per pixel of a GDI+ pixel format.
inline UINT BitsPerPixel(Gdiplus::PixelFormat format) { return (format >> 8) & 0xFF; }

// Source rectangle as (x, y, width, height): the whole image when source is NULL.
struct PixelRect {
    int x, y, width, height;
};
PixelRect SourceRect(const RECT* source, int imageWidth, int imageHeight);

} // namespace image_api
