// The data page inside the main window, connected through a real COM port
// to the simulated module: its button, its reset on connecting, its stop
// before a connection, a disconnection or a close, and its charts' scale.
#include "ABDFrame.h"
#include "AppConfig.h"
#include "MainDlg.h"
#include "MainDlg_rc.h"
#include "SimControlClient.h"
#include "TestLanguages.h"
#include "TestSupport.h"
#include "ToolApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Opens protected members of the main window to the tests without changing its behaviour.
class ProbeMainDlg : public CVORN_Parm707KT05_RB37ToolDlg {
public:
    CDataProcessDlg& DataPage() { return m_dlgDataProcess; }
    double Scale() const { return m_dScale; }
};

// The newest frame of a chart wave.
std::vector<double> NewestFrame(CWaveWnd& chart, int wave)
{
    CWaveBuffer& b = chart.m_Waves[wave].Buffer;
    CAutoBaseLock lock(b.m_lock);
    if (!b.m_pWindow || b.m_nSampleType != SAMPLE_TYPE_DOUBLE || b.m_nFramesKept < 1)
        return {};
    std::vector<double> frame(static_cast<size_t>(b.m_nFrameLength));
    const long long start = static_cast<long long>(b.m_nFramesKept - 1) * b.m_nFrameLength;
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = b.ValueAt(start + static_cast<long long>(i));
    return frame;
}

class MainDlgDataPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ASSERT_TRUE(m_sim.Ok("config framerate 100"));
        DeleteFileW(ProgramFile(L"appConfig.xml").c_str());
        theAppConfig.LoadBuffer("", 0);
        LoadAppConfig();
        AfxSetUILanguage(kEnglish);
        ASSERT_TRUE(RegisterMainDialogClass());
        ASSERT_TRUE(m_dlg.Create(IDD_MAIN_DIALOG, nullptr));
        CComboBox* ports = static_cast<CComboBox*>(m_dlg.GetDlgItem(IDC_COMBO_PORT));
        const std::wstring port = L"COM" + std::to_wstring(CSimControlClient::ComPortFromEnvironment());
        ports->SetCurSel(ports->FindStringExact(-1, port.c_str()));
    }
    void TearDown() override
    {
        if (m_dlg.m_hWnd)
            m_dlg.DestroyWindow();
    }
    void Click(CWnd& window, int id)
    {
        window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(window, id));
    }
    std::string SimState(const char* key) { return CSimControlClient::Field(m_sim.Command("state"), key); }
    // Shows the data page and starts a capture that would run for a minute.
    void StartLongCapture()
    {
        Click(m_dlg, IDC_RADIO_DATA);
        CDataProcessDlg& page = m_dlg.DataPage();
        SetDlgItemTextW(page, IDC_EDIT_SAVE_FOLDER, ScratchPath(L"captures").c_str());
        page.m_nScanTime = 600;
        page.ResetScan();
        Click(page, IDC_BTN_CAPTURE);
        ASSERT_TRUE(page.m_bRunning);
        ASSERT_TRUE(WaitFor([this] { return SimState("report") == "abd" && SimState("cmdmode") == "0"; }));
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the simulator link,
    // the box recorder and the settings keeper still exist.
    CSimControlClient m_sim;
    CModalRecorder m_boxes;
    CSettingsFileKeeper m_settings;
    ProbeMainDlg m_dlg;
};

} // namespace

TEST_F(MainDlgDataPageTest, ButtonShowsThePageOverThePageArea)
{
    CDataProcessDlg& page = m_dlg.DataPage();
    ASSERT_TRUE(page.m_hWnd);
    EXPECT_EQ(m_dlg.m_hWnd, ::GetParent(page));
    EXPECT_FALSE(page.IsWindowVisible());
    RECT area, placed;
    ::GetWindowRect(::GetDlgItem(m_dlg, IDC_STATIC_PAGE_AREA), &area);
    ::GetWindowRect(page, &placed);
    // The page must cover the placeholder control exactly, even while hidden.
    EXPECT_TRUE(EqualRect(&area, &placed));
    Click(m_dlg, IDC_RADIO_DATA);
    EXPECT_TRUE(page.IsWindowVisible());
    Click(m_dlg, IDC_RADIO_PARAM);
    EXPECT_FALSE(page.IsWindowVisible());
}

TEST_F(MainDlgDataPageTest, ConnectingResetsThePageWithTheModulesThresholds)
{
    // Raw thresholds are power values: 10 * log10(3162) is about 34.9996 dB, hence the tolerance
    // of 1e-3 below, while 100 gives exactly 20 dB and allows 1e-9.
    ASSERT_TRUE(m_sim.Ok("set 0x0010 3162"));   // trigger threshold of gate 0: 35 dB
    ASSERT_TRUE(m_sim.Ok("set 0x0020 100"));    // hold threshold of gate 0: 20 dB
    Click(m_dlg, IDC_BTN_CONNECT);
    ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    CDataProcessDlg& page = m_dlg.DataPage();
    // Waves 1 and 2 of the energy chart hold the trigger and hold threshold lines.
    const std::vector<double> trigger = NewestFrame(page.m_EnergyWaveWnd, 1);
    const std::vector<double> hold = NewestFrame(page.m_EnergyWaveWnd, 2);
    ASSERT_EQ(200u, trigger.size());
    EXPECT_NEAR(35.0, trigger[0], 1e-3);
    EXPECT_NEAR(35.0, trigger[199], 1e-3);
    EXPECT_NEAR(20.0, hold[0], 1e-9);
    EXPECT_EQ("normal", SimState("report"));
}

TEST_F(MainDlgDataPageTest, DisconnectStopsTheCaptureFirst)
{
    Click(m_dlg, IDC_BTN_CONNECT);
    StartLongCapture();
    // The same button disconnects when a connection is open.
    Click(m_dlg, IDC_BTN_CONNECT);
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    EXPECT_FALSE(m_dlg.DataPage().m_bRunning);
    EXPECT_EQ("normal", SimState("report")) << "the capture switched the module back before the port closed";
    EXPECT_EQ("100", SimState("function"));
    EXPECT_TRUE(m_boxes.messageBoxes.empty());
}

// A replay runs without a module and switches the module's mode when it
// ends; connecting stops it first, so none of its words come in the middle
// of the connect sequence. The replayed "file" is a pipe that this test
// fills only once the page has stopped the replay or the connect has begun
// (its first word reached the module), so the replay ends in the connect
// unless the connect stopped it first.
TEST_F(MainDlgDataPageTest, AReplayEndingWhileConnectingSendsNothingIntoTheConnect)
{
    Click(m_dlg, IDC_BTN_CONNECT);   // the connect sequence on its own
    const std::string alone = m_sim.Command("commands");
    ASSERT_EQ(0u, alone.compare(0, 5, "OK 0x")) << alone;
    Click(m_dlg, IDC_BTN_CONNECT);   // disconnected
    ASSERT_TRUE(m_sim.Ok("reset"));

    std::string frames;
    for (int i = 0; i < 30; ++i) {
        ABDFrame frame = {};
        frame.Head = ABD_FRAME_HEAD;
        frame.Length = ABD_FRAME_PAYLOAD_LENGTH;
        frame.Tail = ABD_FRAME_TAIL;
        frames.append(reinterpret_cast<const char*>(&frame), sizeof frame);
    }
    const std::wstring name = L"\\\\.\\pipe\\vorn-replay-" + std::to_wstring(GetCurrentProcessId());
    HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536,
                                   0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, pipe);
    Click(m_dlg, IDC_RADIO_DATA);
    CDataProcessDlg& page = m_dlg.DataPage();

    std::atomic<bool> replaying(false);
    std::thread feeder([&] {
        ConnectNamedPipe(pipe, nullptr);   // the replay opened it
        while (!replaying)
            Sleep(1);
        CSimControlClient sim;
        const bool watching = sim.Connect();
        while (!page.m_bStop && watching && sim.Command("commands").compare(0, 5, "OK 0x") != 0)
            Sleep(1);
        DWORD written = 0;
        WriteFile(pipe, frames.data(), static_cast<DWORD>(frames.size()), &written, nullptr);
        FlushFileBuffers(pipe);
        CloseHandle(pipe);   // the end of the "file"
    });
    m_boxes.fileAnswers.push_back({IDOK, name.c_str()});
    Click(page, IDC_BTN_LOAD_DATA);
    EXPECT_TRUE(page.m_bRunning);
    replaying = true;
    Click(m_dlg, IDC_BTN_CONNECT);
    feeder.join();
    ASSERT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_dlg.GetDevice()));
    ASSERT_TRUE(PumpUntil([&] { return !page.m_bRunning; }));
    EXPECT_EQ(alone, m_sim.Command("commands")) << "words of the replay's end among the connect's";
}

TEST_F(MainDlgDataPageTest, ClosingDuringACaptureStopsItBeforeTheSettingsAreWritten)
{
    Click(m_dlg, IDC_BTN_CONNECT);
    StartLongCapture();
    // Destroying the window runs the whole shutdown before it returns, so the module's state and
    // the written file can be checked at once.
    m_dlg.DestroyWindow();
    EXPECT_EQ("normal", SimState("report"));
    EXPECT_EQ("100", SimState("function"));
    const std::string saved = ReadWholeFile(ProgramFile(L"appConfig.xml"));
    EXPECT_NE(std::string::npos, saved.find("ScanTime=\"600\"")) << saved;
}

TEST_F(MainDlgDataPageTest, ResizingRebuildsTheChartsForTheScale)
{
    RECT window, client;
    ::GetWindowRect(m_dlg, &window);
    ::GetClientRect(m_dlg, &client);
    // Halves the client width only, rounding up, and keeps the frame: a client of 1000 in a window
    // of 1016 becomes 500 in 516. The height stays, so the width gives the smaller factor.
    const int cx = (client.right + 1) / 2;
    ::SetWindowPos(m_dlg, nullptr, 0, 0, window.right - window.left - client.right + cx, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CDataProcessDlg& page = m_dlg.DataPage();
    // Rounding an odd width up moves the factor slightly off one half: 501 / 1001 is 0.5005.
    EXPECT_NEAR(0.5, m_dlg.Scale(), 0.002);
    EXPECT_EQ(m_dlg.Scale(), page.m_dScale);
    // The cast cuts the fraction off, so at a factor of 0.5 a line width of 2.5 becomes 2. The
    // expected values use the actual factor because one just below 0.5 would turn 25 into 24.
    EXPECT_EQ(static_cast<int>(5 * m_dlg.Scale()), page.m_EnergyWaveWnd.m_nWaveLineWidth);
    EXPECT_EQ(static_cast<int>(50 * m_dlg.Scale()), page.m_DistanceWaveWnd.m_AxisLeft.Size);
}
