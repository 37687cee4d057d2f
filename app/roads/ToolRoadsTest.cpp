// The user's roads through the main window, the parameter page and the
// firmware page, each in English and in Chinese: the first start, parameters
// set, kept in a file and read back from the module, a firmware download; and the link pulled while
// parameters are set or an image goes down.
#include "RoadFixture.h"
#include "RoadTexts.h"

#include "AppStrings_rc.h"
#include "FirmwareStrings_rc.h"
#include "MainDlg_rc.h"
#include "ParamPage_rc.h"

#include <cmath>

namespace {

// The simulator's version and serial number for these roads.
const char kVersion[] = "V7.31.26122701";
const char kSerial[] = "RB37ROAD0001";

// Raw threshold values the module holds for the first start: every gate its own.
unsigned long TriggerRaw(int gate) { return 1000ul + 250ul * static_cast<unsigned long>(gate); }
unsigned long HoldRaw(int gate) { return 500ul + 100ul * static_cast<unsigned long>(gate); }
double RawToDb(unsigned long raw) { return 10.0 * std::log10(static_cast<double>(raw)); }
// An edit's number; NaN when it holds none.
double ShownNumber(HWND edit)
{
    const std::wstring text = WindowText(edit);
    wchar_t* end = nullptr;
    const double value = wcstod(text.c_str(), &end);
    return !text.empty() && end && *end == 0 ? value : NAN;
}
int TriggerEdit(int gate) { return IDC_EDIT_TRIGGER_THRESHOLD_00 + gate; }
int HoldEdit(int gate) { return IDC_EDIT_HOLD_THRESHOLD_00 + gate; }

class ToolRoad : public CUserRoad {
protected:
    // The module's 37 parameters as the simulator lists them.
    std::string SimParams() { return m_sim.Command("params"); }
    // A 64 KiB image beside the tool as its firmware file, the firmware page
    // shown and the module queried; *bytes the image.
    void ShowFirmwarePageWithImage(std::string* bytes)
    {
        const std::wstring image = ToolFile(L"road-firmware.bin");
        *bytes = RoadFirmwareImage(64 * 1024);
        ASSERT_TRUE(WriteWholeFile(image, *bytes));
        StartTool(SettingsFile("  <Download DownloadFilePath=\"" + RoadNarrow(image) + "\"/>\n"));
        ChoosePort();
        ASSERT_TRUE(ShowFirmwarePage());
        ASSERT_TRUE(QueryFirmware());
    }
    // Every trigger threshold of the page typed as text.
    void TypeEveryTrigger(HWND page, const wchar_t* text)
    {
        for (int gate = 0; gate < 16; ++gate)
            TypeInto(GetDlgItem(page, TriggerEdit(gate)), text, GetDlgItem(page, TriggerEdit((gate + 1) % 16)));
    }
    // The bytes of the image the module has taken so far.
    unsigned long ImageBytes()
    {
        const std::string size = CSimControlClient::Field(m_sim.Command("image"), "size");
        return size.empty() ? 0 : std::stoul(size);
    }
};

}  // namespace

TEST_P(ToolRoad, FirstStartConnectsShowsTheModuleAndLeavesItsSettingsAndLog)
{
    ASSERT_EQ(PRIMARYLANGID(GetParam().resources), PRIMARYLANGID(GetUserDefaultUILanguage()))
        << "without settings the tool speaks the system's language: run the " << GetParam().name
        << " roads in that locale (scripts/roads-run.sh does)";
    const std::wstring logFolder = ToolFile(L"Log");
    RemoveFolderTree(logFolder);
    ASSERT_TRUE(m_sim.Ok(std::string("config version ") + kVersion));
    ASSERT_TRUE(m_sim.Ok(std::string("config serial ") + kSerial));
    for (int gate = 0; gate < 16; ++gate) {
        ASSERT_TRUE(m_sim.Ok("set " + std::to_string(0x10 + gate) + " " + std::to_string(TriggerRaw(gate))));
        ASSERT_TRUE(m_sim.Ok("set " + std::to_string(0x20 + gate) + " " + std::to_string(HoldRaw(gate))));
    }
    ASSERT_TRUE(m_sim.Ok("set 1 12"));   // GateMax
    ASSERT_TRUE(m_sim.Ok("set 4 9"));    // absence delay, seconds

    StartTool(std::string());
    EXPECT_EQ(Text(IDS_CONNECT), WindowText(GetDlgItem(Main(), IDC_BTN_CONNECT)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Main(), IDC_STATIC_VERSION)));
    HWND page = Page(IDC_EDIT_TRIGGER_THRESHOLD_00);
    ASSERT_TRUE(page);
    EXPECT_TRUE(IsWindowVisible(page)) << "the parameter page is the first page";

    Connect();
    EXPECT_EQ(L"Version\uFF1A" + RoadWiden(kVersion) + L"\r\nSN:" + RoadWiden(kSerial),
              WindowText(GetDlgItem(Main(), IDC_STATIC_VERSION)));
    EXPECT_EQ(L"12", WindowText(GetDlgItem(page, IDC_EDIT_GATE_MAX)));
    EXPECT_EQ(L"9", WindowText(GetDlgItem(page, IDC_EDIT_DISAPPEAR_DELAY)));
    for (int gate = 0; gate < 16; ++gate) {
        // dB, rounded to two decimals at most
        EXPECT_NEAR(RawToDb(TriggerRaw(gate)), ShownNumber(GetDlgItem(page, TriggerEdit(gate))), 0.005) << gate;
        EXPECT_NEAR(RawToDb(HoldRaw(gate)), ShownNumber(GetDlgItem(page, HoldEdit(gate))), 0.005) << gate;
    }

    Click(Main(), IDC_BTN_CONNECT);   // Disconnect
    EXPECT_TRUE(WaitForText(GetDlgItem(Main(), IDC_BTN_CONNECT), Text(IDS_CONNECT)));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(GetDlgItem(Main(), IDC_STATIC_VERSION)); }));
    EXPECT_TRUE(NoPopup());
    EXPECT_EQ("100", SimState("function")) << "disconnecting sets the function mode";
    FinalScreen("first-start");
    CloseTool();

    const std::string settings = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, settings.find("BaudRate=\"115200\"")) << settings;
    EXPECT_NE(std::string::npos, settings.find("<ParamSetting")) << settings;
    EXPECT_NE(std::string::npos, settings.find("TriggerGate0Threshold=\"" + FileDb(TriggerRaw(0)) + "\"")) << settings;
    const std::vector<std::wstring> logs = FilesIn(logFolder, L"*.log");
    ASSERT_EQ(1u, logs.size()) << "one log file of this run";
    const std::string log = ReadWholeFile(logFolder + L"\\" + logs[0]);
    EXPECT_NE(std::string::npos, log.find("ReadSetting_RadarOperatorConfig, result: Success")) << log;
}

TEST_P(ToolRoad, AThresholdSetReachesTheModuleAndAParameterFileBringsTheFieldBack)
{
    StartTool(SettingsFile());
    Connect();
    HWND page = Page(IDC_EDIT_TRIGGER_THRESHOLD_00);
    ASSERT_TRUE(page);
    const unsigned long before[3] = {SimValue(0), SimValue(2), SimValue(3)};

    TypeInto(GetDlgItem(page, TriggerEdit(3)), L"45.5", GetDlgItem(page, TriggerEdit(4)));
    Click(page, IDC_BTN_SET_SENSOR_CONFIG);
    const ShownBox set = AnswerMessageBox();
    EXPECT_EQ(Text(IDS_CAPTION_SUCCESS), set.caption);
    EXPECT_EQ(Text(IDS_SET_PARAM_SUCCEEDED), set.text);
    EXPECT_EQ(static_cast<unsigned long>(std::llround(std::pow(10.0, 4.55))), SimValue(0x13));
    // What the page does not show goes back as it was read.
    EXPECT_EQ(before[0], SimValue(0));
    EXPECT_EQ(before[1], SimValue(2));
    EXPECT_EQ(before[2], SimValue(3));

    const std::wstring file = ToolFile(L"road-parameters.xml");
    DeleteFileW(file.c_str());
    Click(page, IDC_BTN_SAVE_CONFIG_FILE);
    AnswerFileDialog(file);
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(Main()) != FALSE; }));
    EXPECT_TRUE(NoPopup());

    TypeInto(GetDlgItem(page, TriggerEdit(3)), L"12", GetDlgItem(page, TriggerEdit(4)));
    EXPECT_EQ(L"12", WindowText(GetDlgItem(page, TriggerEdit(3))));
    Click(page, IDC_BTN_LOAD_CONFIG_FILE);
    AnswerFileDialog(file);
    EXPECT_TRUE(WaitForText(GetDlgItem(page, TriggerEdit(3)), L"45.5"));
    EXPECT_TRUE(NoPopup());

    // The module changes it; Read brings the module's value onto the page,
    // and closing keeps what the page shows.
    ASSERT_TRUE(m_sim.Ok("set " + std::to_string(0x13) + " 100"));
    Click(page, IDC_BTN_READ_SENSOR_CONFIG);
    const ShownBox read = AnswerMessageBox();
    EXPECT_EQ(Text(IDS_CAPTION_SUCCESS), read.caption);
    EXPECT_EQ(Text(IDS_READ_PARAM_SUCCEEDED), read.text);
    EXPECT_EQ(L"20", WindowText(GetDlgItem(page, TriggerEdit(3))));
    FinalScreen("parameters");
    CloseTool();
    const std::string settings = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, settings.find("TriggerGate3Threshold=\"20.00\"")) << settings;
}

TEST_P(ToolRoad, AFirmwareImageDownloadedReachesTheModuleExactly)
{
    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(ShowFirmwarePageWithImage(&bytes));
    ASSERT_TRUE(StartDownload());
    ASSERT_TRUE(WaitForDownloadEnd());
    EXPECT_TRUE(ShownTextHolds(RoadPrefix(Text(IDS_FW_DOWNLOAD_SUCCESSFUL))));
    EXPECT_TRUE(NoPopup());
    const std::string state = m_sim.Command("image");
    EXPECT_EQ("1", CSimControlClient::Field(state, "complete")) << state;
    EXPECT_EQ(bytes, ReadWholeFile(SimFile("firmware.bin")));
    FinalScreen("firmware");
}

// The link pulled while the parameters go out in chunks: after the first
// chunk the module holds a mix of old and new values, and the tool says the
// setting failed.
TEST_P(ToolRoad, LinkPulledWhileSettingParametersIsReportedAsAFailure)
{
    ASSERT_TRUE(m_sim.Ok("config buffersize 72"));   // ten pairs a chunk: four chunks
    StartTool(SettingsFile());
    Connect();
    HWND page = Page(IDC_EDIT_TRIGGER_THRESHOLD_00);
    ASSERT_TRUE(page);
    const std::string old = SimParams();
    TypeEveryTrigger(page, L"50");
    ASSERT_TRUE(m_sim.Ok("fault dropafter 3000 7 1"));   // the second chunk never arrives
    Click(page, IDC_BTN_SET_SENSOR_CONFIG);
    const ShownBox failed = AnswerMessageBox(30000);
    EXPECT_EQ(Text(IDS_CAPTION_ERROR), failed.caption);
    EXPECT_EQ(Text(IDS_SET_PARAM_FAILED), failed.text);
    const std::string now = SimParams();
    EXPECT_NE(old, now) << "the first chunk was taken";
    EXPECT_NE(100000ul, SimValue(0x1F)) << "the last chunk never came";
    // Then the connection ends as for a link lost under a stream: told once,
    // "Connect" shown.
    const ShownBox lost = AnswerMessageBox(10000);
    EXPECT_EQ(Text(IDS_CAPTION_ERROR), lost.caption);
    EXPECT_EQ(Text(IDS_DEVICE_NOT_CONNECTED), lost.text);
    EXPECT_TRUE(NoPopup()) << "told once";
    EXPECT_EQ(Text(IDS_CONNECT), WindowText(GetDlgItem(Main(), IDC_BTN_CONNECT)));
    FinalScreen("set-link-pulled");

    // The link back: connect again, set again, and now the whole record is there.
    Sleep(3500);
    Reconnect();
    TypeEveryTrigger(page, L"50");
    Click(page, IDC_BTN_SET_SENSOR_CONFIG);
    EXPECT_EQ(Text(IDS_SET_PARAM_SUCCEEDED), AnswerMessageBox().text);
    for (int gate = 0; gate < 16; ++gate)
        EXPECT_EQ(100000ul, SimValue(0x10 + gate)) << gate;
}

TEST_P(ToolRoad, LinkPulledDuringADownloadFailsItAndTheNextDownloadIsExact)
{
    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(ShowFirmwarePageWithImage(&bytes));
    ASSERT_TRUE(StartDownload());
    ASSERT_TRUE(WaitFor([&] { return ImageBytes() >= 8192; }, 30000)) << "the download is under way";
    ASSERT_TRUE(m_sim.Ok("fault drop 3000"));
    ASSERT_TRUE(WaitForDownloadEnd(60000)) << "the download ends when the link goes";
    EXPECT_TRUE(ShownTextHolds(RoadPrefix(Text(IDS_FW_PACKET_FAILED))));
    EXPECT_FALSE(ShownTextHolds(RoadPrefix(Text(IDS_FW_DOWNLOAD_SUCCESSFUL))));
    EXPECT_TRUE(NoPopup());
    FinalScreen("download-link-pulled");

    Sleep(3500);   // the link back
    ASSERT_TRUE(QueryFirmware());
    ASSERT_TRUE(StartDownload());
    ASSERT_TRUE(WaitForDownloadEnd());
    EXPECT_TRUE(ShownTextHolds(RoadPrefix(Text(IDS_FW_DOWNLOAD_SUCCESSFUL))));
    EXPECT_EQ("1", CSimControlClient::Field(m_sim.Command("image"), "complete"));
    EXPECT_EQ(bytes, ReadWholeFile(SimFile("firmware.bin")));
}

VORN_ROADS_IN_BOTH_LANGUAGES(ToolRoad);
