#include "DataPageFixture.h"

#include "ABDFrame.h"

#include <string.h>

namespace {

std::vector<double> FrameAt(CWaveWnd& chart, int wave, int fromEnd)
{
    CWaveBuffer& b = chart.m_Waves[wave].Buffer;
    CAutoBaseLock lock(b.m_lock);
    std::vector<double> frame;
    if (!b.m_pWindow || b.m_nSampleType != SAMPLE_TYPE_DOUBLE || b.m_nFramesKept < fromEnd)
        return frame;
    // Read as the chart reads: a window of repeated frames stores one.
    const long long start = static_cast<long long>(b.m_nFramesKept - fromEnd) * b.m_nFrameLength;
    frame.resize(static_cast<size_t>(b.m_nFrameLength));
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = b.ValueAt(start + static_cast<long long>(i));
    return frame;
}

} // namespace

std::vector<double> NewestFrame(CWaveWnd& chart, int wave)
{
    return FrameAt(chart, wave, 1);
}

std::vector<double> FrameBeforeNewest(CWaveWnd& chart, int wave)
{
    return FrameAt(chart, wave, 2);
}

std::string DataFrame(const std::vector<std::pair<int, uint16_t>>& energies)
{
    ABDFrame frame = {};
    frame.Head = ABD_FRAME_HEAD;
    frame.Length = ABD_FRAME_PAYLOAD_LENGTH;
    for (const auto& e : energies)
        frame.Payload.GateEnergy[e.first] = e.second;
    frame.Tail = ABD_FRAME_TAIL;
    std::string bytes(sizeof frame, '\0');
    memcpy(&bytes[0], &frame, sizeof frame);
    return bytes;
}

std::wstring WriteCaptureFile(const std::wstring& name, int n)
{
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes += DataFrame({{3, 10000}, {5, static_cast<uint16_t>(1000 + i)}});
    const std::wstring path = ScratchPath(name);
    WriteWholeFile(path, bytes);
    return path;
}

void ExpectRunOnly(CProbeDataPage& page, int taken)
{
    const std::vector<double> energy = page.Energy(), range = page.Range();
    ASSERT_EQ(static_cast<size_t>(page.m_nSampleCount), energy.size());
    for (size_t i = static_cast<size_t>(taken); i < energy.size(); ++i) {
        ASSERT_EQ(0.0, energy[i]) << "energy sample " << i << " of a run of " << taken;
        ASSERT_EQ(0.0, range[i]) << "range sample " << i << " of a run of " << taken;
    }
    EXPECT_EQ(energy, NewestFrame(page.m_EnergyWaveWnd, 0));
    EXPECT_EQ(energy, FrameBeforeNewest(page.m_EnergyWaveWnd, 0));
    EXPECT_EQ(range, NewestFrame(page.m_DistanceWaveWnd, 0));
    EXPECT_EQ(range, FrameBeforeNewest(page.m_DistanceWaveWnd, 0));
}

void DataPageTest::TearDown()
{
    // The window goes while the page object and the host are still alive.
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    PageTestHost::TearDown();
}

void DataPageTest::CreatePage(LANGID language)
{
    ASSERT_TRUE(CreateOverHost(m_page, IDD_DATA_PROCESS, language, 10, 10, 680, 440));
}

void DataPageTest::SelectGate(int gate)
{
    HWND combo = GetDlgItem(m_page.m_hWnd, IDC_COMBO_RANGE_GATE);
    // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent by hand.
    SendMessageW(combo, CB_SETCURSEL, gate, 0);
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMBO_RANGE_GATE, CBN_SELCHANGE), (LPARAM)combo);
}

bool DataPageTest::WaitIdle(DWORD timeoutMs)
{
    return PumpUntil([this] { return !m_page.m_bRunning; }, timeoutMs);
}
