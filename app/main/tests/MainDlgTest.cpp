// The main window with real windows under Wine, connected through a real COM
// port to the simulated module. Message boxes are answered by the
// framework's recorder.
#include "AppConfig.h"
#include "AppStrings_rc.h"
#include "DbgOutput.h"
#include "MainDlg.h"
#include "MainDlg_rc.h"
#include "ObjectInfoPage_rc.h"
#include "ParamPage_rc.h"
#include "SimControlClient.h"
#include "TestLanguages.h"
#include "TestSupport.h"
#include "ToolApp.h"
#include "VORN_Common.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The boxes, and whether each one's owner took input when it came up.
class CBoxRecorder : public CModalRecorder {
public:
    std::vector<bool> ownerEnabled;
    int OnMessageBox(const AfxMessageBoxRequest& request) override
    {
        ownerEnabled.push_back(request.owner && ::IsWindowEnabled(request.owner));
        return CModalRecorder::OnMessageBox(request);
    }
};

// The debug output's lines that hold a text (any thread).
class CLogLines {
public:
    CLogLines() { DbgOutputAddCallback(&CLogLines::Sink, this); }
    ~CLogLines() { DbgOutputDelCallback(&CLogLines::Sink); }
    int Count(const std::string& text)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        int n = 0;
        for (const std::string& line : m_lines)
            n += line.find(text) != std::string::npos;
        return n;
    }

private:
    static void Sink(void* self, UINT_PTR, const char* text, int length)
    {
        CLogLines* me = static_cast<CLogLines*>(self);
        std::lock_guard<std::mutex> hold(me->m_lock);
        me->m_lines.emplace_back(text, static_cast<size_t>(length));
    }
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

// The main window with its scale factor in view and the size messages it got.
class ProbeMainDlg : public CVORN_Parm707KT05_RB37ToolDlg {
public:
    // One recorded WM_SIZE: type is the message's wParam, such as SIZE_RESTORED, and cx and cy are
    // the client size taken from the low and high word of its lParam.
    struct SizeMessage {
        UINT type;
        int cx, cy;
    };
    double Scale() const { return m_dScale; }
    CObjectInfoDlg& Realtime() { return m_dlgObjectInfo; }
    // Has to be set before Create, because OnInitDialog runs inside that call.
    bool sizeBeforeInit = false;   // a half-width WM_SIZE as initialisation starts
    std::vector<SizeMessage> sizes;

protected:
    BOOL OnInitDialog() override
    {
        // SendMessage returns after the message is handled, so the dialog meets this size before
        // its own initialisation has run. The window itself keeps its size; just the message
        // claims half the width.
        if (sizeBeforeInit) {
            CRect client;
            GetClientRect(&client);
            SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width() / 2, client.Height()));
        }
        return CVORN_Parm707KT05_RB37ToolDlg::OnInitDialog();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the dialog handles it, so a size the dialog then ignores is in the list
        // too.
        if (message == WM_SIZE)
            sizes.push_back({static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)});
        return CVORN_Parm707KT05_RB37ToolDlg::WindowProc(message, wParam, lParam);
    }
};

// Every descendant of a window: its rectangle in its parent's client
// coordinates and the font it holds.
struct Placement {
    HWND hWnd;
    RECT rect;
    HFONT font;
};

// EnumChildWindows also descends into the pages, so their controls are in the list along with the
// main window's own. Moved compares two such lists index by index and so relies on the windows
// coming in the same order both times.
std::vector<Placement> Layout(HWND root)
{
    std::vector<Placement> all;
    ::EnumChildWindows(
        root,
        [](HWND hWnd, LPARAM out) -> BOOL {
            // WM_GETFONT answers null for a window that was given no font, so a null handle is a
            // normal value here.
            Placement p = {hWnd, {}, reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0))};
            ::GetWindowRect(hWnd, &p.rect);
            ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&p.rect), 2);
            // The lambda captures nothing, as it has to convert to a plain callback pointer; the
            // vector reaches it through the LPARAM. The enumeration ends before Layout returns, so
            // the pointer stays valid.
            reinterpret_cast<std::vector<Placement>*>(out)->push_back(p);
            // TRUE continues the enumeration; FALSE would end the list at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

// The windows whose rectangle (and, with fonts, whose font handle) differs.
std::string Moved(const std::vector<Placement>& before, const std::vector<Placement>& after, bool fonts)
{
    // An empty result means nothing differs. Otherwise there is one line per differing window,
    // which a failed EXPECT_EQ against "" prints in full.
    std::string moved;
    // The loop below indexes both lists with one counter, so lists of different length have to be
    // turned away first.
    if (before.size() != after.size())
        return "the number of windows changed";
    for (size_t i = 0; i < before.size(); ++i) {
        const RECT& a = before[i].rect;
        const RECT& b = after[i].rect;
        // A line that shows the same rectangle twice stands for a change of the window or font
        // handle, as just the rectangles are printed. Font handles are compared, not font
        // properties: an equal font created anew counts as a change.
        if (before[i].hWnd != after[i].hWnd || !EqualRect(&a, &b) || (fonts && before[i].font != after[i].font)) {
            wchar_t cls[64] = L"";
            ::GetClassNameW(before[i].hWnd, cls, 64);
            char line[160];
            snprintf(line, sizeof line, "%ls id %d (%ld,%ld,%ld,%ld) -> (%ld,%ld,%ld,%ld)\n", cls,
                     ::GetDlgCtrlID(before[i].hWnd), a.left, a.top, a.right, a.bottom, b.left, b.top, b.right,
                     b.bottom);
            moved += line;
        }
    }
    return moved;
}

// A negative lfHeight is the character height in pixels: 9 pt at 96 dpi gives -(9 * 96 / 72) =
// -12. A window without a font gives 1, so two such windows still compare as equal.
int FontHeight(HWND hWnd)
{
    LOGFONTW lf = {};
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
    if (!font || !::GetObjectW(font, sizeof(lf), &lf))
        return 1;   // no height a font of ours has
    return lf.lfHeight;
}

CSize ClientSize(HWND hWnd)
{
    RECT client;
    ::GetClientRect(hWnd, &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    return CSize(client.right, client.bottom);
}

// Sizes the window so that its client area becomes cx x cy.
void SetClientSize(HWND hWnd, int cx, int cy)
{
    RECT window;
    ::GetWindowRect(hWnd, &window);
    // The frame is the window size less the client size and is added to the wanted size. A window
    // 816 wide with a client width of 800, asked for 400, becomes 816 - 800 + 400 = 416 wide. The
    // resulting WM_SIZE is handled before SetWindowPos returns, so callers can check scale and
    // layout at once.
    CSize client = ClientSize(hWnd);
    ::SetWindowPos(hWnd, nullptr, 0, 0, window.right - window.left - client.cx + cx,
                   window.bottom - window.top - client.cy + cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class MainDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ResetConfig();
        AfxSetUILanguage(kEnglish);
        ASSERT_TRUE(RegisterMainDialogClass());
        ASSERT_TRUE(m_dlg.Create(IDD_MAIN_DIALOG, nullptr));
        m_simPort = L"COM" + std::to_wstring(CSimControlClient::ComPortFromEnvironment());
    }
    void TearDown() override
    {
        if (m_dlg.m_hWnd)
            m_dlg.DestroyWindow();
    }
    // No file and an empty document: reloading a missing file would keep
    // what an earlier test left in memory.
    static void ResetConfig()
    {
        DeleteFileW(ProgramFile(L"appConfig.xml").c_str());
        theAppConfig.LoadBuffer("", 0);
        LoadAppConfig();
    }
    void Click(int id)
    {
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(m_dlg, id));
    }
    CString Text(int id)
    {
        CString text;
        m_dlg.GetDlgItemText(id, text);
        return text;
    }
    CComboBox* Ports() { return static_cast<CComboBox*>(m_dlg.GetDlgItem(IDC_COMBO_PORT)); }
    bool SelectPort(const std::wstring& name)
    {
        int index = Ports()->FindStringExact(-1, name.c_str());
        return index >= 0 && Ports()->SetCurSel(index) == index;
    }
    // The parameter page: the child dialog holding the GateMax edit.
    HWND ParamPage()
    {
        for (HWND child = ::FindWindowExW(m_dlg, nullptr, L"#32770", nullptr); child;
             child = ::FindWindowExW(m_dlg, child, L"#32770", nullptr))
            if (::GetDlgItem(child, IDC_EDIT_GATE_MAX))
                return child;
        return nullptr;
    }
    bool VersionShown() { return ::IsWindowVisible(::GetDlgItem(m_dlg, IDC_STATIC_VERSION)) != FALSE; }
    std::string SimState(const char* key) { return CSimControlClient::Field(m_sim.Command("state"), key); }

    CSimControlClient m_sim;
    CBoxRecorder m_boxes;
    ProbeMainDlg m_dlg;
    std::wstring m_simPort;
};

} // namespace

TEST_F(MainDlgTest, StartsWithTitlePortsAndBaudRate)
{
    CString title;
    m_dlg.GetWindowText(title);
    EXPECT_STREQ(title, L"ZEV-QX6850_TOOL(v1.0.0.1)");
    EXPECT_EQ(Text(IDC_EDIT_BAUDRATE), L"115200");
    EXPECT_FALSE(VersionShown());
    // The page area is a hidden control whose rectangle tells where a page goes, as the firmware
    // page test checks.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg, IDC_STATIC_PAGE_AREA)));
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_RADIO_PARAM), BST_CHECKED);
    ASSERT_NE(ParamPage(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(ParamPage())) << "the parameter page is shown first";
    int index = Ports()->FindStringExact(-1, m_simPort.c_str());
    ASSERT_GE(index, 0) << "the simulated module's port is listed";
    // The item data carries the bare port number, for example 5 for the entry COM5.
    EXPECT_EQ(static_cast<int>(Ports()->GetItemData(index)), CSimControlClient::ComPortFromEnvironment());
    // The first entry is selected at start, whichever port it is, so tests that connect choose the
    // simulator's port first.
    EXPECT_EQ(Ports()->GetCurSel(), 0);
}

TEST_F(MainDlgTest, ConnectReadsTheModuleAndDisconnectRestoresFunctionMode)
{
    ASSERT_TRUE(m_sim.Ok("config version V9.87.654"));
    ASSERT_TRUE(m_sim.Ok("config serial SN-0042"));
    // The thresholds are set as linear values and read back in dB: 10 * log10(1000) = 30 and 10 *
    // log10(1) = 0. The address is a base plus the gate number: 0x0010 + 5 = 0x0015 for the
    // trigger and 0x0020 + 0 for the hold threshold.
    ASSERT_TRUE(m_sim.Ok("set 0x0001 12"));
    ASSERT_TRUE(m_sim.Ok("set 0x0015 1000"));     // trigger threshold of gate 5: 30 dB
    ASSERT_TRUE(m_sim.Ok("set 0x0020 1"));        // hold threshold of gate 0: 0 dB
    ASSERT_TRUE(SelectPort(m_simPort));
    // Differs from the initial 115200, so the stored value checked below must come from this edit
    // field.
    m_dlg.SetDlgItemText(IDC_EDIT_BAUDRATE, L"230400");

    Click(IDC_BTN_CONNECT);
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Disconn.");
    EXPECT_TRUE(VersionShown());
    EXPECT_EQ(Text(IDC_STATIC_VERSION), L"Version\uFF1AV9.87.654\r\nSN:SN-0042");
    tagRadarParam& record = m_dlg.GetRadarParam();
    EXPECT_EQ(record.GateMax, 12u);
    EXPECT_EQ(record.TriggerGateThreshold[5], 30.0);
    EXPECT_EQ(record.HoldGateThreshold[0], 0.0);
    wchar_t shown[32] = L"";
    ::GetDlgItemTextW(ParamPage(), IDC_EDIT_GATE_MAX, shown, 32);
    EXPECT_STREQ(shown, L"12") << "the parameter page is refreshed after connecting";
    EXPECT_EQ(SimState("cmdmode"), "0") << "command mode ended after connecting";
    EXPECT_EQ(SimState("report"), "normal") << "data transfer mode";
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    EXPECT_STREQ(GetAppConfigNode().GetAttributeValue("BaudRate"), "230400");

    // The same button disconnects while the port is open, so the second click takes the other
    // path.
    Click(IDC_BTN_CONNECT);
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Connect");
    EXPECT_FALSE(VersionShown());
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    EXPECT_EQ(SimState("function"), "100");
    EXPECT_EQ(SimState("cmdmode"), "0");
}

TEST_F(MainDlgTest, FailuresShowTheirMessageBoxes)
{
    // One way for a connect to go wrong: how it is provoked, which box has to appear and what the
    // button reads afterwards.
    struct Case {
        const char* name;
        const char* simFault;   // before the click
        bool emptyPortList;
        const wchar_t* port;
        UINT text;
        UINT flags;
        const wchar_t* buttonAfter;
    };
    // In the third case the port has already opened when the mode switch is refused. The
    // connection stays, the button reads "Disconn." and the disconnect block at the end of the
    // loop runs.
    const Case cases[] = {
        {"no port", nullptr, true, nullptr, IDS_NO_DEVICE, MB_ICONERROR | MB_TOPMOST, L"Connect"},
        {"open fails", "fault noanswer 2", false, nullptr, IDS_OPEN_DEVICE_FAILED, MB_ICONERROR | MB_TOPMOST, L"Connect"},
        {"mode switch refused", "fault refuse 0x62", false, nullptr, IDS_SET_DATA_TRANSFER_FAILED, MB_ICONERROR, L"Disconn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window and one simulator, so a fault and a stored baud rate have to
        // be cleared before the next case.
        ASSERT_TRUE(m_sim.Ok("reset"));
        ResetConfig();
        // With no stored value to begin with, the 57600 found later must have been written by this
        // case's click.
        ASSERT_EQ(GetAppConfigNode().GetAttributeValue("BaudRate"), nullptr);
        m_dlg.SetDlgItemText(IDC_EDIT_BAUDRATE, L"57600");
        m_boxes.messageBoxes.clear();
        if (c.emptyPortList) {
            Ports()->ResetContent();
        } else {
            // The first case emptied the port list; refreshing fills it again so that the port can
            // be selected.
            Click(IDC_BTN_REFRESH);
            ASSERT_TRUE(SelectPort(m_simPort));
        }
        // Set last, just before the click, so that the fault meets the connect and not the
        // preparation.
        if (c.simFault) {
            ASSERT_TRUE(m_sim.Ok(c.simFault));
        }
        Click(IDC_BTN_CONNECT);
        ASSERT_EQ(m_boxes.messageBoxes.size(), 1u);
        CString expected, caption;
        expected.LoadString(c.text);
        caption.LoadString(IDS_CAPTION_ERROR);
        EXPECT_EQ(m_boxes.messageBoxes[0].text, expected);
        EXPECT_EQ(m_boxes.messageBoxes[0].caption, caption);
        // The flags are compared as a whole, so MB_TOPMOST must be there in the first two cases
        // and absent in the third.
        EXPECT_EQ(m_boxes.messageBoxes[0].type, c.flags);
        EXPECT_EQ(m_boxes.messageBoxes[0].owner, m_dlg.m_hWnd);
        EXPECT_EQ(Text(IDC_BTN_CONNECT), c.buttonAfter);
        const char* stored = GetAppConfigNode().GetAttributeValue("BaudRate");
        EXPECT_STREQ(stored ? stored : "(none)", "57600") << "stored in every case";
        EXPECT_NE(ReadWholeFile(ProgramFile(L"appConfig.xml")).find("BaudRate=\"57600\""), std::string::npos)
            << "and saved";
        if (VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice())) {
            // A later click disconnects; a refused function mode is reported.
            m_boxes.messageBoxes.clear();
            ASSERT_TRUE(m_sim.Ok("fault refuse 0x12"));
            Click(IDC_BTN_CONNECT);
            ASSERT_EQ(m_boxes.messageBoxes.size(), 1u);
            expected.LoadString(IDS_SET_FUNCTION_MODE_FAILED);
            EXPECT_EQ(m_boxes.messageBoxes[0].text, expected);
            EXPECT_EQ(m_boxes.messageBoxes[0].type, static_cast<UINT>(MB_ICONERROR));
            EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Connect");
            EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice())) << "closed anyway";
        }
    }
}

TEST_F(MainDlgTest, FirmwarePageLiesOverThePageAreaAndShowsOnlyWhenChosen)
{
    // Found by its window title with any class, as a direct child of the main window.
    HWND page = ::FindWindowExW(m_dlg, nullptr, nullptr, L"DownloadDlg");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(::IsWindowVisible(page));
    // Both rectangles are in screen coordinates and can be compared without conversion.
    RECT area, placed;
    ::GetWindowRect(::GetDlgItem(m_dlg, IDC_STATIC_PAGE_AREA), &area);
    ::GetWindowRect(page, &placed);
    EXPECT_TRUE(EqualRect(&area, &placed));
    Click(IDC_RADIO_FIRMWARE);
    EXPECT_TRUE(::IsWindowVisible(page));
    EXPECT_FALSE(::IsWindowVisible(ParamPage()));
    Click(IDC_RADIO_PARAM);
    EXPECT_FALSE(::IsWindowVisible(page));
    EXPECT_TRUE(::IsWindowVisible(ParamPage()));
}

TEST_F(MainDlgTest, SwitchingToTheFirmwarePageDisconnects)
{
    ASSERT_TRUE(SelectPort(m_simPort));
    Click(IDC_BTN_CONNECT);
    ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    // A real click would have checked the radio button before the notification arrives; Click does
    // not, so it is done by hand.
    m_dlg.CheckRadioButton(IDC_RADIO_PARAM, IDC_RADIO_FIRMWARE, IDC_RADIO_FIRMWARE);
    Click(IDC_RADIO_FIRMWARE);
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Connect");
    EXPECT_EQ(SimState("function"), "100");
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
}

TEST_F(MainDlgTest, ConnectGivesTheRealtimePageTheThresholdsAndDisconnectStopsItsShowFirst)
{
    ASSERT_TRUE(m_sim.Ok("set 0x0015 1000"));     // trigger threshold of gate 5: 30 dB
    ASSERT_TRUE(m_sim.Ok("set 0x002F 100"));      // hold threshold of gate 15: 20 dB
    ASSERT_TRUE(SelectPort(m_simPort));
    Click(IDC_BTN_CONNECT);
    CObjectInfoDlg& page = m_dlg.Realtime();
    EXPECT_EQ(30.0, page.m_dTriggerThreshold[5]);
    EXPECT_EQ(20.0, page.m_dHoldThreshold[15]);
    EXPECT_FALSE(page.IsRunning()) << "connecting starts no show";

    m_dlg.CheckRadioButton(IDC_RADIO_PARAM, IDC_RADIO_FIRMWARE, IDC_RADIO_REALTIME);
    Click(IDC_RADIO_REALTIME);
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_TRUE(page.IsRunning());
    // The show's opening ended (its command mode closed) before the words are
    // counted afresh: ABD mode alone comes one word earlier.
    ASSERT_TRUE(WaitFor([&] {
        const std::string state = m_sim.Command("state");
        return CSimControlClient::Field(state, "report") == "abd" && CSimControlClient::Field(state, "cmdmode") == "0";
    }));
    ASSERT_TRUE(m_sim.Ok("reset"));

    Click(IDC_BTN_CONNECT);   // Disconnect
    EXPECT_FALSE(page.IsRunning());
    // The show's own switch back comes before the function-mode setting.
    const std::string words = m_sim.Command("commands");
    EXPECT_EQ(0u, words.find("OK 0x00FF 0x0062 0x00FE 0x00FF")) << words;
    EXPECT_EQ(SimState("report"), "normal");
    EXPECT_EQ(SimState("function"), "100");
}

// The link pulled under the realtime show: the port is closed and the user
// told once, however often a page reports it; Connect works again once the
// link is back, and a late report leaves the new connection alone.
TEST_F(MainDlgTest, APulledLinkClosesThePortAndTellsTheUserOnceAndConnectWorksAgain)
{
    CLogLines log;
    ASSERT_TRUE(SelectPort(m_simPort));
    Click(IDC_BTN_CONNECT);
    ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    CObjectInfoDlg& page = m_dlg.Realtime();
    m_dlg.CheckRadioButton(IDC_RADIO_PARAM, IDC_RADIO_FIRMWARE, IDC_RADIO_REALTIME);
    Click(IDC_RADIO_REALTIME);
    ASSERT_TRUE(page.IsRunning());
    ASSERT_TRUE(WaitFor([&] { return SimState("report") == "abd"; }));

    ASSERT_TRUE(m_sim.Ok("fault drop 3000"));
    const DWORD dropped = GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return !m_boxes.messageBoxes.empty(); }, 3000)) << "no box within 3 s";
    m_dlg.SendMessage(WM_DEVICE_LINK_LOST, 0, 0);   // the same loss reported again
    PumpFor(200);
    ASSERT_EQ(1u, m_boxes.messageBoxes.size());
    CString expected, caption;
    expected.LoadString(IDS_DEVICE_NOT_CONNECTED);
    caption.LoadString(IDS_CAPTION_ERROR);
    EXPECT_EQ(m_boxes.messageBoxes[0].text, expected);
    EXPECT_EQ(m_boxes.messageBoxes[0].caption, caption);
    EXPECT_EQ(m_boxes.messageBoxes[0].type, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(m_boxes.messageBoxes[0].owner, m_dlg.m_hWnd);
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Connect");
    EXPECT_FALSE(VersionShown());
    EXPECT_FALSE(page.IsRunning());
    EXPECT_EQ(WindowText(::GetDlgItem(page, IDC_BTN_START)), L"Start");
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    EXPECT_EQ(1, log.Count("Stop Realtime data show.\r\n")) << "the page and the main window both stopped the show";

    // Back after the drop's 3 s, on a new terminal behind the same COM port.
    while (GetTickCount() - dropped < 3500)
        Sleep(50);
    m_boxes.messageBoxes.clear();
    Click(IDC_BTN_CONNECT);
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Disconn.");
    EXPECT_TRUE(VersionShown());
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    EXPECT_EQ(SimState("report"), "normal");
    m_dlg.SendMessage(WM_DEVICE_LINK_LOST, 0, 0);   // late, from before the new connection
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
}

// The link pulled while a threshold calculation collects, before and after
// its 200th frame: the calculation ends as its Cancel would, the user is told
// once over a main window that takes input again, and nothing reaches the
// record.
TEST_F(MainDlgTest, APulledLinkEndsAThresholdCalculationAndTellsTheUserOnce)
{
    CObjectInfoDlg& page = m_dlg.Realtime();
    CSensingCollectorDlg& calculation = page.m_dlgSensingCollector;
    ASSERT_TRUE(SelectPort(m_simPort));
    for (bool okEnabled : {false, true}) {
        SCOPED_TRACE(okEnabled ? "OK enabled" : "OK still disabled");
        ASSERT_TRUE(m_sim.Ok("reset"));
        // 200 frames in 2 s, or 20 s at the module's own rate.
        ASSERT_TRUE(m_sim.Ok(okEnabled ? "config framerate 100" : "config framerate 10"));
        Click(IDC_BTN_CONNECT);
        ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
        m_dlg.CheckRadioButton(IDC_RADIO_PARAM, IDC_RADIO_FIRMWARE, IDC_RADIO_REALTIME);
        Click(IDC_RADIO_REALTIME);
        ASSERT_TRUE(page.IsRunning());
        const tagRadarParam before = m_dlg.GetRadarParam();

        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_CALC_THRES, BN_CLICKED),
                         (LPARAM)::GetDlgItem(page, IDC_BTN_CALC_THRES));
        ASSERT_TRUE(calculation.IsWindowVisible());
        ASSERT_FALSE(::IsWindowEnabled(m_dlg));
        HWND ok = ::GetDlgItem(calculation, IDOK);
        if (okEnabled) {
            ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(ok) != FALSE; }, 30000));
        } else {
            PumpFor(300);
            ASSERT_FALSE(::IsWindowEnabled(ok));
        }

        m_boxes.messageBoxes.clear();
        m_boxes.ownerEnabled.clear();
        ASSERT_TRUE(m_sim.Ok("fault drop 3000"));
        const DWORD dropped = GetTickCount();
        ASSERT_TRUE(PumpUntil([&] { return !m_boxes.messageBoxes.empty(); }, 5000)) << "no box within 5 s";
        PumpFor(200);
        ASSERT_EQ(1u, m_boxes.messageBoxes.size());
        CString expected;
        expected.LoadString(IDS_DEVICE_NOT_CONNECTED);
        EXPECT_EQ(m_boxes.messageBoxes[0].text, expected);
        EXPECT_EQ(m_boxes.messageBoxes[0].owner, m_dlg.m_hWnd);
        EXPECT_TRUE(m_boxes.ownerEnabled[0]) << "the box came up over a disabled main window";
        EXPECT_FALSE(calculation.IsWindowVisible());
        EXPECT_TRUE(::IsWindowEnabled(m_dlg));
        EXPECT_EQ(-1, page.m_nCalibCount);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_BTN_APPLY_THRES)));
        EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Connect");
        const tagRadarParam& after = m_dlg.GetRadarParam();
        for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
            EXPECT_EQ(before.TriggerGateThreshold[i], after.TriggerGateThreshold[i]) << i;
            EXPECT_EQ(before.HoldGateThreshold[i], after.HoldGateThreshold[i]) << i;
        }

        // Back after the drop's 3 s.
        while (GetTickCount() - dropped < 3500)
            Sleep(50);
    }
}

// "Set Sensor Config" whose write pulls the link: its own failure box, then
// the connection ends as for a link lost under a stream, and a new Connect
// works once the link is back.
TEST_F(MainDlgTest, ASetSensorConfigThatLosesTheLinkEndsTheConnection)
{
    ASSERT_TRUE(SelectPort(m_simPort));
    Click(IDC_BTN_CONNECT);
    ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    HWND param = ParamPage();
    ASSERT_TRUE(param);
    ASSERT_TRUE(m_sim.Ok("fault dropafter 3000 7"));   // the first write's word arrives; the line goes dead
    const DWORD dropped = GetTickCount();
    ::SendMessageW(param, WM_COMMAND, MAKEWPARAM(IDC_BTN_SET_SENSOR_CONFIG, BN_CLICKED),
                   (LPARAM)::GetDlgItem(param, IDC_BTN_SET_SENSOR_CONFIG));
    ASSERT_TRUE(PumpUntil([&] { return m_boxes.messageBoxes.size() >= 2; }, 5000)) << m_boxes.messageBoxes.size();
    PumpFor(200);
    ASSERT_EQ(2u, m_boxes.messageBoxes.size());
    CString failed, lost;
    failed.LoadString(IDS_SET_PARAM_FAILED);
    lost.LoadString(IDS_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(m_boxes.messageBoxes[0].text, failed);
    EXPECT_EQ(m_boxes.messageBoxes[1].text, lost);
    EXPECT_EQ(m_boxes.messageBoxes[1].owner, m_dlg.m_hWnd);
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Connect");
    EXPECT_FALSE(VersionShown());

    while (GetTickCount() - dropped < 3500)
        Sleep(50);
    m_boxes.messageBoxes.clear();
    Click(IDC_BTN_CONNECT);
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Disconn.");
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
}

TEST_F(MainDlgTest, ClosingDisconnectsStoresTheBaudRateAndWritesTheLog)
{
    ASSERT_TRUE(SelectPort(m_simPort));
    Click(IDC_BTN_CONNECT);
    ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    // Changed after connecting, so the stored 0 can come just from what closing reads out of the
    // field.
    m_dlg.SetDlgItemText(IDC_EDIT_BAUDRATE, L"abc");   // not a number: stored as 0
    // Whatever closing does has to be finished when this returns, since the module's state and the
    // files are read right after it.
    m_dlg.DestroyWindow();

    EXPECT_EQ(SimState("function"), "100");
    std::string config = ReadWholeFile(ProgramFile(L"appConfig.xml"));
    EXPECT_NE(config.find("BaudRate=\"0\""), std::string::npos) << config;

    // The newest log file of this run holds the transfer's line.
    WIN32_FIND_DATAW found;
    std::wstring newest;
    HANDLE search = FindFirstFileW(ProgramFile(L"Log\\PARM707KT05_RB37TOOL_*.log").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        // The names are compared as text, so the newest file is the one whose name sorts last.
        if (newest < found.cFileName)
            newest = found.cFileName;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::string log = ReadWholeFile(ProgramFile((L"Log\\" + newest).c_str()));
    EXPECT_NE(log.find("ReadSetting_RadarOperatorConfig, result: Success\r\n"), std::string::npos) << log;
    // Checks the first two characters of the file, the start of a year such as 2024.
    EXPECT_EQ(log.compare(0, 2, "20"), 0) << "lines carry a time stamp";
}

TEST(MainDlgLanguage, ChineseTemplateAndTexts)
{
    CModalRecorder boxes;
    LoadAppConfig();
    AfxSetUILanguage(kChinese);
    ASSERT_TRUE(RegisterMainDialogClass());
    CVORN_Parm707KT05_RB37ToolDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_MAIN_DIALOG, nullptr));
    CString connect, refresh;
    dlg.GetDlgItemText(IDC_BTN_CONNECT, connect);
    dlg.GetDlgItemText(IDC_BTN_REFRESH, refresh);
    EXPECT_EQ(connect, L"\u8fde\u63a5\u8bbe\u5907");   // 连接设备
    EXPECT_EQ(refresh, L"\u5237\u65b0");               // 刷新
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO_PORT))->ResetContent();
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_CONNECT, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, IDC_BTN_CONNECT));
    ASSERT_EQ(boxes.messageBoxes.size(), 1u);
    EXPECT_EQ(boxes.messageBoxes[0].text, L"\u65e0\u4e32\u53e3\u8bbe\u5907");   // 无串口设备
    EXPECT_EQ(boxes.messageBoxes[0].caption, L"\u9519\u8bef");                  // 错误
    dlg.DestroyWindow();
    AfxSetUILanguage(0);
}

TEST_F(MainDlgTest, SizeMessagesThatChangeNothing)
{
    const CSize first = ClientSize(m_dlg);
    const std::vector<Placement> layout = Layout(m_dlg);
    struct Case {
        const char* name;
        UINT type;
        int cx;
    };
    // The messages are sent by hand while the window keeps its real size. The first two name half
    // the width, so treating them as a real size would change the scale; the third would repeat a
    // layout already in place.
    const Case cases[] = {
        {"minimised", SIZE_MINIMIZED, first.cx / 2},
        {"another window maximised", SIZE_MAXHIDE, first.cx / 2},
        {"the size already laid out", SIZE_RESTORED, first.cx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dlg.SendMessage(WM_SIZE, c.type, MAKELPARAM(c.cx, first.cy));
        EXPECT_EQ(m_dlg.Scale(), 1.0);
        EXPECT_EQ(Moved(layout, Layout(m_dlg), true), "") << "no window moved or got a new font";
    }
}

TEST_F(MainDlgTest, HalfWidthHalvesTheScaleAndTheFonts)
{
    HWND gateMax = ::GetDlgItem(ParamPage(), IDC_EDIT_GATE_MAX);
    ASSERT_EQ(FontHeight(gateMax), -12) << "9 pt at 96 dpi";
    HWND firmware = ::FindWindowExW(m_dlg, nullptr, nullptr, L"DownloadDlg");
    ASSERT_NE(firmware, nullptr);
    HWND native = ::GetWindow(firmware, GW_CHILD);
    ASSERT_NE(native, nullptr) << "the firmware page's controls are native windows";
    RECT nativeFirst;
    ::GetWindowRect(native, &nativeFirst);
    ::MapWindowPoints(nullptr, firmware, reinterpret_cast<POINT*>(&nativeFirst), 2);
    const CSize first = ClientSize(m_dlg);
    // Samples on the realtime page's energy chart, and working thresholds.
    CObjectInfoDlg& realtime = m_dlg.Realtime();
    for (int i = 0; i < 16; ++i)
        realtime.m_dTriggerThreshold[i] = 40.0 + i;
    const std::vector<double> energies(16, 33.0);
    realtime.m_EnergyWaveWnd.m_Waves[0].Buffer.AppendData(energies.data(), 16);

    // Half the width, rounded up so that the factor is not below one half.
    SetClientSize(m_dlg, (first.cx + 1) / 2, first.cy);
    ASSERT_EQ(ClientSize(m_dlg), CSize((first.cx + 1) / 2, first.cy));
    const double sx = static_cast<double>((first.cx + 1) / 2) / first.cx;
    EXPECT_EQ(m_dlg.Scale(), sx) << "the smaller factor";
    EXPECT_NEAR(m_dlg.Scale(), 0.5, 0.002);
    EXPECT_EQ(FontHeight(gateMax), -6);
    EXPECT_EQ(FontHeight(m_dlg.GetDlgItem(IDC_BTN_CONNECT)->m_hWnd), -6);
    // The realtime page's charts are set up again for the new scale: strips
    // of half their size, the samples gone, the working thresholds back.
    EXPECT_EQ(realtime.m_dScale, sx);
    for (CWaveWnd* chart : {&realtime.m_EnergyWaveWnd, &realtime.m_DistanceWaveWnd}) {
        EXPECT_EQ(25, chart->m_AxisLeft.Size);
        EXPECT_EQ(12, chart->m_AxisBottom.Size);
    }
    {
        CWaveBuffer& samples = realtime.m_EnergyWaveWnd.m_Waves[0].Buffer;
        CWaveBuffer& trigger = realtime.m_EnergyWaveWnd.m_Waves[1].Buffer;
        CAutoBaseLock holdSamples(&samples.m_lock);
        CAutoBaseLock holdTrigger(&trigger.m_lock);
        ASSERT_TRUE(samples.m_pWindow && trigger.m_pWindow && samples.m_nFramesKept > 0);
        const double* last = reinterpret_cast<const double*>(samples.m_pWindow) + (samples.m_nFramesKept - 1) * 16;
        const double* lines = reinterpret_cast<const double*>(trigger.m_pWindow) + (trigger.m_nFramesKept - 1) * 16;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(0.0, last[i]) << i;
            EXPECT_EQ(40.0 + i, lines[i]) << i;
        }
    }

    // The firmware page laid its controls out for its new size first; the
    // tool's placement comes after it and holds.
    RECT nativeNow;
    ::GetWindowRect(native, &nativeNow);
    ::MapWindowPoints(nullptr, firmware, reinterpret_cast<POINT*>(&nativeNow), 2);
    EXPECT_EQ(nativeNow.left, static_cast<int>(nativeFirst.left * sx));
    EXPECT_EQ(nativeNow.right, static_cast<int>(nativeFirst.right * sx));
    EXPECT_EQ(nativeNow.top, nativeFirst.top);
    EXPECT_EQ(nativeNow.bottom, nativeFirst.bottom);
}

TEST_F(MainDlgTest, MinimiseThenRestoreMovesNothing)
{
    const CSize first = ClientSize(m_dlg);
    // Starting from a scale other than 1.0 makes a fall back to the template's layout visible as
    // well.
    SetClientSize(m_dlg, (first.cx + 1) / 2, first.cy);
    const std::vector<Placement> layout = Layout(m_dlg);
    const double scale = m_dlg.Scale();
    // Drops the messages from creation and resizing, so that what follows comes from minimising
    // and restoring.
    m_dlg.sizes.clear();

    m_dlg.ShowWindow(SW_MINIMIZE);
    m_dlg.ShowWindow(SW_RESTORE);
    bool restoredToTheSameSize = false;
    for (const auto& m : m_dlg.sizes)
        restoredToTheSameSize |= m.type == SIZE_RESTORED && m.cx == (first.cx + 1) / 2 && m.cy == first.cy;
    // Without such a message the dialog would have had nothing to ignore and the checks below
    // would prove nothing.
    ASSERT_TRUE(restoredToTheSameSize) << "restoring sends the size the window had";
    EXPECT_EQ(m_dlg.Scale(), scale);
    EXPECT_EQ(Moved(layout, Layout(m_dlg), true), "") << "no window moved or got a new font";
}

TEST_F(MainDlgTest, MaximiseThenRestorePutsEveryWindowBack)
{
    const CSize first = ClientSize(m_dlg);
    const std::vector<Placement> layout = Layout(m_dlg);
    // Fonts may be created anew on the way back, so this test compares their heights and leaves
    // the handles out by passing false to Moved.
    std::vector<int> heights;
    for (const Placement& p : layout)
        heights.push_back(FontHeight(p.hWnd));

    m_dlg.ShowWindow(SW_MAXIMIZE);
    // If the window could not grow, the return to the first size would hold without any work done.
    ASSERT_NE(ClientSize(m_dlg), first) << "maximised";
    EXPECT_NE(m_dlg.Scale(), 1.0);
    EXPECT_NE(Moved(layout, Layout(m_dlg), false), "");

    m_dlg.ShowWindow(SW_RESTORE);
    ASSERT_EQ(ClientSize(m_dlg), first);
    EXPECT_EQ(m_dlg.Scale(), 1.0);
    EXPECT_EQ(Moved(layout, Layout(m_dlg), false), "") << "every window back on its first rectangle";
    for (size_t i = 0; i < layout.size(); ++i)
        EXPECT_EQ(FontHeight(layout[i].hWnd), heights[i]) << "window " << i;
}

TEST_F(MainDlgTest, SizeBeforeTheLayoutIsRecordedChangesNothing)
{
    // A window created normally serves as the reference; it is destroyed before the second one is
    // made.
    const std::vector<Placement> layout = Layout(m_dlg);
    const CSize first = ClientSize(m_dlg);
    m_dlg.DestroyWindow();
    ProbeMainDlg early;
    early.sizeBeforeInit = true;
    ASSERT_TRUE(early.Create(IDD_MAIN_DIALOG, nullptr));
    EXPECT_EQ(early.Scale(), 1.0);
    ASSERT_EQ(ClientSize(early), first);
    // The second window has different handles, which Moved would report, so the rectangles are
    // compared here directly, index by index.
    const std::vector<Placement> earlyLayout = Layout(early);
    ASSERT_EQ(earlyLayout.size(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i)
        EXPECT_TRUE(EqualRect(&layout[i].rect, &earlyLayout[i].rect)) << "window " << i;

    // The layout recorded is the template's: half the width halves the scale.
    SetClientSize(early, (first.cx + 1) / 2, first.cy);
    EXPECT_NEAR(early.Scale(), 0.5, 0.002);
    early.DestroyWindow();
}
