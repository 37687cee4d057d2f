// Not a test: how long the firmware page takes to download a 64 KiB image
// (4 KiB in the short mode) to the simulated module, with the simulator's
// line unpaced and paced at 115200 baud, against what the line itself needs.
// Run it with a simulator (docs/benchmarks.md).
#include "BenchMode.h"
#include "FirmwarePageFixture.h"

#include "SimControlClient.h"

#include <cstdio>
#include <vector>

namespace {

const unsigned kImageSize = BenchLength(64u, 4u) * 1024;
const unsigned kBaud = 115200;

class DownloadBench : public FirmwarePageTest {
protected:
    void SetUp() override
    {
        FirmwarePageTest::SetUp();
        ASSERT_TRUE(m_sim.Connect()) << "no simulator: start one and set VORN_SIM_COM (docs/benchmarks.md)";
        SetPort(CSimControlClient::ComPortFromEnvironment());
        SetBaud(kBaud);
    }

    // Seconds for one download from the boot loader (no reset pause), or -1.
    double TimeDownload(bool paced)
    {
        if (!m_sim.Ok("reset") || !m_sim.Ok("config runningmode 1") ||
            !m_sim.Ok(paced ? "config pace 1" : "config pace 0"))
            return -1.0;
        std::vector<unsigned char> image(kImageSize);
        for (unsigned i = 0; i < kImageSize; ++i)
            image[i] = static_cast<unsigned char>(i * 7 + (i >> 9));
        const std::wstring path = WriteFile("bench.bin", image);
        CreatePage();
        Click(L"UpdateFWInfoButton");
        if (!WaitIdle())
            return -1.0;
        HWND edit = Native(L"DownloadFilePath");
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        Click(L"DownloadButton");
        const bool idle = WaitIdle(300000);
        QueryPerformanceCounter(&end);
        const bool ok = idle && Log().find(L"Download successful!") != std::wstring::npos;
        m_sim.Ok("config pace 0");
        return ok ? double(end.QuadPart - start.QuadPart) / frequency.QuadPart : -1.0;
    }

    CSimControlClient m_sim;
};

}  // namespace

void Report(const char* how, double seconds)
{
    const double wire = kImageSize * 10.0 / kBaud;   // the image's bytes alone, 8N1
    std::printf("firmware download of %u bytes at %u baud, simulator %s: %.2f s; "
                "the image's bytes alone need %.2f s on the line (%.2f x)\n",
                kImageSize, kBaud, how, seconds, wire, seconds / wire);
}

TEST_F(DownloadBench, Unpaced)
{
    const double seconds = TimeDownload(false);
    Report("unpaced", seconds);
    EXPECT_GT(seconds, 0.0) << "the download failed";
}

TEST_F(DownloadBench, PacedAtTheBaudRate)
{
    const double seconds = TimeDownload(true);
    Report("paced at the baud rate", seconds);
    EXPECT_GT(seconds, 0.0) << "the download failed";
}
