#include "ParamPageFixture.h"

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
    // The snapshot is taken before the box is answered, so a test can tell whether the edits were
    // filled before or after the message.
    if (page)
        editsAtBox.push_back(EditTexts(page));
    return CModalRecorder::OnMessageBox(request);
}

void ParamPageTest::SetUp()
{
    PageTestHost::SetUp();
    if (!HasFatalFailure())
        SetForegroundWindow(m_main);
}

void ParamPageTest::TearDown()
{
    // A test may have destroyed the page itself, in which case the handle is null.
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    PageTestHost::TearDown();
}

void ParamPageTest::CreatePage(LANGID language)
{
    ASSERT_TRUE(CreateOverHost(m_page, IDD_PARAM_SETTING, language, 10, 10, 700, 450));
    m_modal.page = m_page.m_hWnd;
}

void ParamPageTest::Type(int id, const wchar_t* text)
{
    HWND edit = GetDlgItem(m_page.m_hWnd, id);
    SetFocus(edit);
    ASSERT_EQ(edit, GetFocus());
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // Characters go in one by one so that the edit can refuse single keys. A leading "\b" deletes
    // the selected text.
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
    // From here the clipboard owns the memory, so it must not be freed.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    SetFocus(GetDlgItem(m_page.m_hWnd, IDC_BTN_READ_SENSOR_CONFIG));
}
