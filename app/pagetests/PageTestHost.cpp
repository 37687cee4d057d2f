#include "PageTestHost.h"

#include "DeviceLinkLost.h"
#include "SimControlClient.h"
#include "TestSupport.h"
#include "WaveWnd.h"

int PageTestHost::s_linkLostAtHost = 0;

LRESULT CALLBACK PageTestHost::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICE_LINK_LOST)
        ++s_linkLostAtHost;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void PageTestHost::SetUp()
{
    LoadConfigText("<AppConfig/>");
    s_linkLostAtHost = 0;

    WNDCLASSW wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PageTestHostMain";
    // From the second test in a process on, this fails because the class exists already; the first
    // registration keeps serving.
    RegisterClassW(&wc);
    m_main = CreateWindowExW(0, L"PageTestHostMain", L"main", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                             0, 0, 900, 600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(m_main);
    m_mainWnd.Attach(m_main);

    InitRadarParam(&m_param);
    m_hDevice = VORN_Interface_RadarDevice_Serial_Create();
    ASSERT_TRUE(m_hDevice);
}

bool PageTestHost::OpenSimulatorPort()
{
    if (!VORN_Interface_RadarDevice_Serial_OpenByPortNum(m_hDevice, CSimControlClient::ComPortFromEnvironment(), 115200,
                                                         2, 1, 1, 1, 150))
        return false;
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    return true;
}

void PageTestHost::ReopenAfterDrop(DWORD dropped, DWORD ms)
{
    while (GetTickCount() - dropped < ms)
        Sleep(50);
    EXPECT_TRUE(WaitFor([&] { return OpenSimulatorPort(); }, 3000, 100));
}

void PageTestHost::TearDown()
{
    // Detached first, so that CWnd's destructor finds no handle to destroy.
    m_mainWnd.Detach();
    if (m_main)
        DestroyWindow(m_main);
    VORN_Interface_RadarDevice_Serial_Destroy(m_hDevice);
    AfxSetUILanguage(0);
}

std::wstring PageTestHost::Text(int id) const { return WindowText(GetDlgItem(PageWindow(), id)); }

bool PageTestHost::Enabled(int id) const { return IsWindowEnabled(GetDlgItem(PageWindow(), id)) != FALSE; }

void PageTestHost::Click(int id)
{
    HWND page = PageWindow();
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

WaveTextItem* PageTestHost::TextItem(CWaveWnd& chart, LONGLONG key)
{
    for (int i = 0; i < chart.m_Texts.GetCount(); ++i) {
        WaveTextItem* item = static_cast<WaveTextItem*>(chart.m_Texts.GetAt(i));
        if (item->Key == key)
            return item;
    }
    return nullptr;
}
