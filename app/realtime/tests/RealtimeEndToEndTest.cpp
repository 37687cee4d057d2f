// The tool itself under Wine: connect to the simulated module, open
// "Realtime Data", watch the readout follow the module, pause, close.
#include "MainDlg_rc.h"
#include "ObjectInfoPage_rc.h"
#include "SimControlClient.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const wchar_t kToolExe[] = L"VORN_Parm707KT05_RB37Tool.exe";
const wchar_t kMainClass[] = L"VORN_Parm707KT05_RB37Tool";

class RealtimeEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ASSERT_TRUE(m_sim.Ok("config pace 1"));
        WriteWholeFile(m_settings.Path(), "<?xml version=\"1.0\"?>\n<AppConfig Language=\"ENG\" BaudRate=\"115200\" />\n");
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        const std::wstring tool = ProgramFile(kToolExe);
        std::wstring commandLine = L"\"" + tool + L"\"";
        ASSERT_TRUE(CreateProcessW(tool.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   ProgramFolder().c_str(), &startup, &m_process))
            << "cannot start " << GetLastError();
        ASSERT_TRUE(WaitFor([&] { return (m_main = FindTopLevelWindow(m_process.dwProcessId, kMainClass)) != nullptr; },
                            60000));
    }
    void TearDown() override
    {
        m_sim.Ok("config pace 0");
        if (m_process.hProcess) {
            if (m_main)
                PostMessageW(m_main, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(m_process.hProcess, 20000) != WAIT_OBJECT_0)
                TerminateProcess(m_process.hProcess, 1);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }
    HWND PageHolding(int id)
    {
        for (HWND child = FindWindowExW(m_main, nullptr, L"#32770", nullptr); child;
             child = FindWindowExW(m_main, child, L"#32770", nullptr))
            if (GetDlgItem(child, id))
                return child;
        return nullptr;
    }
    void Click(HWND dialog, int id)
    {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    bool WaitForText(HWND window, const std::wstring& text)
    {
        return WaitFor([&] { return WindowText(window) == text; }, 20000);
    }

    CSimControlClient m_sim;
    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
    CSettingsFileKeeper m_settings;
};

} // namespace

TEST_F(RealtimeEndToEndTest, ReadoutFollowsTheModuleUntilPauseAndTheSettingsAreWritten)
{
    HWND page = PageHolding(IDC_STATIC_RANGE);
    ASSERT_TRUE(page);
    EXPECT_FALSE(IsWindowVisible(page));

    HWND combo = GetDlgItem(m_main, IDC_COMBO_PORT);
    const std::wstring port = L"COM" + std::to_wstring(CSimControlClient::ComPortFromEnvironment());
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(port.c_str()));
    ASSERT_NE(CB_ERR, index) << "the port list lacks the simulator's port";
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    Click(m_main, IDC_BTN_CONNECT);
    ASSERT_TRUE(WaitForText(GetDlgItem(m_main, IDC_BTN_CONNECT), L"Disconn."));

    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    SendMessageW(GetDlgItem(m_main, IDC_RADIO_REALTIME), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 10000));
    HWND readout = GetDlgItem(page, IDC_STATIC_RANGE);
    HWND lamp = GetDlgItem(page, IDC_BTN_INDICATOR);
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), L"Pause"));
    EXPECT_TRUE(WaitForText(readout, L"Target Range: 2.50 m\r\n\r\n"));
    EXPECT_EQ(BST_CHECKED, SendMessageW(lamp, BM_GETCHECK, 0, 0));

    ASSERT_TRUE(m_sim.Ok("scene empty"));
    EXPECT_TRUE(WaitForText(readout, L"Target Range: 0.00 m\r\n\r\n"));
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(lamp, BM_GETCHECK, 0, 0));

    Click(page, IDC_BTN_START);   // Pause
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), L"Start"));
    EXPECT_TRUE(WaitFor([&] { return CSimControlClient::Field(m_sim.Command("state"), "report") == "normal"; }));

    PostMessageW(m_main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_process.hProcess, 20000));
    const std::string config = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, config.find("<ObjectInfo")) << config;
    EXPECT_NE(std::string::npos, config.find("HoldSensingScale=\"3.500000\"")) << config;
}
