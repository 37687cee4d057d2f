#include "ToolProcess.h"

#include "MainDlg_rc.h"
#include "TestSupport.h"

CToolProcess::~CToolProcess()
{
    if (!m_process.hProcess)
        return;
    if (!Close())
        TerminateProcess(m_process.hProcess, 1);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
}

bool CToolProcess::Start(const wchar_t* exe, const wchar_t* mainClass, std::string* error, DWORD timeoutMs)
{
    return StartPath(ProgramFile(exe), mainClass, error, timeoutMs);
}

bool CToolProcess::StartPath(const std::wstring& tool, const wchar_t* mainClass, std::string* error, DWORD timeoutMs)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    std::wstring commandLine = L"\"" + tool + L"\"";
    if (!CreateProcessW(tool.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, ProgramFolder().c_str(),
                        &startup, &m_process)) {
        *error = "cannot start the tool: error " + std::to_string(GetLastError());
        return false;
    }
    if (!WaitFor([&] { return (m_main = FindTopLevelWindow(m_process.dwProcessId, mainClass)) != nullptr; },
                 timeoutMs)) {
        *error = "the tool showed no main window";
        return false;
    }
    return true;
}

bool CToolProcess::ChoosePort(int port) const
{
    HWND combo = GetDlgItem(m_main, IDC_COMBO_PORT);
    const std::wstring name = L"COM" + std::to_wstring(port);
    const LRESULT index =
        SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    if (index == CB_ERR)
        return false;
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    SendMessageW(m_main, WM_COMMAND, MAKEWPARAM(IDC_COMBO_PORT, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
}

bool CToolProcess::Connect(int port, std::string* error, DWORD timeoutMs) const
{
    if (!ChoosePort(port)) {
        *error = "the port list lacks COM" + std::to_string(port);
        return false;
    }
    Click(m_main, IDC_BTN_CONNECT);
    HWND version = GetDlgItem(m_main, IDC_STATIC_VERSION);
    if (!WaitFor([&] { return IsWindowVisible(version) && WindowText(version).find(L"SN:") != std::wstring::npos; },
                 timeoutMs)) {
        *error = "the version label shows no serial number";
        return false;
    }
    return true;
}

HWND CToolProcess::PageHolding(int id) const
{
    for (HWND child = FindWindowExW(m_main, nullptr, L"#32770", nullptr); child;
         child = FindWindowExW(m_main, child, L"#32770", nullptr))
        if (GetDlgItem(child, id))
            return child;
    return nullptr;
}

void CToolProcess::Click(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND CToolProcess::WaitForPopup(DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitFor([&] { return (found = FindTopLevelWindow(m_process.dwProcessId, L"#32770", m_main)) != nullptr; },
            timeoutMs);
    return found;
}

ShownBox CToolProcess::AnswerMessageBox(DWORD timeoutMs) const
{
    HWND box = WaitForPopup(timeoutMs);
    if (!box)
        return {L"", L"<no message box>"};
    // The static control 0xFFFF of a message box holds its text.
    ShownBox shown = {WindowText(box), WindowText(GetDlgItem(box, 0xFFFF))};
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000);
    return shown;
}

void CToolProcess::TypeInto(HWND edit, const std::wstring& text, HWND next)
{
    const DWORD toolThread = GetWindowThreadProcessId(edit, nullptr);
    AttachThreadInput(GetCurrentThreadId(), toolThread, TRUE);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : text)
        SendMessageW(edit, WM_CHAR, c, 1);
    SetFocus(next);
    AttachThreadInput(GetCurrentThreadId(), toolThread, FALSE);
}

bool CToolProcess::Close(DWORD timeoutMs)
{
    if (!m_process.hProcess)
        return true;
    if (m_main)
        PostMessageW(m_main, WM_CLOSE, 0, 0);
    return WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0;
}
