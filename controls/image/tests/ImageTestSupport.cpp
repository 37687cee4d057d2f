#include "ImageTestSupport.h"

#include "GdiplusForTests.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

using namespace Gdiplus;

namespace image_test {

namespace {

const bool kGdiplusForTheRun = AddGdiplusEnvironment();

} // namespace

ARGB PixelAt(Bitmap* image, int x, int y)
{
    Rect one(x, y, 1, 1);
    BitmapData data = {};
    // A failed lock gives a fixed marker value, so the caller's comparison fails instead of a null
    // Scan0 being read.
    if (image->LockBits(&one, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return 0xDEADBEEF;
    ARGB pixel = *static_cast<ARGB*>(data.Scan0);
    image->UnlockBits(&data);
    return pixel;
}

bool SameColor(ARGB a, ARGB b, int tolerance)
{
    // Compares all four channels, alpha included, each on its own.
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = (a >> shift) & 0xFF;
        int cb = (b >> shift) & 0xFF;
        if (abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

BitmapPtr MakeColumns(const std::vector<ARGB>& colors, int columnWidth, int height)
{
    return MakeImage(int(colors.size()) * columnWidth, height,
                     [&](int x, int) { return colors[size_t(x / columnWidth)]; });
}

ScratchFolder::ScratchFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t name[64];
    static int counter = 0;
    // The process id separates parallel runs, the counter several folders within one run.
    swprintf(name, 64, L"image_api_%lu_%d", GetCurrentProcessId(), ++counter);
    m_folder = std::wstring(temp) + name;
    CreateDirectoryW(m_folder.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder()
{
    // RemoveDirectoryW removes only empty folders, so the files must go first.
    for (const std::wstring& file : Files())
        DeleteFileW(Path(file.c_str()).c_str());
    RemoveDirectoryW(m_folder.c_str());
}

std::wstring ScratchFolder::Path(const wchar_t* name) const { return m_folder + L"\\" + name; }

std::string ScratchFolder::PathA(const char* name) const
{
    char folder[MAX_PATH * 2];
    WideCharToMultiByte(CP_ACP, 0, m_folder.c_str(), -1, folder, sizeof(folder), nullptr, nullptr);
    return std::string(folder) + "\\" + name;
}

std::vector<std::wstring> ScratchFolder::Files() const
{
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((m_folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        // This also drops the "." and ".." entries.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

std::vector<BYTE> ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    ReadWholeFile(path, &bytes);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

} // namespace image_test
