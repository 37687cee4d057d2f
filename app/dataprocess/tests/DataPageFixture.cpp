#include "DataPageFixture.h"

#include "ABDFrame.h"
#include "AppConfig.h"

#include <string.h>

namespace {

std::vector<double> FrameAt(CWaveWnd& chart, int wave, int fromEnd)
{
    CWaveBuffer& b = chart.m_Waves[wave].Buffer;
    CAutoBaseLock lock(b.m_lock);
    std::vector<double> frame;
    if (!b.m_pWindow || b.m_nSampleType != SAMPLE_TYPE_DOUBLE || b.m_nFramesKept < fromEnd)
        return frame;
    const double* all = reinterpret_cast<const double*>(b.m_pWindow);
    const double* start = all + static_cast<size_t>(b.m_nFramesKept - fromEnd) * b.m_nFrameLength;
    frame.assign(start, start + b.m_nFrameLength);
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

void LoadSettingsText(const std::string& xml)
{
    theAppConfig.LoadBuffer(xml.c_str(), xml.size());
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

void DataPageTest::SetUp()
{
    LoadSettingsText("<AppConfig/>");

    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DataPageTestMain";
    RegisterClassW(&wc);
    m_main = CreateWindowExW(0, L"DataPageTestMain", L"main", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0,
                             0, 900, 600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(m_main);
    m_mainWnd.Attach(m_main);

    InitRadarParam(&m_param);
    m_hDevice = VORN_Interface_RadarDevice_Serial_Create();
    ASSERT_TRUE(m_hDevice);
}

void DataPageTest::TearDown()
{
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    m_mainWnd.Detach();
    if (m_main)
        DestroyWindow(m_main);
    VORN_Interface_RadarDevice_Serial_Destroy(m_hDevice);
    AfxSetUILanguage(0);
}

void DataPageTest::CreatePage(LANGID language)
{
    AfxSetUILanguage(language);
    m_page.m_hDevice = m_hDevice;
    m_page.m_pRadarParam = &m_param;
    ASSERT_TRUE(m_page.Create(IDD_DATA_PROCESS, &m_mainWnd));
    m_page.MoveWindow(10, 10, 680, 440, TRUE);
    m_page.ShowWindow(SW_SHOW);
}

std::wstring DataPageTest::Text(int id) const
{
    return WindowText(GetDlgItem(m_page.m_hWnd, id));
}

bool DataPageTest::Enabled(int id) const
{
    return IsWindowEnabled(GetDlgItem(m_page.m_hWnd, id)) != FALSE;
}

void DataPageTest::Click(int id)
{
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(m_page.m_hWnd, id));
}

void DataPageTest::SelectGate(int gate)
{
    HWND combo = GetDlgItem(m_page.m_hWnd, IDC_COMBO_RANGE_GATE);
    SendMessageW(combo, CB_SETCURSEL, gate, 0);
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMBO_RANGE_GATE, CBN_SELCHANGE), (LPARAM)combo);
}

bool DataPageTest::WaitIdle(DWORD timeoutMs)
{
    return PumpUntil([this] { return !m_page.m_bRunning; }, timeoutMs);
}
