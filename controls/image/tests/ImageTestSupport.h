#pragma once
// Shared fixtures of the image API tests: GDI+ start-up, pixel access and
// scratch files.
#include "GdiplusImageApi.h"

#include <memory>
#include <string>
#include <vector>

namespace image_test {

struct BitmapDeleter {
    void operator()(Gdiplus::Bitmap* image) const { Gdiplus_DeleteBitmap(image); }
};
using BitmapPtr = std::unique_ptr<Gdiplus::Bitmap, BitmapDeleter>;

// ARGB of one pixel, read through a 32bppARGB lock.
Gdiplus::ARGB PixelAt(Gdiplus::Bitmap* image, int x, int y);
bool SameColor(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance = 2);

// A 32bppARGB image of vertical stripes, each columnWidth wide, in the given colours.
BitmapPtr MakeColumns(const std::vector<Gdiplus::ARGB>& colors, int columnWidth, int height);
// A 32bppARGB image whose pixel (x, y) is pixel(x, y).
template <class F>
BitmapPtr MakeImage(int width, int height, F pixel)
{
    BitmapPtr image(Gdiplus_CreateBitmap(width, height, PixelFormat32bppARGB));
    if (!image)
        return image;
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData data = {};
    image->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Gdiplus::ARGB*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x)
            row[x] = pixel(x, y);
    }
    image->UnlockBits(&data);
    return image;
}

// A fresh empty folder under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::wstring Path(const wchar_t* name) const;
    std::string PathA(const char* name) const;
    std::vector<std::wstring> Files() const;

private:
    std::wstring m_folder;
};

std::vector<BYTE> ReadFileBytes(const std::wstring& path);

} // namespace image_test
