// The tool itself under Wine: connect to the simulated module, change a
// threshold on the parameter page, Set, Read, and see the module's values.
#include "MainDlg_rc.h"
#include "ParamPage_rc.h"
#include "SimControlClient.h"
#include "TestSupport.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>

namespace {

const wchar_t kToolExe[] = L"VORN_Parm707KT05_RB37Tool.exe";
const wchar_t kMainClass[] = L"VORN_Parm707KT05_RB37Tool";

unsigned long SimValue(CSimControlClient& sim, int id)
{
    const std::string reply = sim.Command("get " + std::to_string(id));
    return reply.compare(0, 3, "OK ") == 0 ? std::stoul(reply.substr(3)) : 0xFFFFFFFFul;
}

class ToolEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ASSERT_TRUE(m_sim.Ok("config pace 1"));   // a real line's pace, as the user's tool meets it
        WriteWholeFile(m_settings.Path(), "<?xml version=\"1.0\"?>\n<AppConfig Language=\"ENG\" BaudRate=\"115200\" />\n");
        // The tool's copy beside this test: its settings and log are the test's own.
        std::string error;
        ASSERT_TRUE(m_tool.Start(kToolExe, kMainClass, &error)) << error;
        m_main = m_tool.Main();
    }

    void TearDown() override { m_sim.Ok("config pace 0"); }

    CSimControlClient m_sim;
    CSettingsFileKeeper m_settings;   // the tool's appConfig.xml, put back after the tool has ended
    CToolProcess m_tool;
    HWND m_main = nullptr;
};

} // namespace

TEST_F(ToolEndToEndTest, ThresholdSetOnThePageReachesTheModuleAndReadComesBack)
{
    HWND page = m_tool.PageHolding(IDC_EDIT_TRIGGER_THRESHOLD_00);
    if (!page)
        GTEST_SKIP() << "the main window does not hold the parameter page yet";
    ASSERT_TRUE(IsWindowVisible(page)) << "the parameter page is the first page shown";

    // Connect to the simulator's port.
    ASSERT_TRUE(m_sim.Ok("set 32 10000"));   // hold 0: 40 dB, read on connecting
    HWND combo = GetDlgItem(m_main, IDC_COMBO_PORT);
    const std::wstring port = L"COM" + std::to_wstring(CSimControlClient::ComPortFromEnvironment());
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(port.c_str()));
    ASSERT_NE(CB_ERR, index) << "the port list lacks the simulator's port";
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    CToolProcess::Click(m_main, IDC_BTN_CONNECT);
    if (!WaitFor([&] { return WindowText(GetDlgItem(m_main, IDC_BTN_CONNECT)) == L"Disconn."; }, 20000))
        FAIL() << "not connected; message box: " << m_tool.AnswerMessageBox().text;
    EXPECT_EQ(L"40", WindowText(GetDlgItem(page, IDC_EDIT_HOLD_THRESHOLD_00)));   // refreshed after connecting

    // Change trigger threshold 0 and set it.
    CToolProcess::TypeInto(GetDlgItem(page, IDC_EDIT_TRIGGER_THRESHOLD_00), L"42.5",
                           GetDlgItem(page, IDC_EDIT_TRIGGER_THRESHOLD_00 + 1));
    CToolProcess::Click(page, IDC_BTN_SET_SENSOR_CONFIG);
    EXPECT_EQ(L"Succeed setting parameters", m_tool.AnswerMessageBox().text);
    EXPECT_EQ(static_cast<unsigned long>(std::llround(std::pow(10.0, 4.25))), SimValue(m_sim, 0x10));

    // The module changes it; Read brings it back onto the page.
    ASSERT_TRUE(m_sim.Ok("set 16 100"));
    CToolProcess::Click(page, IDC_BTN_READ_SENSOR_CONFIG);
    EXPECT_EQ(L"Succeed reading parameters", m_tool.AnswerMessageBox().text);
    EXPECT_EQ(L"20", WindowText(GetDlgItem(page, IDC_EDIT_TRIGGER_THRESHOLD_00)));

    // Closing keeps the page's values in "ParamSetting".
    ASSERT_TRUE(m_tool.Close());
    const std::string config = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, config.find("TriggerGate0Threshold=\"20.00\"")) << config;
}
