// The zip a Windows user gets, unpacked into an empty folder (by
// scripts/package-test.sh, which names it in VORN_PACKAGE_DIR): it holds just
// what the tool needs, and the tool started from there connects to the
// simulated module and keeps its settings and log beside itself.
#include "MainDlg_rc.h"
#include "SimControlClient.h"
#include "TestSupport.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Turns each char into one wchar_t without decoding, so the text has to be plain ASCII.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Names in a folder (folders end in '\').
std::vector<std::wstring> Listing(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    // A folder that does not exist gives an empty list, which the callers' comparisons then report
    // as a difference.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already delivered the first entry, so it is handled before the next one
    // is asked for.
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            name += L"\\";
        names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The order in which the file system returns names is not guaranteed; sorting lets a test
    // compare with a fixed list, which has to be written in the same order.
    std::sort(names.begin(), names.end());
    return names;
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* dir = getenv("VORN_PACKAGE_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ctest: scripts/package-test.sh unpacks the zip";
        m_folder = Widen(CSimControlClient::ToWindowsPath(dir));
        ASSERT_TRUE(m_sim.Connect()) << "no simulator: run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
    }

    std::wstring m_folder;
    CSimControlClient m_sim;
};

}  // namespace

TEST_F(PackageTest, HoldsTheToolItsLibrariesSkinsAndNotesOnly)
{
    // Compared as a whole list, so an extra file fails the test just as a missing one does.
    const std::vector<std::wstring> expected = {L"README.txt", L"Skin\\", L"VORN_Common.dll",
                                                L"VORN_DataProcess.dll", L"VORN_Parm707KT05_RB37Tool.exe"};
    EXPECT_EQ(expected, Listing(m_folder));
    EXPECT_EQ((std::vector<std::wstring>{L"CHS\\", L"ENG\\"}), Listing(m_folder + L"\\Skin"));
}

TEST_F(PackageTest, StartedFromTheUnpackedFolderItConnectsAndKeepsItsFilesThere)
{
    // Started from another folder, as from a desktop shortcut: the files go
    // beside the executable, not into the current folder.
    CToolProcess tool;
    std::string error;
    ASSERT_TRUE(tool.StartPath(m_folder + L"\\VORN_Parm707KT05_RB37Tool.exe", L"VORN_Parm707KT05_RB37Tool", &error))
        << error;
    HWND main = tool.Main();

    EXPECT_TRUE(tool.Connect(CSimControlClient::ComPortFromEnvironment(), &error)) << error;
    EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(main, IDC_BTN_CONNECT)) == L"Disconn."; }, 20000));
    const std::wstring version = WindowText(GetDlgItem(main, IDC_STATIC_VERSION));
    EXPECT_NE(std::wstring::npos, version.find(L"V2.04.23091518")) << version;
    EXPECT_NE(std::wstring::npos, version.find(L"RB37A0015372")) << version;

    ASSERT_TRUE(tool.Close());

    const std::string settings = ReadWholeFile(m_folder + L"\\appConfig.xml");
    EXPECT_NE(std::string::npos, settings.find("BaudRate=\"115200\"")) << settings;
    const std::vector<std::wstring> logs = Listing(m_folder + L"\\Log");
    ASSERT_EQ(1u, logs.size());
    EXPECT_EQ(0u, logs[0].find(L"PARM707KT05_RB37TOOL_")) << logs[0];
    // Nothing went into the folder it was started from.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((ProgramFolder() + L"\\appConfig.xml").c_str()));
}
