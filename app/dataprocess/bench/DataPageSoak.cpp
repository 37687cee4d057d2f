// Not a test: the data page captures for an hour with the simulated module
// sending at ten times its rate (100 frames a second, scan time 36000 s,
// 360000 frames), then replays the file without the module. Prints the
// bytes lost, whether the file holds exactly what the module wrote, the
// worker's and the UI thread's CPU time, and the replay's time and frames per
// second. VORN_SOAK_SCAN_TIME (seconds, 10..36000) makes it shorter. Run it
// with a simulator (README, Benchmarks).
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

} // namespace

TEST_F(DataPageSoak, CaptureAnHourThenReplayIt)
{
    const char* wanted = getenv("VORN_SOAK_SCAN_TIME");
    const int scanTime = wanted ? atoi(wanted) : 36000;
    ASSERT_TRUE(m_sim.Connect()) << "no simulator: start one and set VORN_SIM_COM (README, Benchmarks)";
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
    const double uiBefore = ThreadCpuSeconds();
    const double processBefore = ProcessCpuSeconds();
    // The worker's share: the process's time beside the UI thread's (the
    // device library and the tool run no other busy thread).
    auto workerCpuNow = [&] {
        return (ProcessCpuSeconds() - processBefore) - (ThreadCpuSeconds() - uiBefore);
    };
    double lastReport = started;
    while (m_page.m_bRunning) {
        PumpFor(200);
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
    const double uiCpu = ThreadCpuSeconds() - uiBefore;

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
    printf("  CPU: worker (the process beside the UI thread) %.1f s (%.1f %% of one core), UI thread %.1f s\n", workerCpu, 100.0 * workerCpu / elapsed,
           uiCpu);

    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    m_modal.fileAnswers.push_back({IDOK, path.c_str()});
    const double replayStarted = Now();
    Click(IDC_BTN_LOAD_DATA);
    while (m_page.m_bRunning)
        PumpFor(20);
    const double replay = Now() - replayStarted;
    printf("replay: %d frames in %.1f s, %.0f frames a second\n", static_cast<int>(m_page.m_nSampleTaken), replay,
           m_page.m_nSampleTaken / replay);
}
