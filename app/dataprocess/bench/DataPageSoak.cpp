// Not a test: the data page captures for an hour with the simulated module
// sending at ten times its rate (100 frames a second, scan time 36000 s,
// 360000 frames), then replays the file without the module. Prints the
// bytes lost, whether the file holds exactly what the module wrote, the
// worker's and the UI thread's CPU time, and the replay's time and frames per
// second. VORN_SOAK_SCAN_TIME (seconds, 10..36000) makes it shorter;
// VORN_SOAK_CAPTURE_SECONDS stops the capture by its button after that long
// and replays a file of the scan's whole frame count instead. The short mode
// stops the capture after a second and replays what it captured. Run it with
// a simulator (docs/benchmarks.md).
#include "BenchMode.h"
#include "DataPageFixture.h"

#include "SimControlClient.h"
#include "SimReportRecord.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double Now()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / frequency.QuadPart;
}

class DataPageSoak : public DataPageTest {
protected:
    CSimControlClient m_sim;
};

// The worker's CPU time: the process's beside the UI thread's (the device
// library and the tool run no other busy thread).
class WorkerCpu {
public:
    WorkerCpu() : m_ui(ThreadCpuSeconds()), m_process(ProcessCpuSeconds()) {}
    double Seconds() const { return (ProcessCpuSeconds() - m_process) - (ThreadCpuSeconds() - m_ui); }
    double UiSeconds() const { return ThreadCpuSeconds() - m_ui; }

private:
    double m_ui, m_process;
};

} // namespace

TEST_F(DataPageSoak, CaptureAnHourThenReplayIt)
{
    const char* wanted = getenv("VORN_SOAK_SCAN_TIME");
    const int scanTime = wanted ? atoi(wanted) : 36000;
    const char* limit = getenv("VORN_SOAK_CAPTURE_SECONDS");
    const double captureSeconds = BenchLength(limit && atoi(limit) > 0 ? atoi(limit) : 1e9, 1.0);
    ASSERT_TRUE(m_sim.Connect()) << "no simulator: start one and set VORN_SIM_COM (docs/benchmarks.md)";
    ASSERT_TRUE(m_sim.Ok("reset"));
    ASSERT_TRUE(m_sim.Ok("config framerate 100"));
    ASSERT_TRUE(VORN_Interface_RadarDevice_Serial_OpenByPortNum(
        m_hDevice, CSimControlClient::ComPortFromEnvironment(), 115200, 2, 1, 1, 1, 150));
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"" + std::to_string(scanTime) + "\"/></AppConfig>");
    CreatePage();
    const std::wstring folder = ScratchPath(L"soak");
    SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, folder.c_str());

    printf("capture: scan time %d s, %d frames at 100 frames a second\n", scanTime, scanTime * 10);
    const double started = Now();
    Click(IDC_BTN_CAPTURE);
    ASSERT_TRUE(m_page.m_bRunning);
    const WorkerCpu cpu;
    auto workerCpuNow = [&] { return cpu.Seconds(); };
    double lastReport = started;
    while (m_page.m_bRunning) {
        PumpFor(200);
        if (Now() - started >= captureSeconds && m_page.m_bRunning) {
            printf("  %6.0f s: capture stopped by its button\n", Now() - started);
            Click(IDC_BTN_CAPTURE);
        }
        if (Now() - lastReport >= 300.0) {
            lastReport = Now();
            printf("  %6.0f s: %d frames, worker CPU %.1f s, simulator lost %s bytes\n", lastReport - started,
                   static_cast<int>(m_page.m_nSampleTaken), workerCpuNow(),
                   CSimControlClient::Field(m_sim.Command("state"), "lostbytes").c_str());
            fflush(stdout);
        }
    }
    const double elapsed = Now() - started;
    const double workerCpu = workerCpuNow();
    const double uiCpu = cpu.UiSeconds();

    const std::vector<std::wstring> files = CaptureFiles(folder);
    ASSERT_EQ(1u, files.size());
    const std::wstring path = folder + L"\\" + files[0];
    const std::string file = ReadWholeFile(path);
    const ReportRecord record = ReadRecord();
    const bool equal = AbdStart(file, record) != std::string::npos;
    printf("capture: %.0f s, %d frames, file %zu bytes, record %zu ABD bytes\n", elapsed,
           static_cast<int>(m_page.m_nSampleTaken), file.size(), record.abd.size());
    printf("  simulator: %s bytes lost; file equals its record: %s\n",
           CSimControlClient::Field(m_sim.Command("state"), "lostbytes").c_str(), equal ? "yes" : "NO");
    printf("  CPU: worker (the process beside the UI thread) %.1f s (%.1f %% of one core; aim 5 %%), "
           "UI thread %.1f s (%.1f %%; aim 10 %%)\n",
           workerCpu, 100.0 * workerCpu / elapsed, uiCpu, 100.0 * uiCpu / elapsed);

    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    std::wstring replayPath = path;
    if (m_page.m_nSampleTaken < m_page.m_nSampleCount && !BenchShortMode()) {
        printf("replay: a file of %d frames in place of the shortened capture\n", m_page.m_nSampleCount);
        replayPath = WriteCaptureFile(L"soak-replay.dat", m_page.m_nSampleCount);
    }
    m_modal.fileAnswers.push_back({IDOK, replayPath.c_str()});
    const double replayStarted = Now();
    Click(IDC_BTN_LOAD_DATA);
    double lastProgress = replayStarted;
    while (m_page.m_bRunning) {
        PumpFor(20);
        if (Now() - lastProgress >= 5.0) {
            lastProgress = Now();
            printf("  replay %5.0f s: %d frames, %.0f frames a second\n", lastProgress - replayStarted,
                   static_cast<int>(m_page.m_nSampleTaken), m_page.m_nSampleTaken / (lastProgress - replayStarted));
            fflush(stdout);
        }
    }
    const double replay = Now() - replayStarted;
    printf("replay: %d frames in %.1f s, %.0f frames a second\n", static_cast<int>(m_page.m_nSampleTaken), replay,
           m_page.m_nSampleTaken / replay);
}

// Not a test either: the worker's CPU time per frame at scan times 20, 3600
// and 36000 s, for a capture of 500 frames from the simulated module (100
// frames a second) and for replays of a 30000-frame file (repeated while a
// run takes fewer frames); 20 and 1000 in the short mode. Flat across the
// scan times: a frame's cost does not grow with them.
TEST_F(DataPageSoak, WorkerTimePerFrame)
{
    const int captureFrames = BenchLength(500, 20);
    const int replayFrames = BenchLength(30000, 1000);
    ASSERT_TRUE(m_sim.Connect()) << "no simulator: start one and set VORN_SIM_COM (docs/benchmarks.md)";
    ASSERT_TRUE(m_sim.Ok("reset"));
    ASSERT_TRUE(m_sim.Ok("config framerate 100"));
    ASSERT_TRUE(VORN_Interface_RadarDevice_Serial_OpenByPortNum(
        m_hDevice, CSimControlClient::ComPortFromEnvironment(), 115200, 2, 1, 1, 1, 150));
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    const std::wstring file = WriteCaptureFile(L"bench.dat", replayFrames);
    printf("worker CPU time per frame (process beside the UI thread):\n");
    printf("  scan time   capture               replay (CPU; wall time, which a replay spends working)\n");
    for (int scanTime : {20, 3600, 36000}) {
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
        LoadConfigText("<AppConfig><DataProcess ScanTime=\"" + std::to_string(scanTime) + "\"/></AppConfig>");
        CreatePage();
        ASSERT_EQ(scanTime * 10, m_page.m_nSampleCount);
        SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, ScratchPath(L"bench").c_str());

        const WorkerCpu capture;
        Click(IDC_BTN_CAPTURE);
        ASSERT_TRUE(m_page.m_bRunning);
        ASSERT_TRUE(PumpUntil([&] { return !m_page.m_bRunning || m_page.m_nSampleTaken >= captureFrames; }, 60000));
        if (m_page.m_bRunning)
            Click(IDC_BTN_CAPTURE);
        const int captured = m_page.m_nSampleTaken;
        const double captureUs = capture.Seconds() / captured * 1e6;

        const WorkerCpu replay;
        const double replayStarted = Now();
        int replayed = 0;
        while (replayed < replayFrames) {
            m_modal.fileAnswers.push_back({IDOK, file.c_str()});
            Click(IDC_BTN_LOAD_DATA);
            ASSERT_TRUE(WaitIdle(600000));
            replayed += m_page.m_nSampleTaken;
        }
        const double replayUs = replay.Seconds() / replayed * 1e6;
        const double replayWall = Now() - replayStarted;
        printf("  %9d   %6.1f us (%d frames)   %6.1f us (%d frames; %.2f s, %.0f frames a second)\n", scanTime,
               captureUs, captured, replayUs, replayed, replayWall, replayed / replayWall);
        fflush(stdout);
    }
}
