// The user's road through the data page, in English and in Chinese: a
// capture holds what the module sent and its replay draws the same charts;
// and the link pulled during a capture.
#include "RoadFixture.h"
#include "RoadTexts.h"
#include "SimReportRecord.h"

#include "AppStrings_rc.h"
#include "DataPage_rc.h"
#include "MainDlg_rc.h"

namespace {

class CaptureRoad : public CUserRoad {
protected:
    // The captures' folder beside the tool, emptied.
    std::wstring Folder()
    {
        const std::wstring folder = ToolFile(L"RoadCaptures");
        RemoveFolderTree(folder);
        return folder;
    }
    // The tool started with this capture time and folder, connected, on the
    // data page with a capture of the walking scene under way.
    void StartCapture(const std::wstring& folder, int seconds, HWND* page)
    {
        StartTool(SettingsFile("  <DataProcess ScanTime=\"" + std::to_string(seconds) + "\" SaveFilePath=\"" +
                               RoadNarrow(folder) + "\"/>\n"));
        Connect();
        ASSERT_TRUE(m_sim.Ok("scene walk"));
        *page = ShowPage(IDC_RADIO_DATA, IDC_BTN_CAPTURE);
        ASSERT_TRUE(*page);
        HWND capture = GetDlgItem(*page, IDC_BTN_CAPTURE);
        Click(capture);
        ASSERT_TRUE(WaitForText(capture, Text(IDS_STOP_CAPTURE)));
    }
    // The one capture file of the folder.
    void CaptureFile(const std::wstring& folder, std::wstring* path)
    {
        const std::vector<std::wstring> files = FilesIn(folder, L"*.dat");
        ASSERT_EQ(1u, files.size());
        *path = folder + L"\\" + files[0];
    }
    // The file is normal-mode bytes that still waited, then the start of
    // what the module sent in ABD mode; *missing what it sent after that.
    void ExpectTheStartOfWhatWasSent(const std::string& bytes, size_t* missing)
    {
        const ReportRecord record = ReadRecord();
        const size_t start = AbdStart(bytes, record);
        ASSERT_NE(std::string::npos, start) << "the file is not what the module sent: " << bytes.size()
                                            << " bytes, " << record.abd.size() << " sent in ABD mode";
        *missing = record.abd.size() - (bytes.size() - start);
    }
    // "Load Data" with this file, until the replay ends.
    void Replay(HWND page, const std::wstring& path)
    {
        Click(page, IDC_BTN_LOAD_DATA);
        AnswerFileDialog(path);
        EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(page, IDC_EDIT_SCAN_TIME)) != FALSE; }, 20000))
            << "the replay ends";
        EXPECT_TRUE(NoPopup());
    }
};

}  // namespace

TEST_P(CaptureRoad, ACaptureHoldsWhatTheModuleSentAndItsReplayDrawsTheSameCharts)
{
    const std::wstring folder = Folder();
    HWND page = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartCapture(folder, 10, &page));
    HWND capture = GetDlgItem(page, IDC_BTN_CAPTURE);
    EXPECT_TRUE(WaitForText(capture, Text(IDS_CAPTURE_DATA), 30000)) << "100 frames at 10 a second";
    EXPECT_TRUE(NoPopup());
    EXPECT_TRUE(WaitFor([&] { return SimState("report") == "normal"; }));

    std::wstring path;
    ASSERT_NO_FATAL_FAILURE(CaptureFile(folder, &path));
    const std::string bytes = ReadWholeFile(path);
    size_t missing = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectTheStartOfWhatWasSent(bytes, &missing));
    EXPECT_GE(DataFrameEnds(bytes).size(), 100u);
    // What the module sent after the 100th frame, before it left ABD mode, is
    // not part of the capture; everything before it is.
    EXPECT_LE(missing, 256u);
    EXPECT_EQ("0", SimState("lostbytes"));
    const ScreenPixels captured = SettledPixels(page);

    Click(Main(), IDC_BTN_CONNECT);   // Disconnect
    ASSERT_TRUE(WaitForText(GetDlgItem(Main(), IDC_BTN_CONNECT), Text(IDS_CONNECT)));
    Replay(page, path);
    EXPECT_TRUE(SettledPixels(page) == captured) << "the replay drew other charts than the capture";
    FinalScreen("capture-replayed");
}

// The link pulled during a capture: the capture ends, its file holds every
// byte the tool received before the drop, closed, and replays.
TEST_P(CaptureRoad, LinkPulledDuringACaptureKeepsWhatCameAndTheFileReplays)
{
    const std::wstring folder = Folder();
    HWND page = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartCapture(folder, 60, &page));
    HWND capture = GetDlgItem(page, IDC_BTN_CAPTURE);
    Sleep(4000);
    ASSERT_TRUE(m_sim.Ok("fault drop 5000"));
    EXPECT_TRUE(WaitForText(capture, Text(IDS_CAPTURE_DATA), 3000)) << "the capture still runs";
    const ShownBox told = AnswerMessageBox(3000);
    EXPECT_EQ(Text(IDS_CAPTION_ERROR), told.caption);
    EXPECT_EQ(Text(IDS_DEVICE_NOT_CONNECTED), told.text);
    EXPECT_TRUE(NoPopup()) << "told once";
    EXPECT_EQ(Text(IDS_CONNECT), WindowText(GetDlgItem(Main(), IDC_BTN_CONNECT)));

    std::wstring path;
    ASSERT_NO_FATAL_FAILURE(CaptureFile(folder, &path));
    // Closed: it opens with no sharing at all.
    HANDLE exclusive = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, exclusive) << "the capture file is still open";
    if (exclusive != INVALID_HANDLE_VALUE)
        CloseHandle(exclusive);
    const std::string bytes = ReadWholeFile(path);
    size_t missing = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectTheStartOfWhatWasSent(bytes, &missing));
    EXPECT_GE(DataFrameEnds(bytes).size(), 30u) << "about 4 s at 10 frames a second";
    // Only what was still on its way when the line went is missing: less
    // than a read's worth.
    EXPECT_LT(missing, 1024u);

    Replay(page, path);
    FinalScreen("capture-link-pulled");
}

VORN_ROADS_IN_BOTH_LANGUAGES(CaptureRoad);
