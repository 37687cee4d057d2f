#pragma once
// The tool's exported image API over GDI+.
//
// Images are Gdiplus::Bitmap objects. An image returned by a function belongs
// to the caller, who frees it with Gdiplus_DeleteBitmap; an image passed in
// stays the caller's. Images cross the API as objects of this build (its
// GDI+ wrapper classes, its heap and its virtual destructor): a host frees
// them only with Gdiplus_DeleteBitmap, never with its own delete, and passes
// in only images that came from this API. Failures are reported as NULL or FALSE; a failing GDI+
// call made for an existing image (or graphics object) leaves its status in
// that object, read back by Gdiplus_BitmapOK / Gdiplus_BitmapLastError (or
// Graphics::GetLastStatus). GDI+ must be started (Gdiplus_Init or the host's
// own start-up) before any other call, and stay started while images exist.
#include <windows.h>
#include <gdiplus.h>

#define GDIPLUS_IMAGE_API extern "C"

// Picture types; any other value counts as BMP where a type picks an encoder
// or an extension.
enum GdiplusPictureType {
    GdiplusPictureBmp = 0,
    GdiplusPictureJpeg = 1,
    GdiplusPictureGif = 2,
    GdiplusPictureTiff = 3,
    GdiplusPicturePng = 4,
};

// Returned by Gdiplus_Init; token stays 0 when the start-up failed.
struct GdiplusStartupRecord {
    ULONG_PTR token;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartupOutput output;
};

// --- Start-up, encoders, picture types, conversion -------------------------
GDIPLUS_IMAGE_API GdiplusStartupRecord* Gdiplus_Init();
GDIPLUS_IMAGE_API void Gdiplus_DeInit(GdiplusStartupRecord* record);
// Class id of the first encoder whose MIME type matches (case ignored).
// FALSE leaves *clsid untouched.
GDIPLUS_IMAGE_API BOOL Gdiplus_GetEncoderClsidByFormatTypeW(const wchar_t* mimeType, CLSID* clsid);
GDIPLUS_IMAGE_API BOOL Gdiplus_GetEncoderClsidByFormatTypeA(const char* mimeType, CLSID* clsid);
GDIPLUS_IMAGE_API BOOL Gdiplus_GetEncoderClsidByPictureType(int pictureType, CLSID* clsid);
// Type from the extension: bmp 0, jpeg/jpg 1, gif 2, tiff 3, anything else 4.
GDIPLUS_IMAGE_API int Gdiplus_GetPictureTypeByFileNameW(const wchar_t* path);
GDIPLUS_IMAGE_API int Gdiplus_GetPictureTypeByFileNameA(const char* path);
// Saves source in the given type under a new name "Temp_<date>.<ext>" that is
// written into name (MAX_PATH characters), also when loading fails.
GDIPLUS_IMAGE_API BOOL Gdiplus_ConvertImageFormatW(const wchar_t* source, wchar_t* name, int pictureType);
// As the W form; the generated name is not handed back (name is only read).
GDIPLUS_IMAGE_API BOOL Gdiplus_ConvertImageFormatA(const char* source, const char* name, int pictureType);

// --- Making, loading, saving and deleting images ----------------------------
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_CreateBitmap(int width, int height, Gdiplus::PixelFormat format);
// A 32bppARGB image filled with argb.
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_CreateColorBmp(int width, int height, Gdiplus::ARGB argb);
// An image over the caller's pixels, which are not copied and must outlive it.
// NULL for a stride whose magnitude is shorter than one row of the format.
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_LoadBitmapFromImageBits(void* bits, int width, int height, int stride,
                                                                   Gdiplus::PixelFormat format);
// Decodes a copy of the file bytes; the caller may free its data afterwards.
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_LoadBitmapFromData(const void* data, UINT32 size);
// Resource id: its low 16 bits name the resource; the A form rejects ids below 1.
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_LoadBitmapFromResourceW(HINSTANCE module, const wchar_t* type, int id);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_LoadBitmapFromResourceA(HINSTANCE module, const char* type, int id);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_LoadBitmapFromFileW(const wchar_t* path);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_LoadBitmapFromFileA(const char* path);
// The encoder follows the path's picture type.
GDIPLUS_IMAGE_API BOOL Gdiplus_SaveBitmapToFileW(Gdiplus::Bitmap* image, const wchar_t* path);
GDIPLUS_IMAGE_API BOOL Gdiplus_SaveBitmapToFileA(Gdiplus::Bitmap* image, const char* path);
// Read and reset the image's last status.
GDIPLUS_IMAGE_API BOOL Gdiplus_BitmapOK(Gdiplus::Bitmap* image);
GDIPLUS_IMAGE_API Gdiplus::Status Gdiplus_BitmapLastError(Gdiplus::Bitmap* image);
GDIPLUS_IMAGE_API void Gdiplus_DeleteBitmap(Gdiplus::Bitmap* image);

// --- New images from an image ------------------------------------------------
// Modes of Gdiplus_ResizeBitmap: 0 stretch, 1 fit (smaller factor), 2 cover
// (larger factor), 3 target width, 4 target height; modes 1-4 keep proportions.
// Modes of Gdiplus_DisposeBitmapByMode: 0 centre cut-out stretched, 1 fit,
// 2 tile 1:1, 3 centre 1:1 over the background, 4 stretch.
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_CopyBitmap(Gdiplus::Bitmap* image);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_ModifyBitmapFormat(Gdiplus::Bitmap* image, Gdiplus::PixelFormat format);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_StretchBitmap(Gdiplus::Bitmap* image, int width, int height);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_ResizeBitmap(Gdiplus::Bitmap* image, int width, int height, int mode,
                                                        Gdiplus::ARGB background);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_DisposeBitmapByMode(Gdiplus::Bitmap* image, int width, int height, int mode,
                                                               Gdiplus::ARGB background);
// The part (x, y, width, height) drawn into a new image of *size (or width x height).
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_GetBitmapFromBitmap(Gdiplus::Bitmap* image, int x, int y, int width,
                                                               int height, const SIZE* size);
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_GetBitmapFromBitmapByRect(Gdiplus::Bitmap* image, const RECT* rect,
                                                                     const SIZE* size);
// Grey copy (Y = (77 R + 150 G + 29 B) >> 8) of a 24- or 32-bit image, alpha
// kept; 8-bit indexed pixels are copied as they are.
GDIPLUS_IMAGE_API Gdiplus::Bitmap* Gdiplus_Gray(Gdiplus::Bitmap* image);

// --- Pixels and GDI ------------------------------------------------------------
// A DIB section of the image's size and bit depth over the background; rows
// bottom-up in memory when bottomUp, else top-down.
GDIPLUS_IMAGE_API HBITMAP Gdiplus_GetHBitmap(Gdiplus::Bitmap* image, Gdiplus::ARGB background, BOOL bottomUp);
// Copies the part of rect inside the image, in format, to destination; each
// row's own bytes only, rows destinationStride bytes apart (negative: upwards
// from destination). FALSE when |destinationStride| is shorter than a row.
GDIPLUS_IMAGE_API BOOL Gdiplus_GetBitmapBuffer(Gdiplus::Bitmap* image, const RECT* rect, Gdiplus::PixelFormat format,
                                               void* destination, int destinationStride);
// Pixels of rect (NULL: all) whose alpha lies in [lowest, highest] get alpha.
GDIPLUS_IMAGE_API void Gdiplus_SetBitmapAlpha(Gdiplus::Bitmap* image, const RECT* rect, BYTE alpha, int lowest,
                                              int highest);
// The region of the pixels whose alpha is at least threshold.
GDIPLUS_IMAGE_API HRGN Gdiplus_CreateRgnFromBitmap(Gdiplus::Bitmap* image, BYTE threshold);

// --- Drawing on a caller's graphics object ------------------------------------
// String-format flags for a language: right-to-left for Arabic and Hebrew.
GDIPLUS_IMAGE_API int Gdiplus_GetStringFormat(int languageId);
GDIPLUS_IMAGE_API void Gdiplus_DrawText(Gdiplus::Graphics* graphics, const wchar_t* text,
                                        const Gdiplus::RectF* layout, const Gdiplus::Color* color,
                                        const Gdiplus::StringFormat* format, const Gdiplus::Font* font);
// Modes: 0 centred part stretched, 1 fit centred, 2 tile, 3 centre 1:1,
// other: stretch. source NULL: the whole image.
GDIPLUS_IMAGE_API void Gdiplus_DrawBitmap(Gdiplus::Graphics* graphics, const RECT* target, Gdiplus::Bitmap* image,
                                          const RECT* source, int mode);
// Draws with opacity alpha / 256.
GDIPLUS_IMAGE_API void Gdiplus_DrawAlphaBitmap(Gdiplus::Graphics* graphics, const RECT* target,
                                               Gdiplus::Bitmap* image, const RECT* source, BOOL stretch, BYTE alpha);
GDIPLUS_IMAGE_API void Gdiplus_FillRect(Gdiplus::Graphics* graphics, const RECT* rect, const Gdiplus::Brush* brush);
GDIPLUS_IMAGE_API void Gdiplus_FillPolygon(Gdiplus::Graphics* graphics, const Gdiplus::Point* points, int count,
                                           const Gdiplus::Brush* brush);
GDIPLUS_IMAGE_API void Gdiplus_DrawRect(Gdiplus::Graphics* graphics, const RECT* rect, Gdiplus::ARGB color,
                                        float penWidth);
