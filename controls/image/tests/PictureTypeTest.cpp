// Picture types of file names and encoder look-up.
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

struct NameCase {
    const char* path;
    int type;
};

// Only the text after the last dot of the last path part counts, in any case: "dir.bmp\\a" has no
// extension and "a.bmp.png" is a png. A missing or unknown extension gives 4, the type of png. So
// does "tif", while "tiff" gives 3.
const NameCase kNames[] = {
    {"a.bmp", 0},          {"a.Bmp", 0},         {"a.JPG", 1},           {"a.jpeg", 1},
    {"a.JpEg", 1},         {"a.gif", 2},         {"a.Tiff", 3},          {"a.tif", 4},
    {"a.png", 4},          {"a", 4},             {"a.", 4},              {"a.txt", 4},
    {"dir.bmp\\a", 4},     {"C:\\x\\b.gif", 2},  {"c:/x.jpg/a.tiff", 3}, {"a.bmp.png", 4},
};

TEST(PictureType, FromFileNameInBothForms)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.path);
        wchar_t wide[MAX_PATH];
        // The length of -1 converts the terminator too. The names are plain ASCII, so both forms
        // see the same text.
        MultiByteToWideChar(CP_ACP, 0, c.path, -1, wide, MAX_PATH);
        EXPECT_EQ(Gdiplus_GetPictureTypeByFileNameW(wide), c.type);
        EXPECT_EQ(Gdiplus_GetPictureTypeByFileNameA(c.path), c.type);
    }
}

struct EncoderCase {
    const char* mime;   // NULL: no encoder expected
    int pictureType;
};

// 7 and -1 lie outside the types 0 to 4 and must fall back to the bmp encoder.
const EncoderCase kEncoders[] = {
    {"image/bmp", 0}, {"image/jpeg", 1}, {"image/gif", 2}, {"image/tiff", 3}, {"image/png", 4},
    {"image/bmp", 7}, {"image/bmp", -1},
};

TEST(EncoderLookup, PictureTypesPickTheirEncoderAndOtherTypesGiveBmp)
{
    for (const EncoderCase& c : kEncoders) {
        SCOPED_TRACE(c.pictureType);
        CLSID byType = {}, byMime = {};
        // Both look-ups must succeed before the comparison, since two CLSIDs left at zero would
        // also be equal.
        ASSERT_TRUE(Gdiplus_GetEncoderClsidByPictureType(c.pictureType, &byType));
        ASSERT_TRUE(Gdiplus_GetEncoderClsidByFormatTypeA(c.mime, &byMime));
        EXPECT_TRUE(IsEqualCLSID(byType, byMime));
    }
    // Five different encoders.
    CLSID all[5];
    for (int t = 0; t < 5; ++t)
        ASSERT_TRUE(Gdiplus_GetEncoderClsidByPictureType(t, &all[t]));
    // Compares each of the 10 pairs once. The test by MIME type alone would also pass if every
    // look-up returned the same encoder.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_FALSE(IsEqualCLSID(all[a], all[b])) << a << " " << b;
}

TEST(EncoderLookup, MimeTypeIgnoresCaseInBothForms)
{
    CLSID png = {}, upperW = {}, upperA = {};
    ASSERT_TRUE(Gdiplus_GetEncoderClsidByPictureType(4, &png));
    ASSERT_TRUE(Gdiplus_GetEncoderClsidByFormatTypeW(L"IMAGE/PNG", &upperW));
    ASSERT_TRUE(Gdiplus_GetEncoderClsidByFormatTypeA("Image/Png", &upperA));
    EXPECT_TRUE(IsEqualCLSID(png, upperW));
    EXPECT_TRUE(IsEqualCLSID(png, upperA));
}

TEST(EncoderLookup, UnknownOrMissingMimeTypeFailsAndLeavesTheOutputUntouched)
{
    // An arbitrary value that is not zero, so that clearing the output on failure is noticed as
    // well.
    const CLSID marker = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    struct Call {
        const char* what;
        // Wrapping each call in a function of the output alone lets the wide and ANSI forms share
        // one set of checks.
        BOOL (*call)(CLSID*);
    };
    const Call calls[] = {
        {"W unknown", [](CLSID* out) { return Gdiplus_GetEncoderClsidByFormatTypeW(L"image/x-none", out); }},
        {"A unknown", [](CLSID* out) { return Gdiplus_GetEncoderClsidByFormatTypeA("image/x-none", out); }},
        {"W prefix", [](CLSID* out) { return Gdiplus_GetEncoderClsidByFormatTypeW(L"image/pn", out); }},
        {"W empty", [](CLSID* out) { return Gdiplus_GetEncoderClsidByFormatTypeW(L"", out); }},
        {"W NULL", [](CLSID* out) { return Gdiplus_GetEncoderClsidByFormatTypeW(nullptr, out); }},
        {"A NULL", [](CLSID* out) { return Gdiplus_GetEncoderClsidByFormatTypeA(nullptr, out); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        // Set again for every call, so that one failure does not carry over to the next case.
        CLSID out = marker;
        EXPECT_FALSE(c.call(&out));
        EXPECT_TRUE(IsEqualCLSID(out, marker));
    }
    // The type is known here, so the missing output alone has to make the call fail.
    EXPECT_FALSE(Gdiplus_GetEncoderClsidByFormatTypeW(L"image/png", nullptr));
}

} // namespace
