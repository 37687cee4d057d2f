// Capture and replay through a real COM port onto the simulated module: the
// capture file holds exactly the bytes the module wrote in ABD mode.
#include "DataPageFixture.h"

#include "SimControlClient.h"
#include "ScanFrame.h"
#include "SimReportRecord.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

const int kReadSize = 256;   // the simulated module's write-buffer size

class DataPageSimTest : public DataPageTest {
protected:
    void SetUp() override
    {
        DataPageTest::SetUp();
        ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ASSERT_TRUE(m_sim.Ok("config framerate 100"));   // a 100-frame capture in about a second
        ASSERT_TRUE(OpenSimulatorPort());
        m_folder = ScratchPath(L"captures-" + std::to_wstring(GetTickCount()));
    }
    void TearDown() override
    {
        m_sim.Ok("fault none");
        DataPageTest::TearDown();
    }
    std::string SimState(const char* key) { return CSimControlClient::Field(m_sim.Command("state"), key); }
    bool WaitAbdStreaming()
    {
        return PumpUntil([this] { return SimState("report") == "abd" && SimState("cmdmode") == "0"; }, 5000);
    }
    // Captures with scan time 10 into m_folder; returns the one file's bytes.
    std::string Capture(const std::vector<std::string>& faultsOnceStreaming = {})
    {
        SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, m_folder.c_str());
        Click(IDC_BTN_CAPTURE);
        EXPECT_TRUE(m_page.m_bRunning);
        if (!faultsOnceStreaming.empty()) {
            EXPECT_TRUE(WaitAbdStreaming());
            for (const std::string& fault : faultsOnceStreaming)
                EXPECT_TRUE(m_sim.Ok(fault)) << fault;
        }
        EXPECT_TRUE(WaitIdle(30000)) << "the capture ends by itself";
        const std::vector<std::wstring> files = CaptureFiles(m_folder);
        EXPECT_EQ(1u, files.size());
        if (files.empty())
            return std::string();
        EXPECT_TRUE(std::regex_match(std::string(files[0].begin(), files[0].end()),
                                     std::regex(R"(RadarData_\d{8}_\d{6}_\d{3}\.dat)")));
        m_capturePath = m_folder + L"\\" + files[0];
        return ReadWholeFile(m_capturePath);
    }
    // The file is what the module wrote in ABD mode, after normal-mode bytes
    // that waited; at least 100 data frames, less than one read past the 100th.
    void ExpectFileIsTheRecord(const std::string& file, int readSize = kReadSize)
    {
        const ReportRecord record = ReadRecord();
        ASSERT_FALSE(record.abd.empty());
        const size_t start = AbdStart(file, record);
        ASSERT_NE(std::string::npos, start) << "file " << file.size() << " bytes, record " << record.abd.size()
                                            << " ABD bytes after " << record.normalBeforeAbd.size();
        const std::vector<size_t> ends = DataFrameEnds(file);
        ASSERT_GE(ends.size(), 100u);
        EXPECT_LT(file.size() - ends[99], static_cast<size_t>(readSize));
        EXPECT_EQ("0", SimState("lostbytes"));
    }

    CSimControlClient m_sim;
    std::wstring m_folder;
    std::wstring m_capturePath;
};

} // namespace

TEST_F(DataPageSimTest, CaptureEndsByItselfWithEveryByteAndReplaysWithoutTheModule)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    m_param.TriggerGateThreshold[0] = 90.0;   // the range comes from the walking target's gates
    CreatePage();
    SelectGate(4);
    SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, m_folder.c_str());
    Click(IDC_BTN_CAPTURE);
    // Capture running: settings and Load Data locked, the button stops it.
    EXPECT_EQ(L"Stop Capture", Text(IDC_BTN_CAPTURE));
    EXPECT_TRUE(Enabled(IDC_BTN_CAPTURE));
    for (int id : {IDC_EDIT_SCAN_TIME, IDC_EDIT_SAVE_FOLDER, IDC_BTN_BROWSE_FOLDER, IDC_COMBO_RANGE_GATE,
                   IDC_BTN_LOAD_DATA})
        EXPECT_FALSE(Enabled(id)) << id;
    ASSERT_TRUE(WaitIdle(30000));
    EXPECT_EQ(L"Capture Data", Text(IDC_BTN_CAPTURE));
    EXPECT_TRUE(Enabled(IDC_BTN_LOAD_DATA));
    EXPECT_EQ(100, m_page.m_nSampleTaken);
    EXPECT_EQ("normal", SimState("report"));
    EXPECT_EQ("0", SimState("cmdmode"));
    // After the connection's words (the open and its end of command mode):
    // into ABD mode inside command mode, and back into data transfer mode the
    // same way.
    EXPECT_EQ("OK 0x00FF 0x00A0 0x00A1 0x00FE 0x00FF 0x0062 0x00FE 0x00FF 0x0062 0x00FE", m_sim.Command("commands"));

    const std::vector<std::wstring> files = CaptureFiles(m_folder);
    ASSERT_EQ(1u, files.size());
    const std::string file = ReadWholeFile(m_folder + L"\\" + files[0]);
    ExpectFileIsTheRecord(file);
    const std::vector<double> energy = m_page.Energy(), range = m_page.Range();

    // The same samples from the file, with the port closed.
    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    m_modal.fileAnswers.push_back({IDOK, (m_folder + L"\\" + files[0]).c_str()});
    Click(IDC_BTN_LOAD_DATA);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(100, m_page.m_nSampleTaken);
    EXPECT_EQ(energy, m_page.Energy());
    EXPECT_EQ(range, m_page.Range());
}

// Every run starts from zeroed arrays and charts, whatever ran before and
// however it ended: afterwards both hold that run's samples and zeros after
// its last frame.
TEST_F(DataPageSimTest, ARunAfterARunHoldsOnlyItsOwnSamples)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");   // 100 samples
    CreatePage();
    SelectGate(5);   // a replayed frame's energy is above 30 dB
    SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, m_folder.c_str());
    const std::wstring hundred = WriteCaptureFile(L"hundred.dat", 100), thirty = WriteCaptureFile(L"thirty.dat", 30);
    DWORD dropped = 0;
    const auto replay = [&](const std::wstring& path) {
        return [&, path] {
            m_modal.fileAnswers.push_back({IDOK, path.c_str()});
            Click(IDC_BTN_LOAD_DATA);
            ASSERT_TRUE(WaitIdle());
        };
    };
    const auto captureUntil = [&](int frames) {
        Click(IDC_BTN_CAPTURE);
        ASSERT_TRUE(m_page.m_bRunning);
        ASSERT_TRUE(PumpUntil([&] { return m_page.m_nSampleTaken >= frames; }, 20000));
    };
    const auto captureStoppedAt = [&](int frames) {
        return [&, frames] {
            captureUntil(frames);
            Click(IDC_BTN_CAPTURE);   // "Stop Capture"
            ASSERT_FALSE(m_page.m_bRunning);
        };
    };
    const auto captureDropped = [&] {
        captureUntil(20);
        ASSERT_TRUE(m_sim.Ok("fault drop 1000"));
        dropped = GetTickCount();
        ASSERT_TRUE(WaitIdle(5000)) << "the lost link ends the capture";
    };
    const struct {
        const char* name;
        std::function<void()> first, second;
    } cases[] = {
        {"a replay after a longer replay", replay(hundred), replay(thirty)},
        {"a capture stopped by the button after a replay", replay(hundred), captureStoppedAt(20)},
        {"a replay after a capture stopped by the button", captureStoppedAt(50), replay(thirty)},
        {"a capture ended by a lost link after a replay", replay(hundred), captureDropped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.first();
        const int before = m_page.m_nSampleTaken;
        c.second();
        ASSERT_LT(m_page.m_nSampleTaken, before) << "the second run is the shorter";
        ExpectRunOnly(m_page, m_page.m_nSampleTaken);
    }
    ReopenAfterDrop(dropped, 1000);
}

// The capture file holds every byte read, also those after the 100th frame
// in the chunk that held it. Frames pile up while the test holds the page's
// sample lock; the next read (up to 4096 bytes) takes them all, so the chunk
// holding the 100th frame holds later ones too.
TEST_F(DataPageSimTest, TheLastChunksBytesAfterTheLastFrameAreInTheFile)
{
    ASSERT_TRUE(m_sim.Ok("config buffersize 4096"));
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, m_folder.c_str());
    Click(IDC_BTN_CAPTURE);
    ASSERT_TRUE(PumpUntil([&] { return m_page.m_nSampleTaken >= 50; }, 20000));
    {
        CAutoBaseLock hold(m_page.m_lockSamples);
        const int from = atoi(SimState("abdframes").c_str());
        // 60 frames: 2700 bytes, within one read and the line's buffer.
        ASSERT_TRUE(WaitFor([&] { return atoi(SimState("abdframes").c_str()) >= from + 60; }, 10000));
    }
    ASSERT_TRUE(WaitIdle(30000));
    EXPECT_EQ(100, m_page.m_nSampleTaken);
    const std::vector<std::wstring> files = CaptureFiles(m_folder);
    ASSERT_EQ(1u, files.size());
    const std::string file = ReadWholeFile(m_folder + L"\\" + files[0]);
    ExpectFileIsTheRecord(file, 4096);
    EXPECT_GT(DataFrameEnds(file).size(), 100u) << "the frames read after the 100th are in the file";
}

TEST_F(DataPageSimTest, AfterACaptureAGateChangeOnlyResetsTheCharts)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    Capture();
    ASSERT_EQ(100, m_page.m_nSampleTaken);
    const std::string words = m_sim.Command("commands");
    SelectGate(3);
    EXPECT_FALSE(m_page.m_bRunning) << "no replay, no capture";
    ExpectRunOnly(m_page, 0);
    PumpFor(100);
    EXPECT_EQ(words, m_sim.Command("commands")) << "nothing sent to the module";
    EXPECT_EQ(1u, CaptureFiles(m_folder).size());
}

TEST_F(DataPageSimTest, BrokenFramesInTheStreamAreStillWrittenAsRead)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    const std::string file = Capture({"fault badtail 2", "fault corrupt 1", "fault truncate 1"});
    ExpectFileIsTheRecord(file);
    EXPECT_EQ(100, m_page.m_nSampleTaken);
}

// A length byte hit on the line (35 -> 0xFF23) costs that one frame: the
// charts hold the next 100 well-formed frames of the file, live and replayed.
TEST_F(DataPageSimTest, ADamagedLengthCostsTheCaptureOneFrame)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    SelectGate(2);
    const std::string file = Capture({"fault badlength 0xFF23 1"});
    ExpectFileIsTheRecord(file);
    ASSERT_EQ(100, m_page.m_nSampleTaken);

    // Whole 45-byte frames with length 35 and a good tail, wherever they lie.
    std::vector<double> expected;
    bool damaged = false;
    for (size_t at = 0; at + 45 <= file.size() && expected.size() < 100; ++at) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(file.data()) + at;
        const bool head = p[0] == 0xF4 && p[1] == 0xF3 && p[2] == 0xF2 && p[3] == 0xF1;
        damaged = damaged || (head && p[4] == 0x23 && p[5] == 0xFF);
        if (head && p[4] == 35 && p[5] == 0 && p[41] == 0xF8 && p[42] == 0xF7 && p[43] == 0xF6 && p[44] == 0xF5)
            expected.push_back(EvaluateScanFrame(p + 6, 2, m_param.TriggerGateThreshold).energyDb);
    }
    ASSERT_TRUE(damaged) << "the damaged frame is in the file";
    ASSERT_EQ(100u, expected.size());
    EXPECT_EQ(expected, m_page.Energy());

    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    m_modal.fileAnswers.push_back({IDOK, m_capturePath.c_str()});
    Click(IDC_BTN_LOAD_DATA);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(expected, m_page.Energy()) << "replayed";
}

TEST_F(DataPageSimTest, HidingThePageStopsTheCaptureAndTheModuleReportsNormally)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"100\"/></AppConfig>");   // 10 s at 100 frames a second
    CreatePage();
    SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, m_folder.c_str());
    Click(IDC_BTN_CAPTURE);
    ASSERT_TRUE(WaitAbdStreaming());
    m_page.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_page.m_bRunning);
    EXPECT_EQ("normal", SimState("report"));
    EXPECT_EQ("0", SimState("cmdmode"));
    // Its finish, still queued, changes nothing.
    PumpFor(100);
    EXPECT_FALSE(m_page.m_bRunning);
}

TEST_F(DataPageSimTest, AReplayOfAMissingFileLeavesTheModuleAlone)
{
    CreatePage();
    const std::string commands = SimState("commands");
    m_modal.fileAnswers.push_back({IDOK, ScratchPath(L"missing.dat").c_str()});
    Click(IDC_BTN_LOAD_DATA);
    ASSERT_TRUE(WaitIdle(2000));
    EXPECT_EQ(commands, SimState("commands"));
}

// A link pulled mid-capture ends the capture as its sample count would: the
// file is closed and holds every byte read before the drop, and the parent is
// told. The simulator's record may hold a little more than the file: what it
// wrote into the terminal that the host had not read yet went with the
// terminal. So the file is the record's start (after the usual tail of
// normal-mode bytes), short of at most one terminal buffer.
TEST_F(DataPageSimTest, APulledLinkEndsTheCaptureWithEveryByteReadAndTellsTheParent)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"100\"/></AppConfig>");   // 1000 frames, 10 s
    CreatePage();
    SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, m_folder.c_str());
    Click(IDC_BTN_CAPTURE);
    ASSERT_TRUE(WaitAbdStreaming());
    ASSERT_TRUE(PumpUntil([this] { return m_page.m_nSampleTaken >= 50; }));
    ASSERT_TRUE(m_sim.Ok("fault drop 3000"));
    const DWORD dropped = GetTickCount();

    EXPECT_TRUE(WaitIdle(3000)) << "the capture ends within a read time-out";
    EXPECT_EQ(L"Capture Data", Text(IDC_BTN_CAPTURE));
    EXPECT_TRUE(Enabled(IDC_BTN_LOAD_DATA));
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
    EXPECT_TRUE(PumpUntil([] { return LinkLostAtHost() > 0; }, 1000));
    EXPECT_TRUE(m_modal.messageBoxes.empty()) << "the main window tells the user, not the page";
    const int taken = m_page.m_nSampleTaken;
    EXPECT_LT(taken, 1000);

    const std::vector<std::wstring> files = CaptureFiles(m_folder);
    ASSERT_EQ(1u, files.size());
    const std::wstring path = m_folder + L"\\" + files[0];
    // Closed: no handle of the worker shares it any more.
    HANDLE alone = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, alone) << "the capture file is still open";
    if (alone != INVALID_HANDLE_VALUE)
        CloseHandle(alone);
    const std::string file = ReadWholeFile(path);
    const ReportRecord record = ReadRecord();
    const size_t start = AbdStart(file, record);
    ASSERT_NE(std::string::npos, start) << "file " << file.size() << " bytes, record " << record.abd.size()
                                        << " ABD bytes after " << record.normalBeforeAbd.size();
    EXPECT_LE(record.abd.size() - (file.size() - start), 4096u) << "bytes the simulator wrote but the file lacks";
    EXPECT_EQ(static_cast<size_t>(taken), DataFrameEnds(file).size()) << "every frame read is in the file";
    const std::vector<double> energy = m_page.Energy(), range = m_page.Range();

    // The file replays to the same samples.
    m_modal.fileAnswers.push_back({IDOK, path.c_str()});
    Click(IDC_BTN_LOAD_DATA);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(taken, m_page.m_nSampleTaken);
    EXPECT_EQ(energy, m_page.Energy());
    EXPECT_EQ(range, m_page.Range());
    PumpFor(100);
    EXPECT_EQ(1, LinkLostAtHost()) << "a replay reports no link";

    // The next test opens the port: the link is back after the drop's 3 s.
    ReopenAfterDrop(dropped, 3000);
}
