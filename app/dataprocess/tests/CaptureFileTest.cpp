/*
 * Checks that capture files get distinct, time-stamped names, keep what is written to them, never
 * overwrite an existing file and log a failed create. The tests work on real files in scratch
 * folders. NameAfter predicts coming names so that they can be occupied beforehand, and
 * CDebugLines collects the debug output for the failure case.
 */
#include "CaptureFile.h"
#include "DbgOutput.h"
#include "FileUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The debug lines written while it lives.
class CDebugLines {
public:
    CDebugLines() { DbgOutputAddCallback(&CDebugLines::Sink, this); }
    ~CDebugLines() { DbgOutputDelCallback(&CDebugLines::Sink); }
    std::string All() const
    {
        std::string all;
        for (const std::string& l : lines)
            all += l;
        return all;
    }
    std::vector<std::string> lines;

private:
    // The text is taken by its length, not up to a terminator.
    static void Sink(void* self, UINT_PTR, const char* text, int length)
    {
        static_cast<CDebugLines*>(self)->lines.emplace_back(text, static_cast<size_t>(length));
    }
};

// Casts each wide character to one char, which keeps ASCII text as it is; the stamped file names
// are ASCII.
std::string Narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

TEST(CaptureFile, EveryCreateMakesANewStampedFile)
{
    const std::wstring folder = ScratchPath(L"captures");
    ASSERT_TRUE(RecursiveCreateDirectoryW(folder.c_str()));
    CCaptureFile first, second;
    ASSERT_TRUE(first.Create(folder.c_str()));
    ASSERT_TRUE(second.Create(folder.c_str()));
    // Both files may be created within the same millisecond, and the names must differ even then.
    EXPECT_NE(first.Path(), second.Path());
    const std::regex name(R"(.*\\RadarData_\d{8}_\d{6}_\d{3}\.dat)");
    EXPECT_TRUE(std::regex_match(Narrow(first.Path()), name)) << Narrow(first.Path());
    ASSERT_TRUE(first.Write("abc", 3));
    ASSERT_TRUE(first.Write("de", 2));
    first.Close();
    EXPECT_EQ("abcde", ReadWholeFile(first.Path()));
}

// The capture name of the local time at `ms` milliseconds after now.
std::wstring NameAfter(int ms)
{
    FILETIME utc, local;
    GetSystemTimeAsFileTime(&utc);
    ULARGE_INTEGER t;
    t.LowPart = utc.dwLowDateTime;
    t.HighPart = utc.dwHighDateTime;
    // FILETIME counts 100 ns units, 10000 to a millisecond. The division drops the part below a
    // millisecond: 12345678 with ms 5 gives 1234 + 5 = 1239, then 12390000.
    t.QuadPart = (t.QuadPart / 10000 + static_cast<ULONGLONG>(ms)) * 10000;
    utc.dwLowDateTime = t.LowPart;
    utc.dwHighDateTime = t.HighPart;
    SYSTEMTIME st;
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToSystemTime(&local, &st);
    wchar_t name[64];
    swprintf(name, 64, L"RadarData_%04u%02u%02u_%02u%02u%02u_%03u.dat", st.wYear, st.wMonth, st.wDay, st.wHour,
             st.wMinute, st.wSecond, st.wMilliseconds);
    return name;
}

} // namespace

TEST(CaptureFile, ANameAlreadyTakenIsNeverTruncated)
{
    const std::wstring folder = ScratchPath(L"clash");
    ASSERT_TRUE(RecursiveCreateDirectoryW(folder.c_str()));
    // Every name of the coming 200 ms already taken, as by a clock set back
    // or another instance: the next free stamp is taken instead.
    std::vector<std::wstring> taken;
    // Each pass reads the clock anew, so the last name lies 199 ms after its own pass and still
    // ahead when Create follows.
    for (int ms = 0; ms < 200; ++ms) {
        taken.push_back(folder + L"\\" + NameAfter(ms));
        ASSERT_TRUE(WriteWholeFile(taken.back(), "earlier capture"));
    }
    CCaptureFile file;
    ASSERT_TRUE(file.Create(folder.c_str()));
    ASSERT_TRUE(file.Write("new", 3));
    file.Close();
    for (const std::wstring& path : taken)
        EXPECT_EQ("earlier capture", ReadWholeFile(path)) << Narrow(path);
    EXPECT_EQ("new", ReadWholeFile(file.Path()));
}

TEST(CaptureFile, AFolderThatCannotHoldFilesIsLogged)
{
    // Must be listening before Create runs, or the logged line would be missed.
    CDebugLines log;
    CCaptureFile file;
    const std::wstring missing = ScratchPath(L"no-such-folder\\below");
    EXPECT_FALSE(file.Create(missing.c_str()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_NE(std::string::npos, log.All().find("cannot be created")) << log.All();
}
