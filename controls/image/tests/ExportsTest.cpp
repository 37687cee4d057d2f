// The API's names are exported from the executable that links it, with C
// linkage, and lead to the functions themselves.
#include "GdiplusImageApi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Export {
    const char* name;
    FARPROC function;
};

#define EXPORT_ENTRY(f) {#f, reinterpret_cast<FARPROC>(&f)}

const Export kExports[] = {
    EXPORT_ENTRY(Gdiplus_Init),
    EXPORT_ENTRY(Gdiplus_DeInit),
    EXPORT_ENTRY(Gdiplus_GetEncoderClsidByFormatTypeW),
    EXPORT_ENTRY(Gdiplus_GetEncoderClsidByFormatTypeA),
    EXPORT_ENTRY(Gdiplus_GetEncoderClsidByPictureType),
    EXPORT_ENTRY(Gdiplus_GetPictureTypeByFileNameW),
    EXPORT_ENTRY(Gdiplus_GetPictureTypeByFileNameA),
    EXPORT_ENTRY(Gdiplus_ConvertImageFormatW),
    EXPORT_ENTRY(Gdiplus_ConvertImageFormatA),
    EXPORT_ENTRY(Gdiplus_CreateBitmap),
    EXPORT_ENTRY(Gdiplus_CreateColorBmp),
    EXPORT_ENTRY(Gdiplus_LoadBitmapFromImageBits),
    EXPORT_ENTRY(Gdiplus_LoadBitmapFromData),
    EXPORT_ENTRY(Gdiplus_LoadBitmapFromResourceW),
    EXPORT_ENTRY(Gdiplus_LoadBitmapFromResourceA),
    EXPORT_ENTRY(Gdiplus_LoadBitmapFromFileW),
    EXPORT_ENTRY(Gdiplus_LoadBitmapFromFileA),
    EXPORT_ENTRY(Gdiplus_SaveBitmapToFileW),
    EXPORT_ENTRY(Gdiplus_SaveBitmapToFileA),
    EXPORT_ENTRY(Gdiplus_BitmapOK),
    EXPORT_ENTRY(Gdiplus_BitmapLastError),
    EXPORT_ENTRY(Gdiplus_DeleteBitmap),
    EXPORT_ENTRY(Gdiplus_CopyBitmap),
    EXPORT_ENTRY(Gdiplus_ModifyBitmapFormat),
    EXPORT_ENTRY(Gdiplus_StretchBitmap),
    EXPORT_ENTRY(Gdiplus_ResizeBitmap),
    EXPORT_ENTRY(Gdiplus_DisposeBitmapByMode),
    EXPORT_ENTRY(Gdiplus_GetBitmapFromBitmap),
    EXPORT_ENTRY(Gdiplus_GetBitmapFromBitmapByRect),
    EXPORT_ENTRY(Gdiplus_Gray),
    EXPORT_ENTRY(Gdiplus_GetHBitmap),
    EXPORT_ENTRY(Gdiplus_GetBitmapBuffer),
    EXPORT_ENTRY(Gdiplus_SetBitmapAlpha),
    EXPORT_ENTRY(Gdiplus_CreateRgnFromBitmap),
    EXPORT_ENTRY(Gdiplus_GetStringFormat),
    EXPORT_ENTRY(Gdiplus_DrawText),
    EXPORT_ENTRY(Gdiplus_DrawBitmap),
    EXPORT_ENTRY(Gdiplus_DrawAlphaBitmap),
    EXPORT_ENTRY(Gdiplus_FillRect),
    EXPORT_ENTRY(Gdiplus_FillPolygon),
    EXPORT_ENTRY(Gdiplus_DrawRect),
};

TEST(ImageApiExports, EveryNameResolvesToItsFunctionFromTheExecutable)
{
    HMODULE self = GetModuleHandleW(nullptr);
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(GetProcAddress(self, e.name), e.function);
    }
}

TEST(ImageApiExports, TheExportTableHoldsExactlyTheApi)
{
    // Walks the executable's export directory: every exported name is one of
    // the API's, so no decorated duplicate or stray symbol leaks out.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(dir.VirtualAddress, 0u);
    auto* exports = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto* names = reinterpret_cast<DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> exported;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        exported.insert(reinterpret_cast<const char*>(base + names[i]));
    std::set<std::string> expected;
    for (const Export& e : kExports)
        expected.insert(e.name);
    EXPECT_EQ(exported, expected);
}

} // namespace
