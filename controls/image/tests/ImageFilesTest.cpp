// Saving, reloading and converting image files; statuses of failing saves.
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string.h>

using namespace Gdiplus;
using namespace image_test;

namespace {

// Writes small images of known colours to a scratch folder and checks the first bytes of each
// file, to see which format was really written whatever its name says. Where the format can be
// read back, the file is reloaded and compared column by column. Failing saves are followed into
// the image's own status, which the first query clears. The conversion tests also make the scratch
// folder the current directory, because converted files are written there under a generated name.
const std::vector<ARGB> kColumnColors = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// Takes ints so that characters and plain byte values can be mixed in one list; each is cut to its
// low byte.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        bytes.push_back(BYTE(v));
    return bytes;
}

const std::vector<BYTE> kBmp = Bytes({'B', 'M'});
const std::vector<BYTE> kJpeg = Bytes({0xFF, 0xD8, 0xFF});
const std::vector<BYTE> kGif = Bytes({'G', 'I', 'F', '8'});
const std::vector<BYTE> kTiffLittle = Bytes({'I', 'I', 0x2A, 0x00});
const std::vector<BYTE> kTiffBig = Bytes({'M', 'M', 0x00, 0x2A});
const std::vector<BYTE> kPng = Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});

// The size is compared first, so a file shorter than the signature is never read past its end.
bool StartsWith(const std::vector<BYTE>& bytes, const std::vector<BYTE>& prefix)
{
    return bytes.size() >= prefix.size() && memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

bool IsTiff(const std::vector<BYTE>& bytes) { return StartsWith(bytes, kTiffLittle) || StartsWith(bytes, kTiffBig); }

struct SaveCase {
    const char* name;
    const std::vector<BYTE>* signature;   // NULL: TIFF (either byte order)
    int tolerance;                        // per colour byte after the round trip; -1: not reloaded
    // Selects the narrow or wide form for saving; the reload then uses the other one.
    bool ansi;
};

// The extension chooses the format without regard to case, as b.Bmp and d.JPEG show. Names without
// a recognised extension become PNG, and that includes .tif, though .tiff gives TIFF.
const SaveCase kSaves[] = {
    {"a.bmp", &kBmp, 0, false},   {"b.Bmp", &kBmp, 0, true},     {"c.jpg", &kJpeg, 48, false},
    {"d.JPEG", &kJpeg, 48, true}, {"e.gif", &kGif, -1, false},    {"f.tiff", nullptr, 0, true},
    {"g.png", &kPng, 0, false},   {"h.tif", &kPng, 0, true},     {"noext", &kPng, 0, false},
    {"j.txt", &kPng, 0, true},
};

TEST(ImageFiles, SaveAndReloadInEachFormat)
{
    ScratchFolder folder;
    BitmapPtr source = MakeColumns(kColumnColors, 8, 8);
    ASSERT_TRUE(source);
    for (const SaveCase& c : kSaves) {
        SCOPED_TRACE(c.name);
        std::string pathA = folder.PathA(c.name);
        wchar_t pathW[MAX_PATH];
        // Both forms of the path come from the same string, so a file saved through one is found
        // through the other.
        MultiByteToWideChar(CP_ACP, 0, pathA.c_str(), -1, pathW, MAX_PATH);
        ASSERT_TRUE(c.ansi ? Gdiplus_SaveBitmapToFileA(source.get(), pathA.c_str())
                           : Gdiplus_SaveBitmapToFileW(source.get(), pathW));
        std::vector<BYTE> bytes = ReadFileBytes(pathW);
        if (c.signature)
            EXPECT_TRUE(StartsWith(bytes, *c.signature));
        else
            EXPECT_TRUE(IsTiff(bytes));

        if (c.tolerance < 0)
            continue;   // Wine's GIF encoder writes no colour table, so its files do not decode
        // Crossing the two forms shows that they name the same file.
        BitmapPtr reloaded(c.ansi ? Gdiplus_LoadBitmapFromFileW(pathW) : Gdiplus_LoadBitmapFromFileA(pathA.c_str()));
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->GetWidth(), 32u);
        EXPECT_EQ(reloaded->GetHeight(), 8u);
        // Probes the middle of each column at x = 4, 12, 20 and 28, away from the edges where
        // lossy JPEG mixes neighbouring colours.
        for (size_t i = 0; i < kColumnColors.size(); ++i)
            EXPECT_PRED3(SameColor, PixelAt(reloaded.get(), int(i) * 8 + 4, 4), kColumnColors[i], c.tolerance)
                << "column " << i;
    }
}

TEST(ImageFiles, LoadingWhatIsNotAnImageFileGivesNull)
{
    ScratchFolder folder;
    std::wstring garbage = folder.Path(L"garbage.png");
    FILE* file = _wfopen(garbage.c_str(), L"wb");
    ASSERT_TRUE(file);
    // The name ends in .png but the content is plain text, so the loader has to judge by content.
    fputs("not a picture at all", file);
    fclose(file);

    EXPECT_EQ(Gdiplus_LoadBitmapFromFileW(garbage.c_str()), nullptr);
    EXPECT_EQ(Gdiplus_LoadBitmapFromFileW(folder.Path(L"missing.png").c_str()), nullptr);
    EXPECT_EQ(Gdiplus_LoadBitmapFromFileA(folder.PathA("missing.png").c_str()), nullptr);
    EXPECT_EQ(Gdiplus_LoadBitmapFromFileW(folder.Path(L"").c_str()), nullptr);   // the folder itself
    EXPECT_EQ(Gdiplus_LoadBitmapFromFileW(nullptr), nullptr);
    EXPECT_EQ(Gdiplus_LoadBitmapFromFileA(nullptr), nullptr);
}

TEST(ImageFiles, FailingSaveLeavesItsStatusInTheImageOnce)
{
    ScratchFolder folder;
    BitmapPtr image(Gdiplus_CreateColorBmp(4, 4, 0xFF102030));
    ASSERT_TRUE(image);
    const std::wstring intoMissingFolder = folder.Path(L"no\\such\\folder\\x.png");

    EXPECT_FALSE(Gdiplus_SaveBitmapToFileW(image.get(), intoMissingFolder.c_str()));
    // Reading the status also resets it, so the second query returns Ok.
    EXPECT_NE(Gdiplus_BitmapLastError(image.get()), Ok);
    EXPECT_EQ(Gdiplus_BitmapLastError(image.get()), Ok);

    // The save has to fail again, since the queries above used up the first error.
    // Gdiplus_BitmapOK clears the status in the same way.
    EXPECT_FALSE(Gdiplus_SaveBitmapToFileW(image.get(), intoMissingFolder.c_str()));
    EXPECT_FALSE(Gdiplus_BitmapOK(image.get()));
    EXPECT_TRUE(Gdiplus_BitmapOK(image.get()));

    EXPECT_FALSE(Gdiplus_SaveBitmapToFileW(nullptr, folder.Path(L"x.png").c_str()));
    EXPECT_FALSE(Gdiplus_SaveBitmapToFileW(image.get(), nullptr));
    EXPECT_FALSE(Gdiplus_SaveBitmapToFileA(image.get(), nullptr));
    EXPECT_EQ(Gdiplus_BitmapLastError(nullptr), GenericError);
    EXPECT_FALSE(Gdiplus_BitmapOK(nullptr));
    // None of the failed calls may leave a file behind, not even an empty one.
    EXPECT_TRUE(folder.Files().empty());
}

TEST(ImageFiles, AnsiPathsTooLongForTheirBufferFailCleanly)
{
    ScratchFolder folder;
    BitmapPtr image(Gdiplus_CreateColorBmp(4, 4, 0xFF102030));
    ASSERT_TRUE(image);
    // Proves that the narrow form works in this folder, so the failures below are due to length
    // alone.
    ASSERT_TRUE(Gdiplus_SaveBitmapToFileA(image.get(), folder.PathA("short.png").c_str()));
    ASSERT_EQ(folder.Files().size(), 1u);
    // Longer than MAX_PATH, while its first MAX_PATH - 1 characters still
    // name a file inside the folder.
    const std::string longPath = folder.PathA((std::string(MAX_PATH, 'a') + ".png").c_str());
    ASSERT_GT(longPath.size(), size_t(MAX_PATH));

    EXPECT_FALSE(Gdiplus_SaveBitmapToFileA(image.get(), longPath.c_str()));
    EXPECT_EQ(Gdiplus_LoadBitmapFromFileA(longPath.c_str()), nullptr);
    EXPECT_FALSE(Gdiplus_ConvertImageFormatA(longPath.c_str(), "x", 4));
    EXPECT_FALSE(Gdiplus_ConvertImageFormatA(folder.PathA("short.png").c_str(), longPath.c_str(), 4));
    // A path cut to fit the buffer would have created a second file, so the count must still be
    // one.
    EXPECT_EQ(folder.Files().size(), 1u);
}

// Runs the conversion in a scratch folder as the current directory, where
// the converted files are written.
class ImageConversion : public ::testing::Test {
protected:
    // Remembers the current directory before leaving it, then writes the 16 x 4 bitmap that the
    // tests convert.
    void SetUp() override
    {
        GetCurrentDirectoryW(MAX_PATH, m_previous);
        ASSERT_TRUE(SetCurrentDirectoryW(m_folder.Path(L"").c_str()));
        BitmapPtr image = MakeColumns(kColumnColors, 4, 4);
        ASSERT_TRUE(Gdiplus_SaveBitmapToFileW(image.get(), m_folder.Path(L"source.bmp").c_str()));
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time m_folder goes.
    void TearDown() override { SetCurrentDirectoryW(m_previous); }

    ScratchFolder m_folder;
    wchar_t m_previous[MAX_PATH] = {};
};

TEST_F(ImageConversion, WritesTheTypeUnderAGeneratedTempName)
{
    struct Case {
        int type;
        const wchar_t* extension;
        const std::vector<BYTE>* signature;
    };
    // Type 9 is outside the known range and falls back to BMP, like type 0.
    const Case cases[] = {{0, L".bmp", &kBmp}, {1, L".jpg", &kJpeg}, {2, L".gif", &kGif}, {3, L".tif", nullptr},
                          {4, L".png", &kPng}, {9, L".bmp", &kBmp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        wchar_t name[MAX_PATH] = L"";
        // The name is an output buffer here: it starts empty and receives the generated file name.
        ASSERT_TRUE(Gdiplus_ConvertImageFormatW(m_folder.Path(L"source.bmp").c_str(), name, c.type));
        std::wstring written(name);
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(written.rfind(L"Temp_", 0), 0u) << written.c_str();
        ASSERT_GT(written.size(), wcslen(c.extension));
        EXPECT_EQ(written.substr(written.size() - wcslen(c.extension)), c.extension);
        // The returned name has no folder; it is found here because the scratch folder is the
        // current directory.
        std::vector<BYTE> bytes = ReadFileBytes(m_folder.Path(name));
        EXPECT_TRUE(c.signature ? StartsWith(bytes, *c.signature) : IsTiff(bytes));
    }
}

TEST_F(ImageConversion, MissingSourceFailsButTheNameIsStillGenerated)
{
    wchar_t name[MAX_PATH] = L"untouched";
    // The buffer is overwritten before the source is loaded, so after a failure it holds a name
    // for which no file exists. The result has to be checked before the name is used.
    EXPECT_FALSE(Gdiplus_ConvertImageFormatW(m_folder.Path(L"missing.bmp").c_str(), name, 4));
    EXPECT_EQ(std::wstring(name).rfind(L"Temp_", 0), 0u);
    EXPECT_EQ(m_folder.Files().size(), 1u);
    EXPECT_FALSE(Gdiplus_ConvertImageFormatW(nullptr, name, 4));
    EXPECT_FALSE(Gdiplus_ConvertImageFormatW(m_folder.Path(L"source.bmp").c_str(), nullptr, 4));
}

TEST_F(ImageConversion, AnsiFormKeepsTheNameToItself)
{
    const char name[] = "caller.png";
    // The narrow form does not hand back the generated name, so the new file has to be found by
    // listing the folder.
    EXPECT_TRUE(Gdiplus_ConvertImageFormatA(m_folder.PathA("source.bmp").c_str(), name, 4));
    EXPECT_STREQ(name, "caller.png");
    std::vector<std::wstring> files = m_folder.Files();
    ASSERT_EQ(files.size(), 2u);
    // The listing may come in either order, so the new file is whichever entry is not the source.
    const std::wstring& made = files[0] == L"source.bmp" ? files[1] : files[0];
    EXPECT_EQ(made.rfind(L"Temp_", 0), 0u);
    // The name must still not be null, although nothing is written to it.
    EXPECT_FALSE(Gdiplus_ConvertImageFormatA(m_folder.PathA("source.bmp").c_str(), nullptr, 4));
    EXPECT_FALSE(Gdiplus_ConvertImageFormatA(nullptr, name, 4));
}

} // namespace
