// Images from caller pixels, from file bytes, from resources and from files.
#include "ImageApiInternal.h"

#include "FileUtils.h"

#include <objidl.h>
#include <cstdlib>
#include <string.h>

using namespace Gdiplus;

namespace {

// Deletes an image that did not come out Ok.
Bitmap* KeepIfOk(Bitmap* image)
{
    if (!Gdiplus_BitmapOK(image)) {
        Gdiplus_DeleteBitmap(image);
        return nullptr;
    }
    return image;
}

Bitmap* LoadFromResource(HINSTANCE module, HRSRC resource)
{
    if (!resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded)
        return nullptr;
    const void* bytes = LockResource(loaded);
    DWORD size = SizeofResource(module, resource);
    if (!bytes || size == 0)
        return nullptr;
    return KeepIfOk(Gdiplus_LoadBitmapFromData(bytes, size));
}

} // namespace

GDIPLUS_IMAGE_API Bitmap* Gdiplus_LoadBitmapFromImageBits(void* bits, int width, int height, int stride,
                                                          PixelFormat format)
{
    if (!bits || width == 0 || height == 0 || stride == 0)
        return nullptr;
    // GDI+ reads whole rows through the stride: one shorter than a row would
    // read past the caller's block.
    const long long rowBytes = width > 0 ? (static_cast<long long>(width) * image_api::BitsPerPixel(format) + 7) / 8 : 0;
    if (std::llabs(static_cast<long long>(stride)) < rowBytes)
        return nullptr;
    return KeepIfOk(image_api::NewBitmap(width, height, stride, format, static_cast<BYTE*>(bits)));
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_LoadBitmapFromData(const void* data, UINT32 size)
{
    if (!data || size == 0)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, size);
    if (!block)
        return nullptr;
    void* copy = GlobalLock(block);
    if (!copy) {
        GlobalFree(block);
        return nullptr;
    }
    memcpy(copy, data, size);
    GlobalUnlock(block);

    // The stream owns the block from here on; GDI+ keeps the stream, and so
    // the bytes, for as long as the image lives.
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);
        return nullptr;
    }
    Bitmap* image = image_api::NewBitmap(stream, FALSE);
    stream->Release();
    return KeepIfOk(image);
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_LoadBitmapFromResourceW(HINSTANCE module, const wchar_t* type, int id)
{
    if (!type || id == 0)
        return nullptr;
    return LoadFromResource(module, FindResourceW(module, MAKEINTRESOURCEW(id & 0xFFFF), type));
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_LoadBitmapFromResourceA(HINSTANCE module, const char* type, int id)
{
    if (!type || id < 1)
        return nullptr;
    return LoadFromResource(module, FindResourceA(module, MAKEINTRESOURCEA(id & 0xFFFF), type));
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_LoadBitmapFromFileW(const wchar_t* path)
{
    if (!path || !IsFileExistW(path))
        return nullptr;
    return KeepIfOk(image_api::NewBitmap(path, FALSE));
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_LoadBitmapFromFileA(const char* path)
{
    wchar_t widePath[MAX_PATH];
    if (!image_api::AnsiToWide(path, widePath))
        return nullptr;
    return Gdiplus_LoadBitmapFromFileW(widePath);
}
