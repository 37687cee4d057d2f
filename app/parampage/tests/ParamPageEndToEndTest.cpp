// The tool itself under Wine: connect to the simulated module, change a
// threshold on the parameter page, Set, Read, and see the module's values.
#include "MainDlg_rc.h"
#include "ParamPage_rc.h"
#include "SimControlClient.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <functional>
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

        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        // The tool's copy beside this test: its settings and log are the test's own.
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

    // The dialog page among the main window's children that holds control id.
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

    // Waits for the tool's message box, answers it with OK and returns its text.
    std::wstring AnswerMessageBox()
    {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = FindTopLevelWindow(m_process.dwProcessId, L"#32770", m_main)) != nullptr; },
                     20000))
            return L"<no message box>";
        const std::wstring text = WindowText(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(box); }, 10000);
        return text;
    }

    // Types text into edit id of the page and moves the focus on, as a user would.
    void TypeInto(HWND page, int id, const wchar_t* text, int nextId)
    {
        const DWORD toolThread = GetWindowThreadProcessId(page, nullptr);
        AttachThreadInput(GetCurrentThreadId(), toolThread, TRUE);
        HWND edit = GetDlgItem(page, id);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        for (const wchar_t* c = text; *c; ++c)
            SendMessageW(edit, WM_CHAR, *c, 1);
        SetFocus(GetDlgItem(page, nextId));
        AttachThreadInput(GetCurrentThreadId(), toolThread, FALSE);
    }

    CSimControlClient m_sim;
    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
    CSettingsFileKeeper m_settings;   // the tool's appConfig.xml, put back after the test
};

} // namespace

TEST_F(ToolEndToEndTest, ThresholdSetOnThePageReachesTheModuleAndReadComesBack)
{
    HWND page = PageHolding(IDC_EDIT_TRIGGER_THRESHOLD_00);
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
    Click(m_main, IDC_BTN_CONNECT);
    if (!WaitFor([&] { return WindowText(GetDlgItem(m_main, IDC_BTN_CONNECT)) == L"Disconn."; }, 20000))
        FAIL() << "not connected; message box: " << AnswerMessageBox();
    EXPECT_EQ(L"40", WindowText(GetDlgItem(page, IDC_EDIT_HOLD_THRESHOLD_00)));   // refreshed after connecting

    // Change trigger threshold 0 and set it.
    TypeInto(page, IDC_EDIT_TRIGGER_THRESHOLD_00, L"42.5", IDC_EDIT_TRIGGER_THRESHOLD_00 + 1);
    Click(page, IDC_BTN_SET_SENSOR_CONFIG);
    EXPECT_EQ(L"Succeed setting parameters", AnswerMessageBox());
    EXPECT_EQ(static_cast<unsigned long>(std::llround(std::pow(10.0, 4.25))), SimValue(m_sim, 0x10));

    // The module changes it; Read brings it back onto the page.
    ASSERT_TRUE(m_sim.Ok("set 16 100"));
    Click(page, IDC_BTN_READ_SENSOR_CONFIG);
    EXPECT_EQ(L"Succeed reading parameters", AnswerMessageBox());
    EXPECT_EQ(L"20", WindowText(GetDlgItem(page, IDC_EDIT_TRIGGER_THRESHOLD_00)));

    // Closing keeps the page's values in "ParamSetting".
    PostMessageW(m_main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_process.hProcess, 20000));
    const std::string config = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, config.find("TriggerGate0Threshold=\"20.00\"")) << config;
}
