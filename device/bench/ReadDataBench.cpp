// Benchmark (not a test): how many ABD frames per second pass through
// VORN_Interface_RadarDevice_ReadData on the simulator's pseudo-terminal link,
// and the latency from the simulator writing a frame's last byte to ReadData
// returning it. Needs a running simulator (scripts/sim-start.sh); takes the
// COM and control ports from VORN_SIM_COM / VORN_SIM_CONTROL_PORT.
//   usage: device_readdata_bench.exe [frames-for-throughput] [latency-samples]
#include "VORN_DataProcess.h"
#include "BenchMode.h"
#include "SimControlClient.h"

#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Microseconds on the performance counter, read by both threads. The frequency is fixed while the
// system runs, so one query serves: at 10,000,000 ticks a second, 25 ticks are 2.5.
double NowUs()
{
    static LARGE_INTEGER frequency = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Collects ABD frames from the stream; hands each frame's time stamp over.
class FrameCounter {
public:
    void Feed(const unsigned char* data, int size, double arrivedUs)
    {
        // A read may end inside a frame, so its bytes are joined to what the last call left over.
        m_pending.insert(m_pending.end(), data, data + size);
        size_t pos = 0;
        // 45 bytes are a 4-byte head, a 2-byte length, 35 payload bytes and a 4-byte tail. A
        // mismatch moves on by one byte, so the search finds the next frame after stray data.
        while (pos + 45 <= m_pending.size()) {
            const unsigned char* p = &m_pending[pos];
            if (!(p[0] == 0xF4 && p[1] == 0xF3 && p[2] == 0xF2 && p[3] == 0xF1 && p[4] == 35 && p[5] == 0)) {
                ++pos;
                continue;
            }
            if (!(p[41] == 0xF8 && p[42] == 0xF7 && p[43] == 0xF6 && p[44] == 0xF5)) {
                ++pos;
                continue;
            }
            // The stamp is four little-endian 16-bit words at bytes 33 to 40, lowest word first.
            // Bytes 0x10 0x27 in the first word give 0x2710, or 10000.
            unsigned long long stamp = 0;
            for (int i = 0; i < 4; ++i)
                stamp |= static_cast<unsigned long long>(p[6 + 27 + 2 * i] | (p[6 + 28 + 2 * i] << 8)) << (16 * i);
            // Guards the counters that main reads; m_pending needs no lock because Feed alone
            // touches it, on the reader thread.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_frames == 0)
                m_firstUs = arrivedUs;
            m_lastUs = arrivedUs;
            ++m_frames;
            m_lastStamp = stamp;
            m_lastArrival = arrivedUs;
            pos += 45;
        }
        // At most 44 bytes remain, the possible start of the next frame.
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(pos));
    }
    long long Frames() { std::lock_guard<std::mutex> lock(m_mutex); return m_frames; }
    // Both values are copied under one lock, so they belong to the same frame.
    void Last(unsigned long long* stamp, double* arrival)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        *stamp = m_lastStamp;
        *arrival = m_lastArrival;
    }
    // Zero when all frames came in a single read, since they share one arrival time; the report
    // checks for that before dividing.
    double SpanUs() { std::lock_guard<std::mutex> lock(m_mutex); return m_lastUs - m_firstUs; }

private:
    std::vector<unsigned char> m_pending;
    std::mutex m_mutex;
    long long m_frames = 0;
    double m_firstUs = 0.0, m_lastUs = 0.0, m_lastArrival = 0.0;
    unsigned long long m_lastStamp = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const int burst = argc > 1 ? atoi(argv[1]) : BenchLength(20000, 500);
    const int samples = argc > 2 ? atoi(argv[2]) : BenchLength(200, 20);
    CSimControlClient sim;
    if (!sim.Connect()) {
        fprintf(stderr, "no simulator on 127.0.0.1:%d (scripts/sim-start.sh)\n", CSimControlClient::ControlPortFromEnvironment());
        return 1;
    }
    sim.Command("reset");
    VORN_RADAR_HANDLE h = VORN_Interface_RadarDevice_Serial_Create();
    const int port = CSimControlClient::ComPortFromEnvironment();
    if (!VORN_Interface_RadarDevice_Serial_OpenByPortNum(h, port, 115200, 2, 1, 1, 1, 150)) {
        fprintf(stderr, "cannot open COM%d\n", port);
        return 1;
    }
    // ABD mode, but held in command mode so that only the benchmark's
    // time-stamped frames flow.
    VORN_Interface_RadarDevice_Protocol_SetABDMode(h);
    const int size = VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(h);

    // Offset of the simulator's clock: the closest of a few round trips.
    double offset = 0.0, bestRtt = 1e18;
    for (int i = 0; i < 20; ++i) {
        double before = NowUs();
        std::string reply = sim.Command("clock");
        double after = NowUs();
        if (reply.compare(0, 3, "OK ") != 0)
            continue;
        if (after - before < bestRtt) {
            bestRtt = after - before;
            offset = strtod(reply.c_str() + 3, nullptr) - (before + after) / 2.0;
        }
    }

    FrameCounter counter;
    std::atomic<bool> stop(false);
    std::atomic<long long> reads(0);
    std::thread reader([&] {
        std::vector<unsigned char> buffer(static_cast<size_t>(size));
        while (!stop) {
            int n = VORN_Interface_RadarDevice_ReadData(h, buffer.data(), size, 2000, 0);
            if (n < 0)
                break;
            if (n > 0) {
                ++reads;
                counter.Feed(buffer.data(), n, NowUs());
            }
        }
    });

    // Throughput: one burst as fast as the link takes it.
    sim.Command("burst " + std::to_string(burst));
    for (DWORD start = GetTickCount(); counter.Frames() < burst && GetTickCount() - start < 20000;)
        Sleep(10);
    const long long got = counter.Frames();
    const double span = counter.SpanUs();
    const long long burstReads = reads.load();

    // Latency: single frames, one at a time.
    std::vector<double> latency;
    for (int i = 0; i < samples; ++i) {
        long long before = counter.Frames();
        sim.Command("burst 1");
        DWORD start = GetTickCount();
        while (counter.Frames() == before && GetTickCount() - start < 2000)
            Sleep(0);
        if (counter.Frames() == before)
            continue;
        unsigned long long stamp;
        double arrival;
        counter.Last(&stamp, &arrival);
        latency.push_back((arrival + offset - static_cast<double>(stamp)) / 1000.0);
        Sleep(10);
    }
    stop = true;
    reader.join();
    VORN_Interface_RadarDevice_StopCmdMode(h);
    VORN_Interface_RadarDevice_Serial_Close(h);
    VORN_Interface_RadarDevice_Serial_Destroy(h);

    printf("ReadData on COM%d (buffer %d bytes)\n", port, size);
    printf("throughput: %lld of %d frames in %.1f ms = %.0f frames/s (%.1f frames per ReadData call)\n",
           got, burst, span / 1000.0, span > 0 ? got * 1e6 / span : 0.0,
           burstReads ? static_cast<double>(got) / burstReads : 0.0);
    if (!latency.empty()) {
        std::sort(latency.begin(), latency.end());
        auto at = [&](double q) { return latency[static_cast<size_t>(q * (latency.size() - 1))]; };
        printf("latency (last byte written -> ReadData returned), %zu frames: min %.2f ms, median %.2f ms, "
               "95%% %.2f ms, max %.2f ms (clock offset measured to +-%.2f ms)\n",
               latency.size(), latency.front(), at(0.5), at(0.95), latency.back(), bestRtt / 2000.0);
    }
    return got == burst ? 0 : 2;
}
