// Figures of the realtime show against the simulator, not a test:
//   latency  from a frame's stamp (the simulator's clock as it sends the
//            frame) to the repaint of the energy chart that shows it, and
//            to the handling of the page's update message that sets the
//            readout; p50 and p99 over 1,000 frames sent one at a time
//   CPU      this process's share of one core while the show runs at 10
//            and at 100 frames/s
//   fast     frames at 1000/s for 3 s: update messages handled against
//            frames, energy chart repaints per second, and how long a Pause
//            click posted meanwhile takes until the show has stopped
//   --cpu    the CPU figures alone
//   --soak S the show at 100 frames/s for S seconds: frames handled against
//            ABD frames sent, memory every minute, microseconds of CPU per
//            frame and repaints per second
// The short mode: 20 frames for the latency, 1 s for each CPU figure and the
// fast frames, at most 2 s of the soak.
// The simulator runs unpaced here, so the latency leaves out the wire time.
// Run with a simulator started on VORN_SIM_COM (docs/benchmarks.md).
#include "BenchMode.h"
#include "ObjectInfoDlg.h"
#include "SimControlClient.h"
#include "TestSupport.h"

#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double NowUs()
{
    LARGE_INTEGER f, now;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(f.QuadPart);
}

// Handles messages for ms milliseconds the way the tool's message loop does:
// one message at a time as it comes, asleep while none waits (a pump that
// wakes every few milliseconds to look, or looks over every window for a
// paint, would add its own CPU to the figures).
void PumpLikeTheTool(DWORD ms)
{
    const DWORD start = GetTickCount();
    MSG msg;
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            MsgWaitForMultipleObjectsEx(0, nullptr, ms - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }
}

// Working set and committed bytes (Wine leaves the private usage at 0).
PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

// The raw value behind a gate's dB (exact for raw 2 and more; 0 dB is raw 0 or 1).
unsigned RawFromDb(double db)
{
    return db <= 0.0 ? 0u : static_cast<unsigned>(std::lround(std::pow(10.0, db / 10.0)));
}

// The page, watched: every repaint of the energy chart and every update message.
class CWatchedPage : public CObjectInfoDlg {
public:
    void OnDrawForeground(CDC* dc, HBITMAP windowBitmap, void* bits, int cx, int cy, int stride, RECT* plot,
                          UINT_PTR context) override
    {
        (void)dc, (void)windowBitmap, (void)bits, (void)cx, (void)cy, (void)stride, (void)plot;
        if (context != 0)
            return;
        ++repaints;
        if (onEnergyPaint)
            onEnergyPaint();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = CObjectInfoDlg::WindowProc(message, wParam, lParam);
        if (message == WM_REALTIME_UPDATE && onUpdate)
            onUpdate();
        return result;
    }
    long long repaints = 0;
    std::function<void()> onEnergyPaint;
    std::function<void()> onUpdate;
};

struct Bench {
    CSimControlClient sim;
    HWND main = nullptr;
    CWnd mainWnd;
    tagRadarParam param{};
    VORN_RADAR_HANDLE device = nullptr;
    CWatchedPage page;
    double clockOffsetUs = 0.0;   // simulator clock minus ours

    bool Open()
    {
        if (!sim.Connect()) {
            fprintf(stderr, "no simulator on the control port (VORN_SIM_COM=%d)\n", CSimControlClient::ComPortFromEnvironment());
            return false;
        }
        sim.Ok("reset");
        sim.Ok("config pace 0");
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"RealtimeBenchMain";
        RegisterClassW(&wc);
        main = CreateWindowExW(0, wc.lpszClassName, L"bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                               900, 600, nullptr, nullptr, wc.hInstance, nullptr);
        mainWnd.Attach(main);
        InitRadarParam(&param);
        device = VORN_Interface_RadarDevice_Serial_Create();
        if (!VORN_Interface_RadarDevice_Serial_OpenByPortNum(device, CSimControlClient::ComPortFromEnvironment(), 115200,
                                                             2, 1, 1, 1, 150)) {
            fprintf(stderr, "cannot open COM%d\n", CSimControlClient::ComPortFromEnvironment());
            return false;
        }
        VORN_Interface_RadarDevice_StopCmdMode(device);
        page.m_hDevice = device;
        page.m_pRadarParam = &param;
        page.Create(IDD_OBJECT_INFO, &mainWnd);
        page.MoveWindow(0, 0, 880, 560, TRUE);
        EstimateClockOffset();
        return true;
    }
    void Close()
    {
        if (page.m_hWnd)
            page.DestroyWindow();
        VORN_Interface_RadarDevice_Serial_Close(device);
        VORN_Interface_RadarDevice_Serial_Destroy(device);
        mainWnd.Detach();
        DestroyWindow(main);
    }
    // The round trip with the smallest time gives the best estimate.
    void EstimateClockOffset()
    {
        double best = 1e18;
        for (int i = 0; i < 30; ++i) {
            const double t0 = NowUs();
            const std::string reply = sim.Command("clock");
            const double t1 = NowUs();
            if (reply.compare(0, 3, "OK ") != 0)
                continue;
            const double simUs = std::strtod(reply.c_str() + 3, nullptr);
            if (t1 - t0 < best) {
                best = t1 - t0;
                clockOffsetUs = simUs - (t0 + t1) / 2.0;
            }
        }
        printf("clock offset estimated within +-%.0f us\n", best / 2.0);
    }
    // The stamp of the newest energy frame, in the simulator's microseconds,
    // its upper half taken from the simulator's clock now; 0 when unreadable.
    double NewestStampUs()
    {
        CWaveBuffer& buffer = page.m_EnergyWaveWnd.m_Waves[0].Buffer;
        unsigned words[2] = {};
        {
            CAutoBaseLock hold(&buffer.m_lock);
            if (!buffer.m_pWindow || buffer.m_nFrameLength != 16)
                return 0.0;
            const double* window = reinterpret_cast<const double*>(buffer.m_pWindow);
            const double* frame = window + (static_cast<long long>(buffer.m_nFramesKept) - 1) * 16;
            // A stamped frame carries the clock's top word, 0, on gate 15; the
            // scene's own frames carry noise of 20 dB and more there.
            if (frame[15] > 0.0)
                return 0.0;
            words[0] = RawFromDb(frame[12]);
            words[1] = RawFromDb(frame[13]);
        }
        if (words[1] == 0)
            return 0.0;   // raw 0 and 1 look alike in dB
        const double nowSim = NowUs() + clockOffsetUs;
        const double low = words[0] + 65536.0 * words[1];
        double stamp = std::floor(nowSim / 4294967296.0) * 4294967296.0 + low;
        if (stamp > nowSim + 1e6)
            stamp -= 4294967296.0;
        return stamp;
    }
};

void PrintPercentiles(const char* what, std::vector<double> ms)
{
    if (ms.empty()) {
        printf("%-34s no samples\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    printf("%-34s p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms  (%zu frames)\n", what, at(0.50), at(0.99), ms.back(),
           ms.size());
}

void Latency(Bench& b)
{
    std::vector<double> paintMs, updateMs;
    double lastPainted = 0.0, lastUpdated = 0.0;
    b.page.onEnergyPaint = [&] {
        const double stamp = b.NewestStampUs();
        if (stamp > 0.0 && stamp != lastPainted) {
            lastPainted = stamp;
            paintMs.push_back((NowUs() + b.clockOffsetUs - stamp) / 1000.0);
        }
    };
    b.page.onUpdate = [&] {
        const double stamp = b.NewestStampUs();
        if (stamp > 0.0 && stamp != lastUpdated) {
            lastUpdated = stamp;
            updateMs.push_back((NowUs() + b.clockOffsetUs - stamp) / 1000.0);
        }
    };
    b.sim.Ok("scene empty");
    b.sim.Ok("config framerate 1");
    b.page.ShowWindow(SW_SHOW);   // the show starts
    PumpFor(BenchLength(1500, 300));
    for (int i = 0, frames = BenchLength(1000, 20); i < frames; ++i) {
        b.sim.Ok("burst 1");
        PumpFor(15);
    }
    PumpFor(500);
    b.page.ShowWindow(SW_HIDE);
    b.page.onEnergyPaint = nullptr;
    b.page.onUpdate = nullptr;
    printf("latency, one frame at a time (the wire time of one frame at 115200 baud is 3.9 ms):\n");
    PrintPercentiles("  stamp to energy chart repaint", paintMs);
    PrintPercentiles("  stamp to readout update", updateMs);
}

void Cpu(Bench& b, int rate, int seconds)
{
    b.sim.Ok("scene walk");
    b.sim.Ok("config framerate " + std::to_string(rate));
    b.page.ShowWindow(SW_SHOW);
    PumpFor(BenchLength(1000, 300));
    const double cpu0 = ProcessCpuSeconds(), wall0 = NowUs();
    const long long repaints0 = b.page.repaints;
    PumpLikeTheTool(static_cast<DWORD>(seconds) * 1000);
    const double cpu = ProcessCpuSeconds() - cpu0, wall = (NowUs() - wall0) / 1e6;
    const long long repaints = b.page.repaints - repaints0;
    b.page.ShowWindow(SW_HIDE);
    printf("CPU at %3d frames/s: %5.1f %% of one core, %.1f energy repaints/s (over %d s)\n", rate, 100.0 * cpu / wall,
           repaints / wall, seconds);
}

void FastFrames(Bench& b)
{
    b.sim.Ok("scene walk");
    b.sim.Ok("config framerate 1000");
    long long updates = 0;
    b.page.onUpdate = [&] { ++updates; };
    b.page.ShowWindow(SW_SHOW);
    PumpFor(BenchLength(1000, 300));
    CWaveBuffer& energy = b.page.m_EnergyWaveWnd.m_Waves[0].Buffer;
    const long long frames0 = energy.m_nFramesReceived, updates0 = updates, repaints0 = b.page.repaints;
    const double wall0 = NowUs();
    PumpFor(BenchLength(3000, 1000));
    const double wall = (NowUs() - wall0) / 1e6;
    const long long frames = energy.m_nFramesReceived - frames0;
    printf("at 1000 frames/s: %lld frames in %.1f s, %lld update messages handled, %.1f energy repaints/s\n", frames,
           wall, updates - updates0, (b.page.repaints - repaints0) / wall);
    const double click = NowUs();
    PostMessageW(b.page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_BTN_START, BN_CLICKED),
                 (LPARAM)::GetDlgItem(b.page.m_hWnd, IDC_BTN_START));
    PumpUntil([&] { return !b.page.IsRunning(); }, 10000);
    printf("  a Pause click posted meanwhile: the show stopped after %.1f ms\n", (NowUs() - click) / 1000.0);
    b.page.onUpdate = nullptr;
    b.page.ShowWindow(SW_HIDE);
}

void Soak(Bench& b, int seconds)
{
    b.sim.Ok("scene walk");
    b.sim.Ok("config framerate 100");
    const std::string before = CSimControlClient::Field(b.sim.Command("state"), "abdframes");
    const long long handled0 = b.page.m_EnergyWaveWnd.m_Waves[0].Buffer.m_nFramesReceived;
    b.page.ShowWindow(SW_SHOW);
    const double cpu0 = ProcessCpuSeconds(), wall0 = NowUs();
    const long long repaints0 = b.page.repaints;
    printf("soak at 100 frames/s for %d s; memory every minute:\n", seconds);
    for (int elapsed = 0; elapsed < seconds; elapsed += 60) {
        PumpFor(static_cast<DWORD>(std::min(60, seconds - elapsed)) * 1000);
        const PROCESS_MEMORY_COUNTERS m = Memory();
        printf("  %5d s  working set %8zu KiB  committed %8zu KiB\n", std::min(elapsed + 60, seconds),
               m.WorkingSetSize / 1024, m.PagefileUsage / 1024);
        fflush(stdout);
    }
    const double cpu = ProcessCpuSeconds() - cpu0, wall = (NowUs() - wall0) / 1e6;
    const long long repaints = b.page.repaints - repaints0;
    b.page.ShowWindow(SW_HIDE);   // the worker has ended: nothing more is read
    const long long handled = b.page.m_EnergyWaveWnd.m_Waves[0].Buffer.m_nFramesReceived - handled0;
    const long long sent = std::atoll(CSimControlClient::Field(b.sim.Command("state"), "abdframes").c_str()) -
                           std::atoll(before.c_str());
    printf("ABD frames sent %lld, handled %lld (difference %lld: frames still on the line at the stop)\n", sent, handled,
           sent - handled);
    printf("%.1f us of CPU per frame, %.1f energy repaints/s\n", handled ? cpu * 1e6 / handled : 0.0, repaints / wall);
}

} // namespace

int main(int argc, char** argv)
{
    int soakSeconds = 0;
    bool cpuOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--soak" && i + 1 < argc)
            soakSeconds = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--cpu")
            cpuOnly = true;
    }
    Bench bench;
    if (!bench.Open())
        return 1;
    const int cpuSeconds = BenchLength(10, 1);
    if (soakSeconds > 0) {
        Soak(bench, BenchLength(soakSeconds, std::min(soakSeconds, 2)));
    } else if (cpuOnly) {
        Cpu(bench, 10, cpuSeconds);
        Cpu(bench, 100, cpuSeconds);
    } else {
        Latency(bench);
        Cpu(bench, 10, cpuSeconds);
        Cpu(bench, 100, cpuSeconds);
        FastFrames(bench);
    }
    bench.Close();
    return 0;
}
