/*
 * Drives the firmware page the way a user would. SetUp builds the main window with its port and
 * baud controls, CreatePage puts the page into it, and the helpers then fill controls, click
 * buttons and read texts back by control name. Message boxes arrive at CPageAnswerer, which notes
 * each one under a lock and can hold the asking thread until Release. Waiting is done by pumping
 * messages, so the windows keep responding while the page works.
 */
#include "FirmwarePageFixture.h"

#include "AppConfig.h"
#include "FileUtils.h"
#include "MainDlg_rc.h"

#include <fstream>
#include <sstream>

CPageAnswerer::CPageAnswerer()
{
    // Manual reset: once set, the event stays set and lets every held thread through.
    m_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    InitializeCriticalSection(&m_lock);
}

CPageAnswerer::~CPageAnswerer()
{
    Release();
    CloseHandle(m_release);
    DeleteCriticalSection(&m_lock);
}

int CPageAnswerer::OnMessageBox(const AfxMessageBoxRequest& request)
{
    EnterCriticalSection(&m_lock);
    // Noted before the answer and the hold, so a test can see the box while it still counts as
    // open.
    mainEnabledAtBox.push_back(mainWindow && IsWindowEnabled(mainWindow));
    LeaveCriticalSection(&m_lock);
    const int answer = CModalRecorder::OnMessageBox(request);
    // The lock is already free here; otherwise BoxCount would block for as long as the box is
    // held. The time limit keeps a forgotten Release from hanging the run.
    if (m_hold)
        WaitForSingleObject(m_release, 30000);
    return answer;
}

void CPageAnswerer::Release()
{
    m_hold = false;
    SetEvent(m_release);
}

size_t CPageAnswerer::BoxCount()
{
    EnterCriticalSection(&m_lock);
    size_t n = mainEnabledAtBox.size();
    LeaveCriticalSection(&m_lock);
    return n;
}

bool CPageAnswerer::WaitForBoxes(size_t n, DWORD timeoutMs)
{
    return PumpUntil([&] { return BoxCount() >= n; }, timeoutMs);
}

void FirmwarePageTest::SetUp()
{
    LoadConfig("<AppConfig/>");

    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FirmwareTestMain";
    // After the first test in a process the class already exists and this call fails, which does
    // no harm: CreateWindowExW finds the earlier registration.
    RegisterClassW(&wc);
    m_main = CreateWindowExW(0, L"FirmwareTestMain", L"main", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                             760, 560, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(m_main);
    m_portCombo = CreateWindowExW(0, L"COMBOBOX", nullptr, WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 80, 200, m_main,
                                  reinterpret_cast<HMENU>(IDC_COMBO_PORT), GetModuleHandleW(nullptr), nullptr);
    m_baudEdit = CreateWindowExW(0, L"EDIT", L"115200", WS_CHILD, 0, 30, 80, 20, m_main,
                                 reinterpret_cast<HMENU>(IDC_EDIT_BAUDRATE), GetModuleHandleW(nullptr), nullptr);
    ShowWindow(m_main, SW_SHOWNOACTIVATE);
    m_answers.mainWindow = m_main;
}

void FirmwarePageTest::TearDown()
{
    // Frees a thread still held in a message box before the windows go.
    m_answers.Release();
    DestroyMain();
    AfxSetUILanguage(0);
}

void FirmwarePageTest::LoadConfig(const std::string& xml)
{
    // Dropped first, so that an empty text really leaves an empty document.
    theAppConfig.GetDocument().reset();
    if (!xml.empty())
        theAppConfig.LoadBuffer(xml.data(), xml.size());
}

void FirmwarePageTest::CreatePage(LANGID language)
{
    AfxSetUILanguage(language);
    ASSERT_TRUE(m_page.Create(m_main, L"DownloadDlg", 0x56000000, 0x100));
    MoveWindow(m_page.GetHWND(), 90, 0, 640, 480, FALSE);
}

void FirmwarePageTest::DestroyMain()
{
    if (m_main && IsWindow(m_main))
        DestroyWindow(m_main);
    // Lets TearDown call this again after a test has destroyed the window itself.
    m_main = nullptr;
}

void FirmwarePageTest::SetPort(int portNumber)
{
    SendMessageW(m_portCombo, CB_RESETCONTENT, 0, 0);
    std::wstring name = L"COM" + std::to_wstring(portNumber);
    LRESULT index = SendMessageW(m_portCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The number is read from the item data, not from the text: port 7 is shown as "COM7" and
    // carries 7.
    SendMessageW(m_portCombo, CB_SETITEMDATA, index, portNumber);
    SendMessageW(m_portCombo, CB_SETCURSEL, index, 0);
}

void FirmwarePageTest::SetBaud(int baud)
{
    SetWindowTextW(m_baudEdit, std::to_wstring(baud).c_str());
}

DuiLib::CControlUI* FirmwarePageTest::Control(LPCWSTR name)
{
    return m_page.m_PaintManager.FindControl(name);
}

HWND FirmwarePageTest::Native(LPCWSTR name)
{
    DuiLib::CControlUI* control = Control(name);
    return control ? control->GetNativeWindow() : nullptr;
}

std::wstring FirmwarePageTest::Text(LPCWSTR name)
{
    DuiLib::CControlUI* control = Control(name);
    return control ? control->GetText().Str() : L"<missing>";
}

std::wstring FirmwarePageTest::Log()
{
    return Text(L"DownloadInfoEdit");
}

void FirmwarePageTest::Click(LPCWSTR name)
{
    // Sent, not posted, so the button has handled the click when this returns.
    SendMessageW(Native(name), BM_CLICK, 0, 0);
}

bool FirmwarePageTest::WaitIdle(DWORD timeoutMs)
{
    bool idle = PumpUntil([&] { return !DownloadDlgTestAccess::IsRunning(m_page); }, timeoutMs);
    PumpUntil([] { return false; }, 20);   // what the end of the run posted
    return idle;
}

std::wstring FirmwarePageTest::WriteFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Widens the name character by character, which is right for ASCII names only.
    std::wstring path = std::wstring(temp) + std::wstring(name.begin(), name.end());
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream closes on return, so the caller gets a path to a completely written file.
    return path;
}

std::wstring FirmwarePageTest::ProgramFolder()
{
    wchar_t folder[MAX_PATH] = {0};
    GetProgramPathW(GetCurrentProcessId(), folder);
    return folder;
}
