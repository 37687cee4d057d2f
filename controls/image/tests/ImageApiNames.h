// The 41 names of the image API, in the order of its header, for the export
// tests: X(name) for each.
#pragma once

// Applies the macro passed as X to each name in turn and puts nothing between the results, so X
// has to bring its own comma or semicolon. X receives the bare identifier and can both turn it
// into a string and take its address, so the text and the function in a table row always agree.
// Adding or removing an API function means changing this list together with the count the export
// test asserts.
#define GDIPLUS_IMAGE_API_NAMES(X) \
    X(Gdiplus_Init) \
    X(Gdiplus_DeInit) \
    X(Gdiplus_GetEncoderClsidByFormatTypeW) \
    X(Gdiplus_GetEncoderClsidByFormatTypeA) \
    X(Gdiplus_GetEncoderClsidByPictureType) \
    X(Gdiplus_GetPictureTypeByFileNameW) \
    X(Gdiplus_GetPictureTypeByFileNameA) \
    X(Gdiplus_ConvertImageFormatW) \
    X(Gdiplus_ConvertImageFormatA) \
    X(Gdiplus_CreateBitmap) \
    X(Gdiplus_CreateColorBmp) \
    X(Gdiplus_LoadBitmapFromImageBits) \
    X(Gdiplus_LoadBitmapFromData) \
    X(Gdiplus_LoadBitmapFromResourceW) \
    X(Gdiplus_LoadBitmapFromResourceA) \
    X(Gdiplus_LoadBitmapFromFileW) \
    X(Gdiplus_LoadBitmapFromFileA) \
    X(Gdiplus_SaveBitmapToFileW) \
    X(Gdiplus_SaveBitmapToFileA) \
    X(Gdiplus_BitmapOK) \
    X(Gdiplus_BitmapLastError) \
    X(Gdiplus_DeleteBitmap) \
    X(Gdiplus_CopyBitmap) \
    X(Gdiplus_ModifyBitmapFormat) \
    X(Gdiplus_StretchBitmap) \
    X(Gdiplus_ResizeBitmap) \
    X(Gdiplus_DisposeBitmapByMode) \
    X(Gdiplus_GetBitmapFromBitmap) \
    X(Gdiplus_GetBitmapFromBitmapByRect) \
    X(Gdiplus_Gray) \
    X(Gdiplus_GetHBitmap) \
    X(Gdiplus_GetBitmapBuffer) \
    X(Gdiplus_SetBitmapAlpha) \
    X(Gdiplus_CreateRgnFromBitmap) \
    X(Gdiplus_GetStringFormat) \
    X(Gdiplus_DrawText) \
    X(Gdiplus_DrawBitmap) \
    X(Gdiplus_DrawAlphaBitmap) \
    X(Gdiplus_FillRect) \
    X(Gdiplus_FillPolygon) \
    X(Gdiplus_DrawRect)
