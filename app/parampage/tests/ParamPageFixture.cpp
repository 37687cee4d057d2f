#include "ParamPageFixture.h"

#include "AppConfig.h"
#include "TestFiles.h"

std::vector<std::wstring> EditTexts(HWND page)
{
    std::vector<int> ids = {IDC_EDIT_GATE_MAX, IDC_EDIT_DISAPPEAR_DELAY};
    for (int i = 0; i < RADAR_GATE_COUNT; ++i)
        ids.push_back(IDC_EDIT_TRIGGER_THRESHOLD_00 + i);
    for (int i = 0; i < RADAR_GATE_COUNT; ++i)
        ids.push_back(IDC_EDIT_HOLD_THRESHOLD_00 + i);
    std::vector<std::wstring> texts;
    for (int id : ids) {
        wchar_t text[512] = L"";
        GetDlgItemTextW(page, id, text, 512);
        texts.push_back(text);
    }
    return texts;
}

int CPageBoxRecorder::OnMessageBox(const AfxMessageBoxRequest& request)
{
    if (page)
        editsAtBox.push_back(EditTexts(page));
    return CModalRecorder::OnMessageBox(request);
}

void ParamPageTest::SetUp()
{
    LoadConfigText("<AppConfig/>");

    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ParamPageTestMain";
    RegisterClassW(&wc);
    m_main = CreateWindowExW(0, L"ParamPageTestMain", L"main", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                             0, 0, 900, 600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(m_main);
    m_mainWnd.Attach(m_main);
    SetForegroundWindow(m_main);

    InitRadarParam(&m_param);
    m_hDevice = VORN_Interface_RadarDevice_Serial_Create();
    ASSERT_TRUE(m_hDevice);
}

void ParamPageTest::TearDown()
{
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    m_mainWnd.Detach();
    if (m_main)
        DestroyWindow(m_main);
    VORN_Interface_RadarDevice_Serial_Destroy(m_hDevice);
    AfxSetUILanguage(0);
}

void ParamPageTest::CreatePage(LANGID language)
{
    AfxSetUILanguage(language);
    m_page.m_hDevice = m_hDevice;
    m_page.m_pRadarParam = &m_param;
    ASSERT_TRUE(m_page.Create(IDD_PARAM_SETTING, &m_mainWnd));
    m_page.MoveWindow(10, 10, 700, 450, TRUE);
    m_page.ShowWindow(SW_SHOW);
    m_modal.page = m_page.m_hWnd;
}

std::wstring ParamPageTest::Text(int id) const
{
    wchar_t text[512] = L"";
    GetDlgItemTextW(m_page.m_hWnd, id, text, 512);
    return text;
}

void ParamPageTest::Type(int id, const wchar_t* text)
{
    HWND edit = GetDlgItem(m_page.m_hWnd, id);
    SetFocus(edit);
    ASSERT_EQ(edit, GetFocus());
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t* c = text; *c; ++c)
        SendMessageW(edit, WM_CHAR, *c, 1);
    SetFocus(GetDlgItem(m_page.m_hWnd, IDC_BTN_READ_SENSOR_CONFIG));
}

void ParamPageTest::Paste(int id, const wchar_t* text)
{
    HWND edit = GetDlgItem(m_page.m_hWnd, id);
    SetFocus(edit);
    ASSERT_EQ(edit, GetFocus());
    ASSERT_TRUE(OpenClipboard(m_page.m_hWnd));
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text, bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    SetFocus(GetDlgItem(m_page.m_hWnd, IDC_BTN_READ_SENSOR_CONFIG));
}

void ParamPageTest::Click(int id)
{
    SendMessageW(m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(m_page.m_hWnd, id));
}
