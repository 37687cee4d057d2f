// The main window with real windows under Wine, connected through a real COM
// port to the simulated module. Message boxes are answered by the
// framework's recorder.
#include "AppConfig.h"
#include "AppStrings_rc.h"
#include "MainDlg.h"
#include "MainDlg_rc.h"
#include "ParamPage_rc.h"
#include "SimControlClient.h"
#include "TestSupport.h"
#include "ToolApp.h"
#include "VORN_Common.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

class MainDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ResetConfig();
        AfxSetUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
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
    CModalRecorder m_boxes;
    CVORN_Parm707KT05_RB37ToolDlg m_dlg;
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
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg, IDC_STATIC_PAGE_AREA)));
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_RADIO_PARAM), BST_CHECKED);
    ASSERT_NE(ParamPage(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(ParamPage())) << "the parameter page is shown first";
    int index = Ports()->FindStringExact(-1, m_simPort.c_str());
    ASSERT_GE(index, 0) << "the simulated module's port is listed";
    EXPECT_EQ(static_cast<int>(Ports()->GetItemData(index)), CSimControlClient::ComPortFromEnvironment());
    EXPECT_EQ(Ports()->GetCurSel(), 0);
}

TEST_F(MainDlgTest, ConnectReadsTheModuleAndDisconnectRestoresFunctionMode)
{
    ASSERT_TRUE(m_sim.Ok("config version V9.87.654"));
    ASSERT_TRUE(m_sim.Ok("config serial SN-0042"));
    ASSERT_TRUE(m_sim.Ok("set 0x0001 12"));
    ASSERT_TRUE(m_sim.Ok("set 0x0015 1000"));     // trigger threshold of gate 5: 30 dB
    ASSERT_TRUE(m_sim.Ok("set 0x0020 1"));        // hold threshold of gate 0: 0 dB
    ASSERT_TRUE(SelectPort(m_simPort));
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
    struct Case {
        const char* name;
        const char* simFault;   // before the click
        bool emptyPortList;
        const wchar_t* port;
        UINT text;
        UINT flags;
        const wchar_t* buttonAfter;
    };
    const Case cases[] = {
        {"no port", nullptr, true, nullptr, IDS_NO_DEVICE, MB_ICONERROR | MB_TOPMOST, L"Connect"},
        {"open fails", "fault noanswer 2", false, nullptr, IDS_OPEN_DEVICE_FAILED, MB_ICONERROR | MB_TOPMOST, L"Connect"},
        {"mode switch refused", "fault refuse 0x62", false, nullptr, IDS_SET_DATA_TRANSFER_FAILED, MB_ICONERROR, L"Disconn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_sim.Ok("reset"));
        ResetConfig();
        ASSERT_EQ(GetAppConfigNode().GetAttributeValue("BaudRate"), nullptr);
        m_dlg.SetDlgItemText(IDC_EDIT_BAUDRATE, L"57600");
        m_boxes.messageBoxes.clear();
        if (c.emptyPortList) {
            Ports()->ResetContent();
        } else {
            Click(IDC_BTN_REFRESH);
            ASSERT_TRUE(SelectPort(m_simPort));
        }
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
    HWND page = ::FindWindowExW(m_dlg, nullptr, nullptr, L"DownloadDlg");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(::IsWindowVisible(page));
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
    m_dlg.CheckRadioButton(IDC_RADIO_PARAM, IDC_RADIO_FIRMWARE, IDC_RADIO_FIRMWARE);
    Click(IDC_RADIO_FIRMWARE);
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    EXPECT_EQ(Text(IDC_BTN_CONNECT), L"Connect");
    EXPECT_EQ(SimState("function"), "100");
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
}

TEST_F(MainDlgTest, ClosingDisconnectsStoresTheBaudRateAndWritesTheLog)
{
    ASSERT_TRUE(SelectPort(m_simPort));
    Click(IDC_BTN_CONNECT);
    ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    m_dlg.SetDlgItemText(IDC_EDIT_BAUDRATE, L"abc");   // not a number: stored as 0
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
        if (newest < found.cFileName)
            newest = found.cFileName;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::string log = ReadWholeFile(ProgramFile((L"Log\\" + newest).c_str()));
    EXPECT_NE(log.find("ReadSetting_RadarOperatorConfig, result: Success\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.compare(0, 2, "20"), 0) << "lines carry a time stamp";
}

TEST(MainDlgLanguage, ChineseTemplateAndTexts)
{
    CModalRecorder boxes;
    LoadAppConfig();
    AfxSetUILanguage(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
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
