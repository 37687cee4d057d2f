// The tool itself under Wine: connect to the simulated module, open
// "Realtime Data", watch the readout follow the module, pause, close; and
// calculate and apply thresholds from the module's energies.
#include "MainDlg_rc.h"
#include "ObjectInfoPage_rc.h"
#include "ParamPage_rc.h"
#include "SensingCollector_rc.h"
#include "SimControlClient.h"
#include "TestSupport.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

// Both the executable's file name and the window class are handed to Start, which has to succeed
// before m_main is usable.
const wchar_t kToolExe[] = L"VORN_Parm707KT05_RB37Tool.exe";
const wchar_t kMainClass[] = L"VORN_Parm707KT05_RB37Tool";

// A cell of a list view in another process, read through memory of that process.
std::wstring RemoteListText(HANDLE process, HWND list, int row, int column)
{
    // The item and its text buffer share one allocation, so one write and one read carry both. The
    // layout is that of the test's own build: pointer sizes have to match the tool's, or LVITEMW
    // would be read wrongly there.
    struct Block {
        LVITEMW item;
        wchar_t text[64];
    };
    // Windows does not marshal list view messages between processes, so the pointer sent with
    // LVM_GETITEMTEXTW has to be valid inside the tool. A local buffer would be a meaningless
    // address there.
    Block* remote = static_cast<Block*>(VirtualAllocEx(process, nullptr, sizeof(Block), MEM_COMMIT, PAGE_READWRITE));
    if (!remote)
        return L"<no memory>";
    Block local = {};
    local.item.iSubItem = column;
    // Only the address is computed here; the memory belongs to the tool and cannot be dereferenced
    // in this process.
    local.item.pszText = remote->text;
    local.item.cchTextMax = 64;
    std::wstring text = L"<unread>";
    DWORD_PTR ignored = 0;
    // The order matters: the request is copied over, the list fills the remote text, and the whole
    // block is copied back. If one step fails the rest are skipped and "<unread>" is returned,
    // which then shows up in the failed comparison.
    if (WriteProcessMemory(process, remote, &local, sizeof(local), nullptr) &&
        SendMessageTimeoutW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&remote->item), SMTO_ABORTIFHUNG,
                            5000, &ignored) &&
        ReadProcessMemory(process, remote, &local, sizeof(local), nullptr)) {
        local.text[63] = 0;
        text = local.text;
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return text;
}

class RealtimeEndToEndTest : public ::testing::Test {
protected:
    // The settings file is written before the tool starts, so the captions compared below are the
    // English ones. A fatal failure here skips the test body, but TearDown still runs.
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
    void ConnectToTheSimulator()
    {
        HWND combo = GetDlgItem(m_main, IDC_COMBO_PORT);
        const std::wstring port = L"COM" + std::to_wstring(CSimControlClient::ComPortFromEnvironment());
        // Starting at -1 searches the whole list, and the exact search keeps COM1 from matching
        // COM10.
        const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(port.c_str()));
        ASSERT_NE(CB_ERR, index) << "the port list lacks the simulator's port";
        SendMessageW(combo, CB_SETCURSEL, index, 0);
        CToolProcess::Click(m_main, IDC_BTN_CONNECT);
        ASSERT_TRUE(WaitForText(GetDlgItem(m_main, IDC_BTN_CONNECT), L"Disconn."));
    }
    // The tool's shown dialog (other than the main window) with this caption.
    HWND ShownDialog(const std::wstring& caption)
    {
        // The window is looked up afresh on each poll, because the dialog may not exist yet or may
        // not have its caption yet.
        HWND found = nullptr;
        WaitFor([&] {
            found = FindTopLevelWindow(m_tool.ProcessId(), L"#32770");
            return found && WindowText(found) == caption;
        }, 20000);
        // The wait can also end by time-out with a window of another caption in hand, so the
        // caption is checked once more before the handle is given out.
        return found && WindowText(found) == caption ? found : nullptr;
    }

    CSimControlClient m_sim;
    CSettingsFileKeeper m_settings;   // the tool's appConfig.xml, put back after the test
    // Declared after m_settings and therefore destroyed before it, so the tool's wrapper is gone
    // when the settings keeper is destroyed.
    CToolProcess m_tool;
    HWND m_main = nullptr;
};

} // namespace

TEST_F(RealtimeEndToEndTest, ReadoutFollowsTheModuleUntilPauseAndTheSettingsAreWritten)
{
    HWND page = m_tool.PageHolding(IDC_STATIC_RANGE);
    ASSERT_TRUE(page);
    EXPECT_FALSE(IsWindowVisible(page));

    ConnectToTheSimulator();

    // Set before the page is opened: 250 is in centimetres and has to appear as 2.50 m. The
    // readout is compared exactly, including its two trailing line breaks.
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    SendMessageW(GetDlgItem(m_main, IDC_RADIO_REALTIME), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 10000));
    HWND readout = GetDlgItem(page, IDC_STATIC_RANGE);
    HWND lamp = GetDlgItem(page, IDC_BTN_INDICATOR);
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), L"Pause"));
    EXPECT_TRUE(WaitForText(readout, L"Target Range: 2.50 m\r\n\r\n"));
    // Read once without waiting, so the lamp has to change no later than the readout text does.
    EXPECT_EQ(BST_CHECKED, SendMessageW(lamp, BM_GETCHECK, 0, 0));

    ASSERT_TRUE(m_sim.Ok("scene empty"));
    EXPECT_TRUE(WaitForText(readout, L"Target Range: 0.00 m\r\n\r\n"));
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(lamp, BM_GETCHECK, 0, 0));

    CToolProcess::Click(page, IDC_BTN_START);   // Pause
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), L"Start"));
    // Asked of the simulator, not the tool: a changed button caption alone would not show that the
    // module left its streaming mode.
    EXPECT_TRUE(WaitFor([&] { return CSimControlClient::Field(m_sim.Command("state"), "report") == "normal"; }));

    // The file is read only after the tool has ended. SetUp wrote it without an ObjectInfo
    // element, so finding one shows that the tool saved its settings.
    ASSERT_TRUE(m_tool.Close());
    const std::string config = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, config.find("<ObjectInfo")) << config;
    EXPECT_NE(std::string::npos, config.find("HoldSensingScale=\"3.500000\"")) << config;
}

TEST_F(RealtimeEndToEndTest, ThresholdsCalculatedFromTheModulesEnergiesAreAppliedToIt)
{
    HWND page = m_tool.PageHolding(IDC_STATIC_RANGE);
    ASSERT_TRUE(page);
    ConnectToTheSimulator();
    ASSERT_TRUE(m_sim.Ok("scene constant 1000"));
    // At 100 frames a second the 200 frames of the calculation take about 2 s, well inside the 30
    // s wait for the OK button.
    ASSERT_TRUE(m_sim.Ok("config framerate 100"));
    SendMessageW(GetDlgItem(m_main, IDC_RADIO_REALTIME), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), L"Pause"));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(page, IDC_BTN_CALC_THRES)) != FALSE; }));

    CToolProcess::Click(page, IDC_BTN_CALC_THRES);
    HWND dialog = ShownDialog(L"Calculate Threshold");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(IsWindowEnabled(m_main)) << "the main window takes no input while the dialog is shown";
    HWND ok = GetDlgItem(dialog, IDOK);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(ok) != FALSE; }, 30000)) << "200 frames at 100 per second";
    HWND list = GetDlgItem(dialog, IDC_LIST_GATES);
    for (int gate = 0; gate < 16; ++gate) {
        // Raw energy 1000 times the trigger scale 5.0 is 5000, and 10*log10(5000) = 36.99 dB;
        // times the hold scale 3.5 it is 3500, or 35.44 dB.
        EXPECT_EQ(L"36.99", RemoteListText(m_tool.Process(), list, gate, 1)) << gate;
        EXPECT_EQ(L"35.44", RemoteListText(m_tool.Process(), list, gate, 2)) << gate;
    }

    CToolProcess::Click(dialog, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog) && IsWindowEnabled(m_main); }));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(page, IDC_BTN_APPLY_THRES)) != FALSE; }));
    CToolProcess::Click(page, IDC_BTN_APPLY_THRES);
    const ShownBox box = m_tool.AnswerMessageBox();
    EXPECT_EQ(L"Success", box.caption);
    EXPECT_EQ(L"Succeed setting threshold", box.text);
    for (int gate = 0; gate < 16; ++gate) {
        // The module holds linear values, triggers at 0x10 to 0x1F and holds at 0x20 to 0x2F,
        // asked for in decimal ("get 16" for gate 0). Exactly 3500 also shows that the rounded
        // text was not the source: 35.44 dB converts back to about 3499.4.
        EXPECT_EQ("OK 5000", m_sim.Command("get " + std::to_string(0x10 + gate))) << gate;
        EXPECT_EQ("OK 3500", m_sim.Command("get " + std::to_string(0x20 + gate))) << gate;
    }
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), L"Pause")) << "the show runs again";

    HWND paramPage = m_tool.PageHolding(IDC_EDIT_TRIGGER_THRESHOLD_00);
    ASSERT_TRUE(paramPage);
    SendMessageW(GetDlgItem(m_main, IDC_RADIO_PARAM), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(paramPage) != FALSE; }, 10000));
    // The first trigger box and the last hold box stand for both columns, and they show the
    // applied values in dB again.
    EXPECT_EQ(L"36.99", WindowText(GetDlgItem(paramPage, IDC_EDIT_TRIGGER_THRESHOLD_00)));
    EXPECT_EQ(L"35.44", WindowText(GetDlgItem(paramPage, IDC_EDIT_HOLD_THRESHOLD_15)));
    ASSERT_TRUE(m_tool.Close());
}
