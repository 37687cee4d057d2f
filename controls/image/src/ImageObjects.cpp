// Start-up, creation, status and deletion of images.
#include "ImageApiInternal.h"

using namespace Gdiplus;

GDIPLUS_IMAGE_API GdiplusStartupRecord* Gdiplus_Init()
{
    // The record holds the token and must be kept by the caller until it is handed to
    // Gdiplus_DeInit.
    GdiplusStartupRecord* record = new (std::nothrow) GdiplusStartupRecord();
    if (!record)
        return nullptr;
    // Zero marks that GDI+ was not started; Gdiplus_DeInit tests for it before shutting down.
    record->token = 0;
    record->input = GdiplusStartupInput(nullptr, FALSE, FALSE);
    GdiplusStartup(&record->token, &record->input, &record->output);
    return record;
}

GDIPLUS_IMAGE_API void Gdiplus_DeInit(GdiplusStartupRecord* record)
{
    if (!record)
        return;
    // GDI+ objects must be deleted before this call, since GDI+ cannot be used after shutdown.
    if (record->token != 0)
        GdiplusShutdown(record->token);
    delete record;
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_CreateBitmap(int width, int height, PixelFormat format)
{
    Bitmap* image = image_api::NewBitmap(width, height, format);
    // A GDI+ constructor reports failure through the object's status, so a non-null pointer alone
    // proves nothing.
    if (!Gdiplus_BitmapOK(image)) {
        Gdiplus_DeleteBitmap(image);
        return nullptr;
    }
    return image;
}

GDIPLUS_IMAGE_API Bitmap* Gdiplus_CreateColorBmp(int width, int height, ARGB argb)
{
    Bitmap* image = Gdiplus_CreateBitmap(width, height, PixelFormat32bppARGB);
    if (!image)
        return nullptr;
    Graphics graphics(image);
    SolidBrush brush{Color(argb)};
    graphics.FillRectangle(&brush, 0, 0, width, height);
    return image;
}

GDIPLUS_IMAGE_API BOOL Gdiplus_BitmapOK(Bitmap* image)
{
    if (!image)
        return FALSE;
    // Reading the status also resets it to Ok, so a later Gdiplus_BitmapLastError no longer sees a
    // failure that was read here.
    return image->GetLastStatus() == Ok;
}

GDIPLUS_IMAGE_API Status Gdiplus_BitmapLastError(Bitmap* image)
{
    if (!image)
        return GenericError;
    return image->GetLastStatus();
}

GDIPLUS_IMAGE_API void Gdiplus_DeleteBitmap(Bitmap* image)
{
    delete image;
}
