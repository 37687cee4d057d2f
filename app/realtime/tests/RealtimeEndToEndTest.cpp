// The tool itself under Wine: connect to the simulated module, open
// "Realtime Data", watch the readout follow the module, pause, close.
#include "MainDlg_rc.h"
#include "ObjectInfoPage_rc.h"
#include "SimControlClient.h"
#include "TestSupport.h"
#include "ToolProcess.h"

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
        std::string error;
        ASSERT_TRUE(m_tool.Start(kToolExe, kMainClass, &error)) << error;
        m_main = m_tool.Main();
    }
    void TearDown() override { m_sim.Ok("config pace 0"); }
    static bool WaitForText(HWND window, const std::wstring& text)
    {
        return WaitFor([&] { return WindowText(window) == text; }, 20000);
    }

    CSimControlClient m_sim;
    CSettingsFileKeeper m_settings;   // the tool's appConfig.xml, put back after the test
    CToolProcess m_tool;
    HWND m_main = nullptr;
};

} // namespace

TEST_F(RealtimeEndToEndTest, ReadoutFollowsTheModuleUntilPauseAndTheSettingsAreWritten)
{
    HWND page = m_tool.PageHolding(IDC_STATIC_RANGE);
    ASSERT_TRUE(page);
    EXPECT_FALSE(IsWindowVisible(page));

    HWND combo = GetDlgItem(m_main, IDC_COMBO_PORT);
    const std::wstring port = L"COM" + std::to_wstring(CSimControlClient::ComPortFromEnvironment());
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(port.c_str()));
    ASSERT_NE(CB_ERR, index) << "the port list lacks the simulator's port";
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    CToolProcess::Click(m_main, IDC_BTN_CONNECT);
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

    CToolProcess::Click(page, IDC_BTN_START);   // Pause
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), L"Start"));
    EXPECT_TRUE(WaitFor([&] { return CSimControlClient::Field(m_sim.Command("state"), "report") == "normal"; }));

    ASSERT_TRUE(m_tool.Close());
    const std::string config = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, config.find("<ObjectInfo")) << config;
    EXPECT_NE(std::string::npos, config.find("HoldSensingScale=\"3.500000\"")) << config;
}
