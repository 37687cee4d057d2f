/*
 * Checks the file name, path, file data, version and serial port helpers against the real file
 * system and registry. Output buffers are often filled with junk beforehand, because a failed call
 * must still leave an empty string or a null pointer. The file data test works in a temporary
 * folder named after the process, and the serial port test adds a registry value of its own and
 * removes it at the end.
 */
#include "FileUtils.h"
#include "SerialPorts.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <wchar.h>

namespace {

// The process id keeps test runs at the same time apart. GetTempPathW returns a path ending in a
// backslash, so the name follows it directly.
std::wstring TempFolder()
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    wchar_t folder[MAX_PATH];
    _snwprintf(folder, MAX_PATH, L"%scommon_test_%lu", base, GetCurrentProcessId());
    return folder;
}

} // namespace

TEST(FileNameByDate, StampsDiffer)
{
    // A set drops duplicates, so 50 entries at the end mean that no name came twice.
    std::set<std::wstring> names;
    for (int i = 0; i < 50; ++i) {
        wchar_t name[MAX_PATH];
        ASSERT_TRUE(GetFileNameByDateW(name, L".log", L"PARM707KT05_RB37TOOL_", L"", 0, 1, 0));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50u) << "two names asked in a row must differ";
}

TEST(FileNameByDate, Form)
{
    // The tail is what must follow the time stamp: the suffix, then the extension. An empty
    // extension gets no dot, so the third case ends in "_s".
    struct Case { const wchar_t* extension; const wchar_t* prefix; const wchar_t* suffix; const wchar_t* tail; };
    const Case cases[] = {
        {L".dat", L"RadarData_", L"", L".dat"},
        {L"png", L"Temp_", L"", L".png"},      // a missing dot is added
        {L"", L"x", L"_s", L"_s"},
    };
    for (const Case& c : cases) {
        wchar_t name[MAX_PATH];
        ASSERT_TRUE(GetFileNameByDateW(name, c.extension, c.prefix, c.suffix, 0, 0, 0));
        std::wstring s = name;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // "starts with" test.
        ASSERT_EQ(s.rfind(c.prefix, 0), 0u);
        std::wstring stamp = s.substr(wcslen(c.prefix), 19);   // YYYYMMDD_HHMMSS_mmm
        ASSERT_EQ(stamp.size(), 19u);
        // Eight digits fill 0 to 7 and six more fill 9 to 14, which puts the underscores at 8 and
        // 15.
        EXPECT_EQ(stamp[8], L'_');
        EXPECT_EQ(stamp[15], L'_');
        EXPECT_EQ(s.substr(wcslen(c.prefix) + 19), c.tail);
    }
}

TEST(FilePaths, NamesAndExtensions)
{
    // Both kinds of slash end a folder. The extension comes without its dot and is what follows
    // the last dot of the file name alone, so the dot in "a.dir" does not count. A path ending in
    // a slash gives empty results but still succeeds.
    struct Case { const wchar_t* path; const wchar_t* shortName; const wchar_t* ext; };
    const Case cases[] = {
        {L"C:\\a\\b\\RadarParamConfig.xml", L"RadarParamConfig.xml", L"xml"},
        {L"C:/a/pic.JPG", L"pic.JPG", L"JPG"},
        {L"C:\\a.dir\\noext", L"noext", L""},
        {L"archive.tar.gz", L"archive.tar.gz", L"gz"},
        {L"C:\\dir\\", L"", L""},
    };
    for (const Case& c : cases) {
        wchar_t name[MAX_PATH];
        ASSERT_TRUE(GetFileShortNameW(name, c.path));
        EXPECT_STREQ(name, c.shortName);
        wchar_t ext[MAX_PATH];
        ASSERT_TRUE(GetFileExtNameW(c.path, ext, MAX_PATH));
        EXPECT_STREQ(ext, c.ext);
    }
    // Eight characters hold "tiff" and its terminator but not the eleven of "verylongext".
    char extA[8] = "junk";
    EXPECT_TRUE(GetFileExtNameA("C:\\x\\a.tiff", extA, sizeof(extA)));
    EXPECT_STREQ(extA, "tiff");
    EXPECT_FALSE(GetFileExtNameA("a.verylongext", extA, sizeof(extA)));
    EXPECT_STREQ(extA, "") << "a failed call still leaves a terminated buffer";
}

TEST(FilePaths, Combine)
{
    // A backslash is put in only where the folder has none. A result that does not fit MAX_PATH is
    // refused and leaves an empty string.
    wchar_t out[MAX_PATH];
    ASSERT_TRUE(CombinePathNameW(out, L"C:\\tool", L"appConfig.xml"));
    EXPECT_STREQ(out, L"C:\\tool\\appConfig.xml");
    ASSERT_TRUE(CombinePathNameW(out, L"C:\\tool\\", L"Log"));
    EXPECT_STREQ(out, L"C:\\tool\\Log");
    std::wstring tooLong(MAX_PATH, L'a');
    EXPECT_FALSE(CombinePathNameW(out, L"C:\\tool", tooLong.c_str()));
    EXPECT_STREQ(out, L"");
}

TEST(FilePaths, ProgramFolderHoldsTheExecutable)
{
    wchar_t folder[MAX_PATH], exe[MAX_PATH], joined[MAX_PATH];
    ASSERT_TRUE(GetProgramPathW(GetCurrentProcessId(), folder));
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t shortName[MAX_PATH];
    GetFileShortNameW(shortName, exe);
    ASSERT_TRUE(CombinePathNameW(joined, folder, shortName));
    // Windows paths ignore case, and the two calls may spell the same path differently.
    EXPECT_EQ(_wcsicmp(joined, exe), 0);
}

TEST(FileData, CreateWriteReadBack)
{
    // Several nested levels are asked for at once, so the missing parents have to be created too.
    std::wstring folder = TempFolder() + L"\\deep\\er\\still";
    ASSERT_TRUE(RecursiveCreateDirectoryW(folder.c_str()));
    ASSERT_TRUE(RecursiveCreateDirectoryW(folder.c_str())) << "an existing folder is fine";
    std::wstring file = folder + L"\\data.bin";
    EXPECT_FALSE(IsFileExistW(file.c_str()));
    EXPECT_FALSE(IsFileExistW(folder.c_str())) << "a folder is not a file";
    // Starts non-null to show that reading a missing file sets it to null as well as returning 0.
    unsigned char* data = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ReadFileDataW(file.c_str(), &data), 0u);
    EXPECT_EQ(data, nullptr);

    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The zero in the middle shows that the data is handled by length and not as a string.
    const char bytes[] = {1, 2, 0, 4, 5};
    DWORD written;
    WriteFile(h, bytes, sizeof(bytes), &written, nullptr);
    CloseHandle(h);
    EXPECT_TRUE(IsFileExistW(file.c_str()));
    ASSERT_EQ(ReadFileDataW(file.c_str(), &data), 5u);
    EXPECT_EQ(memcmp(data, bytes, 5), 0);
    // The buffer from ReadFileDataW belongs to the caller and is given back through this function.
    ReleaseFileData(data);
    DeleteFileW(file.c_str());
}

TEST(FileVersion, OfAModuleWithoutVersionFails)
{
    wchar_t exe[MAX_PATH], version[260] = L"junk";
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    EXPECT_FALSE(GetFileVersionW(exe, version, 260));
    EXPECT_STREQ(version, L"");
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    wcscat(system, L"\\kernel32.dll");
    ASSERT_TRUE(GetFileVersionW(system, version, 260));
    EXPECT_EQ(std::count(version, version + wcslen(version), L'.'), 3);
}

TEST(SerialPorts, ListsTheRegistryMap)
{
    HKEY key;
    // Windows lists its serial ports under this key. The call opens the key or creates it, so the
    // test also works on a machine without ports, but it needs the right to write to
    // HKEY_LOCAL_MACHINE.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    const wchar_t entry[] = L"COM42";
    // The size includes the terminating null, as a REG_SZ value should.
    RegSetValueExW(key, L"\\Device\\CommonTest42", 0, REG_SZ, reinterpret_cast<const BYTE*>(entry), sizeof(entry));
    CPtrListCtrl names;
    int count = EnumSerialPortNameW(&names);
    EXPECT_EQ(count, names.GetCount());
    bool seen = false;
    int lastNumber = -1;
    for (int i = 0; i < names.GetCount(); ++i) {
        const wchar_t* name = static_cast<const wchar_t*>(names.GetAt(i));
        seen = seen || wcscmp(name, L"COM42") == 0;
        // Skips the three letters of "COM" to compare by number: COM10 belongs after COM9,
        // although it sorts before it as text.
        int number = _wtoi(name + 3);
        EXPECT_GE(number, lastNumber) << "ports are listed by number";
        lastNumber = number;
    }
    EXPECT_TRUE(seen);
    // Also empties the list, so the names are not used after this.
    FreeSerialPortNameA(&names);
    EXPECT_EQ(names.GetCount(), 0);
    // Takes the made-up port out again, so that other programs don't see it.
    RegDeleteValueW(key, L"\\Device\\CommonTest42");
    RegCloseKey(key);
}
