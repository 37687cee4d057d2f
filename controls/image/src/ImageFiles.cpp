// Encoders, picture types of file names, conversion and saving.
#include "ImageApiInternal.h"

#include "FileUtils.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>

using namespace Gdiplus;

namespace {

// The default case serves bitmaps and any unknown type. Keep the cases in step with ExtensionOf,
// because the conversion takes the encoder from here and the file extension from there.
const wchar_t* MimeTypeOf(int pictureType)
{
    switch (pictureType) {
    case GdiplusPictureJpeg: return L"image/jpeg";
    case GdiplusPictureGif: return L"image/gif";
    case GdiplusPictureTiff: return L"image/tiff";
    case GdiplusPicturePng: return L"image/png";
    default: return L"image/bmp";
    }
}

const wchar_t* ExtensionOf(int pictureType)
{
    switch (pictureType) {
    case GdiplusPictureJpeg: return L"jpg";
    case GdiplusPictureGif: return L"gif";
    case GdiplusPictureTiff: return L"tif";
    case GdiplusPicturePng: return L"png";
    default: return L"bmp";
    }
}

} // namespace

// Looks the encoder up among those GDI+ has installed. The first match, compared without regard to
// case, is written to clsid. When the result is FALSE, clsid is left as it was.
GDIPLUS_IMAGE_API BOOL Gdiplus_GetEncoderClsidByFormatTypeW(const wchar_t* mimeType, CLSID* clsid)
{
    if (!mimeType || !clsid)
        return FALSE;
    UINT count = 0;
    UINT size = 0;
    // GDI+ wants two calls: this one gives the count and the bytes needed, the next one fills the
    // block. The size has to come from here, since it also covers the strings that the entries
    // point to, which count * sizeof(ImageCodecInfo) would not.
    if (DllExports::GdipGetImageEncodersSize(&count, &size) != Ok || size == 0)
        return FALSE;
    ImageCodecInfo* encoders = static_cast<ImageCodecInfo*>(malloc(size));
    if (!encoders)
        return FALSE;
    BOOL found = FALSE;
    if (DllExports::GdipGetImageEncoders(count, size, encoders) == Ok) {
        for (UINT i = 0; i < count; ++i) {
            if (encoders[i].MimeType && _wcsicmp(encoders[i].MimeType, mimeType) == 0) {
                *clsid = encoders[i].Clsid;
                found = TRUE;
                break;
            }
        }
    }
    // The MimeType strings lie in the same block, so it can go just after the last comparison. The
    // CLSID has been copied out by value.
    free(encoders);
    return found;
}

GDIPLUS_IMAGE_API BOOL Gdiplus_GetEncoderClsidByFormatTypeA(const char* mimeType, CLSID* clsid)
{
    if (!mimeType)
        return FALSE;
    // With -1 as the input length the result counts the terminating null, so the converted string
    // ends properly without extra room being added.
    int length = MultiByteToWideChar(CP_ACP, 0, mimeType, -1, nullptr, 0);
    if (length <= 0)
        return FALSE;
    wchar_t* wide = static_cast<wchar_t*>(malloc(static_cast<size_t>(length) * sizeof(wchar_t)));
    if (!wide)
        return FALSE;
    BOOL found = FALSE;
    // A null clsid is not tested in this function; the wide form rejects it.
    if (MultiByteToWideChar(CP_ACP, 0, mimeType, -1, wide, length) == length)
        found = Gdiplus_GetEncoderClsidByFormatTypeW(wide, clsid);
    free(wide);
    return found;
}

GDIPLUS_IMAGE_API BOOL Gdiplus_GetEncoderClsidByPictureType(int pictureType, CLSID* clsid)
{
    return Gdiplus_GetEncoderClsidByFormatTypeW(MimeTypeOf(pictureType), clsid);
}

GDIPLUS_IMAGE_API int Gdiplus_GetPictureTypeByFileNameW(const wchar_t* path)
{
    wchar_t extension[MAX_PATH];
    // Starts as an empty string so that the comparisons below have a terminated text even if the
    // helper writes nothing.
    extension[0] = 0;
    GetFileExtNameW(path, extension, MAX_PATH);
    if (_wcsicmp(extension, L"bmp") == 0)
        return GdiplusPictureBmp;
    if (_wcsicmp(extension, L"jpeg") == 0 || _wcsicmp(extension, L"jpg") == 0)
        return GdiplusPictureJpeg;
    if (_wcsicmp(extension, L"gif") == 0)
        return GdiplusPictureGif;
    if (_wcsicmp(extension, L"tiff") == 0)
        return GdiplusPictureTiff;
    // An extension that matches none of the above is treated as PNG, and so is a missing one.
    return GdiplusPicturePng;
}

GDIPLUS_IMAGE_API int Gdiplus_GetPictureTypeByFileNameA(const char* path)
{
    char extension[MAX_PATH];
    extension[0] = 0;
    GetFileExtNameA(path, extension, MAX_PATH);
    if (_stricmp(extension, "bmp") == 0)
        return GdiplusPictureBmp;
    if (_stricmp(extension, "jpeg") == 0 || _stricmp(extension, "jpg") == 0)
        return GdiplusPictureJpeg;
    if (_stricmp(extension, "gif") == 0)
        return GdiplusPictureGif;
    if (_stricmp(extension, "tiff") == 0)
        return GdiplusPictureTiff;
    return GdiplusPicturePng;
}

GDIPLUS_IMAGE_API BOOL Gdiplus_ConvertImageFormatW(const wchar_t* source, wchar_t* name, int pictureType)
{
    if (!source || !name)
        return FALSE;
    // The name is handed over for writing before the source is loaded, so the caller's buffer may
    // already have changed when the result is FALSE.
    GetFileNameByDateW(name, ExtensionOf(pictureType), L"Temp_", L"", 0, 0, 0);
    Bitmap* image = Gdiplus_LoadBitmapFromFileW(source);
    if (!image)
        return FALSE;
    CLSID encoder;
    BOOL saved = FALSE;
    // The encoder follows pictureType, as the extension passed above does. A null parameter
    // pointer in Save leaves the encoder at its default settings.
    if (Gdiplus_GetEncoderClsidByFormatTypeW(MimeTypeOf(pictureType), &encoder))
        saved = image->Save(name, &encoder, nullptr) == Ok;
    // Reached whether or not an encoder was found or the save worked, so the loaded image is
    // released on both paths.
    Gdiplus_DeleteBitmap(image);
    return saved;
}

GDIPLUS_IMAGE_API BOOL Gdiplus_ConvertImageFormatA(const char* source, const char* name, int pictureType)
{
    wchar_t wideSource[MAX_PATH];
    wchar_t wideName[MAX_PATH];
    if (!image_api::AnsiToWide(source, wideSource) || !image_api::AnsiToWide(name, wideName))
        return FALSE;
    return Gdiplus_ConvertImageFormatW(wideSource, wideName, pictureType);
}

GDIPLUS_IMAGE_API BOOL Gdiplus_SaveBitmapToFileW(Bitmap* image, const wchar_t* path)
{
    if (!image || !path)
        return FALSE;
    CLSID encoder;
    // The path's extension alone decides the format. The path itself is not changed, so a name
    // without a known extension receives PNG data under that same name.
    if (!Gdiplus_GetEncoderClsidByPictureType(Gdiplus_GetPictureTypeByFileNameW(path), &encoder))
        return FALSE;
    return image->Save(path, &encoder, nullptr) == Ok;
}

GDIPLUS_IMAGE_API BOOL Gdiplus_SaveBitmapToFileA(Bitmap* image, const char* path)
{
    if (!image)
        return FALSE;
    // The converted path has to fit in MAX_PATH characters, including its terminating null.
    wchar_t widePath[MAX_PATH];
    if (!image_api::AnsiToWide(path, widePath))
        return FALSE;
    return Gdiplus_SaveBitmapToFileW(image, widePath);
}
