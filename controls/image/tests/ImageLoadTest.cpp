// Starting GDI+ through the API; making images and loading them from pixels,
// file bytes and resources.
#include "ImageTestSupport.h"
#include "ImageTestResources.h"

#include <gtest/gtest.h>

#include <string.h>

using namespace Gdiplus;
using namespace image_test;

namespace {

// The columns of the PNG fixture (4 x 2): red, green, blue, half-transparent white.
const ARGB kFixtureColumns[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};

// Checks size and all eight pixels against the fixture's columns. A failed assertion leaves only
// this helper, so the calling test goes on after it.
void ExpectFixture(Bitmap* image)
{
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), 4u);
    ASSERT_EQ(image->GetHeight(), 2u);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_PRED3(SameColor, PixelAt(image, x, y), kFixtureColumns[x], 1) << x << "," << y;
}

// Copies the resource into a vector, because a test overwrites the bytes and resource memory is
// not meant to be written.
std::vector<BYTE> FixtureBytes()
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_TEST_COLUMNS), L"PNG");
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<BYTE>(bytes, bytes + SizeofResource(nullptr, found));
}

TEST(GdiplusInit, StartsGdiplusWithATokenThatDeInitGivesBack)
{
    GdiplusStartupRecord* record = Gdiplus_Init();
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->token, 0u);
    Gdiplus_DeInit(record);
}

TEST(CreateImage, SizesAndFormats)
{
    struct Case {
        int width, height;
        PixelFormat format;
        bool made;
    };
    // Zero or negative sizes must give null instead of an image with a bad status.
    const Case cases[] = {{3, 2, PixelFormat32bppARGB, true}, {3, 2, PixelFormat24bppRGB, true},
                          {3, 2, PixelFormat8bppIndexed, true}, {0, 2, PixelFormat32bppARGB, false},
                          {3, 0, PixelFormat32bppARGB, false},  {-3, 2, PixelFormat32bppARGB, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << std::hex << c.format);
        BitmapPtr image(Gdiplus_CreateBitmap(c.width, c.height, c.format));
        // Stops on a mismatch in either direction; the block below then runs only for cases that
        // expect an image.
        ASSERT_EQ(bool(image), c.made);
        if (image) {
            EXPECT_EQ(image->GetWidth(), UINT(c.width));
            EXPECT_EQ(image->GetPixelFormat(), c.format);
            EXPECT_TRUE(Gdiplus_BitmapOK(image.get()));
        }
    }
}

TEST(CreateImage, ColourImageIsFilledWithItsColour)
{
    // The alpha of 0x80 shows that the colour is stored with its transparency and not blended onto
    // a background.
    BitmapPtr image(Gdiplus_CreateColorBmp(5, 3, 0x80336699));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixelFormat(), PixelFormat32bppARGB);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_PRED3(SameColor, PixelAt(image.get(), x, y), 0x80336699, 1);
    EXPECT_EQ(Gdiplus_CreateColorBmp(0, 3, 0xFFFFFFFF), nullptr);
}

TEST(LoadFromImageBits, PixelsStaySharedWithTheCaller)
{
    // 3 x 2 pixels, bottom-up rows given by a negative stride.
    UINT32 pixels[2][3] = {{0xFF000001, 0xFF000002, 0xFF000003}, {0xFF000004, 0xFF000005, 0xFF000006}};
    // The pointer names the top row of the image, which is the last row in memory. Each next row
    // lies 12 bytes earlier (3 pixels of 4 bytes), so image pixel (2, 1) is pixels[0][2].
    BitmapPtr image(Gdiplus_LoadBitmapFromImageBits(pixels[1], 3, 2, -12, PixelFormat32bppARGB));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(image.get(), 0, 0), 0xFF000004u);
    EXPECT_EQ(PixelAt(image.get(), 2, 1), 0xFF000003u);

    pixels[1][1] = 0xFFABCDEF;   // written by the caller, seen by the image
    EXPECT_EQ(PixelAt(image.get(), 1, 0), 0xFFABCDEFu);
    BitmapPtr painter(Gdiplus_CreateColorBmp(1, 1, 0xFF123456));
    {
        // The graphics object is closed by the block before the caller's array is read, so its
        // drawing is finished by then.
        Graphics graphics(image.get());
        // Paints the single pixel (2, 1), which by the negative stride is pixels[0][2].
        graphics.DrawImage(painter.get(), Rect(2, 1, 1, 1), 0, 0, 1, 1, UnitPixel);
    }
    EXPECT_EQ(pixels[0][2], 0xFF123456u);   // drawn into the image, seen by the caller
}

TEST(LoadFromImageBits, MissingPixelsOrZeroSizesGiveNull)
{
    UINT32 pixels[4] = {};
    const PixelFormat formats[] = {PixelFormat32bppARGB, PixelFormat24bppRGB, PixelFormat8bppIndexed,
                                   PixelFormat1bppIndexed, 0};
    // The zero stride, zero width, zero height and null pixels are tried with each format, since
    // the refusal must not depend on a valid one.
    for (PixelFormat format : formats) {
        SCOPED_TRACE(format);
        EXPECT_EQ(Gdiplus_LoadBitmapFromImageBits(pixels, 2, 2, 0, format), nullptr);
        EXPECT_EQ(Gdiplus_LoadBitmapFromImageBits(pixels, 0, 2, 8, format), nullptr);
        EXPECT_EQ(Gdiplus_LoadBitmapFromImageBits(pixels, 2, 0, 8, format), nullptr);
        EXPECT_EQ(Gdiplus_LoadBitmapFromImageBits(nullptr, 2, 2, 8, format), nullptr);
    }
}

TEST(LoadFromImageBits, AStrideShorterThanARowGivesNull)
{
    UINT32 pixels[16] = {};
    struct Case {
        int width;
        int stride;
        PixelFormat format;
        bool accepted;
    };
    // A row needs width times bits per pixel, divided by 8: 3 * 32 / 8 = 12, 3 * 24 / 8 = 9 and 16
    // * 1 / 8 = 2 bytes. The sign of the stride gives only the direction, so its absolute value is
    // what must be long enough. The accepted strides are also multiples of 4, as GDI+ requires.
    const Case cases[] = {
        {3, 8, PixelFormat32bppARGB, false},    // a row is 12 bytes
        {3, -8, PixelFormat32bppARGB, false},
        {3, 4, PixelFormat24bppRGB, false},     // 9 bytes
        {3, -4, PixelFormat24bppRGB, false},
        {16, 1, PixelFormat1bppIndexed, false}, // 2 bytes
        {3, 12, PixelFormat32bppARGB, true},
        {3, -12, PixelFormat32bppARGB, true},
        {3, 12, PixelFormat24bppRGB, true},
        {16, 4, PixelFormat1bppIndexed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " stride " << c.stride << " format " << c.format);
        // With a negative stride the second row lies before the first, so the start moves 12 bytes
        // into the array; with -12 the second row then begins at offset 0.
        void* bits = c.stride < 0 ? static_cast<void*>(reinterpret_cast<BYTE*>(pixels) + 12) : pixels;
        BitmapPtr image(Gdiplus_LoadBitmapFromImageBits(bits, c.width, 2, c.stride, c.format));
        EXPECT_EQ(c.accepted, image != nullptr);
    }
}

TEST(LoadFromData, ImageOutlivesTheCallersBytes)
{
    std::vector<BYTE>* bytes = new std::vector<BYTE>(FixtureBytes());
    ASSERT_FALSE(bytes->empty());
    BitmapPtr image(Gdiplus_LoadBitmapFromData(bytes->data(), UINT32(bytes->size())));
    // The bytes are overwritten and then freed, so an image that still read from them would show
    // wrong pixels or crash.
    memset(bytes->data(), 0xCC, bytes->size());
    delete bytes;
    ExpectFixture(image.get());
    // Still drawable.
    BitmapPtr copy(Gdiplus_CopyBitmap(image.get()));
    ExpectFixture(copy.get());
}

TEST(LoadFromData, NullEmptyOrGarbageGivesNull)
{
    const std::vector<BYTE> fixture = FixtureBytes();
    const BYTE garbage[] = "definitely not a picture";
    EXPECT_EQ(Gdiplus_LoadBitmapFromData(nullptr, 10), nullptr);
    EXPECT_EQ(Gdiplus_LoadBitmapFromData(fixture.data(), 0), nullptr);
    EXPECT_EQ(Gdiplus_LoadBitmapFromData(garbage, sizeof(garbage)), nullptr);
    // Twenty bytes hold the 8-byte PNG signature and only the start of the header chunk, so a
    // valid signature alone is not enough.
    EXPECT_EQ(Gdiplus_LoadBitmapFromData(fixture.data(), 20), nullptr);   // cut short
}

TEST(LoadFromResource, ByIdInBothForms)
{
    HINSTANCE self = GetModuleHandleW(nullptr);
    struct Case {
        int id;
        bool wideFound, ansiFound;
    };
    // Ids are cut to 16 bits, so adding 0x10000 finds the same resource in both forms. The sign is
    // tested before the cut in the narrow form only, which is why -1 differs between the two
    // columns.
    const Case cases[] = {
        {IDR_TEST_COLUMNS, true, true},
        {IDR_TEST_MAX_ID, true, true},
        {-1, true, false},                      // W names resource 65535 by the low 16 bits; A rejects ids below 1
        {IDR_TEST_COLUMNS + 0x10000, true, true},
        {0, false, false},
        {IDR_TEST_MISSING, false, false},
        {IDR_TEST_NOT_AN_IMAGE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BitmapPtr wide(Gdiplus_LoadBitmapFromResourceW(self, L"PNG", c.id));
        BitmapPtr ansi(Gdiplus_LoadBitmapFromResourceA(self, "PNG", c.id));
        EXPECT_EQ(bool(wide), c.wideFound);
        EXPECT_EQ(bool(ansi), c.ansiFound);
        // Whatever id finds a resource, the picture must be the same fixture.
        if (wide)
            ExpectFixture(wide.get());
        if (ansi)
            ExpectFixture(ansi.get());
    }
    EXPECT_EQ(Gdiplus_LoadBitmapFromResourceW(self, nullptr, IDR_TEST_COLUMNS), nullptr);
    EXPECT_EQ(Gdiplus_LoadBitmapFromResourceA(self, nullptr, IDR_TEST_COLUMNS), nullptr);
    // The id exists, but under the type PNG; type and id have to match together.
    EXPECT_EQ(Gdiplus_LoadBitmapFromResourceW(self, L"GIF", IDR_TEST_COLUMNS), nullptr);
}

} // namespace
