#include "TestSupport.h"

#include <cstdio>
#include <cwchar>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Posted to the thread behind the messages waiting when a pump starts, with
// the pump's own number: what comes after it was posted later.
UINT PumpMarkerMessage()
{
    static const UINT marker = RegisterWindowMessageW(L"VornTestSupportPumpMarker");
    return marker;
}

const UINT kSystemTimerMessage = 0x0118;   // WM_SYSTIMER (the caret's blink), not in the headers

// The pumps running on this thread, outermost first (a handler may pump).
thread_local std::vector<LPARAM> t_runningPumps;

bool IsRunningPump(LPARAM number)
{
    return std::find(t_runningPumps.begin(), t_runningPumps.end(), number) != t_runningPumps.end();
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

// A top-level window and all its descendants (EnumChildWindows goes down
// the whole tree).
BOOL CALLBACK CollectWindowAndDescendants(HWND hwnd, LPARAM windows)
{
    CollectWindow(hwnd, windows);
    EnumChildWindows(hwnd, &CollectWindow, windows);
    return TRUE;
}

// This thread's windows (children included) that wait for a paint.
std::vector<HWND> WindowsWaitingForPaint()
{
    std::vector<HWND> all, waiting;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindowAndDescendants, reinterpret_cast<LPARAM>(&all));
    for (HWND hwnd : all)
        if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() && GetUpdateRect(hwnd, nullptr, FALSE))
            waiting.push_back(hwnd);
    return waiting;
}

} // namespace

void PumpPending()
{
    PumpPending([](MSG*) { return false; });
}

// What waits when the call begins, in the order the system hands it out:
// every message posted before (taken up to the pump's marker), the input
// that waits, a paint for each window that waits for one, each timer that
// is due once. What is posted, invalidated or due after that waits for the
// next call, so a stream that outruns its handlers cannot keep the call
// going. (A modal loop inside a handler may take the marker: the call then
// ends when no posted message is left.)
void PumpPending(const std::function<bool(MSG*)>& preTranslate)
{
    static LONG s_lastPump = 0;
    const UINT marker = PumpMarkerMessage();
    const LPARAM mine = InterlockedIncrement(&s_lastPump);
    auto dispatch = [&](MSG& msg) {
        if (!preTranslate(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);   // the thread's queue exists from here on
    if (PostThreadMessageW(GetCurrentThreadId(), marker, 0, mine)) {
        t_runningPumps.push_back(mine);
        // While the marker waits, posted messages are all a peek hands out.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == nullptr && msg.message == marker) {
                if (msg.lParam == mine)
                    break;
                // An outer pump's (this one runs inside a handler): kept for it.
                if (IsRunningPump(msg.lParam))
                    PostThreadMessageW(GetCurrentThreadId(), marker, 0, msg.lParam);
                continue;
            }
            dispatch(msg);
        }
        t_runningPumps.erase(std::find(t_runningPumps.begin(), t_runningPumps.end(), mine));
    }
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT))
        dispatch(msg);
    // Paints as the system hands them out, each window's once. A window that
    // comes back for another (one invalidated again and again) hides the
    // others behind it (Wine hands out no other window's paint while one
    // before it in its order waits, even to a peek for that window): then
    // each window still waiting is painted directly, once.
    std::set<HWND> painted;
    while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        if (painted.insert(msg.hwnd).second) {
            dispatch(msg);
            continue;
        }
        for (HWND hwnd : WindowsWaitingForPaint())
            if (painted.insert(hwnd).second && IsWindow(hwnd))
                RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
        break;
    }
    for (UINT timerMessage : {static_cast<UINT>(WM_TIMER), kSystemTimerMessage}) {
        std::set<std::pair<HWND, WPARAM>> handled;
        while (PeekMessageW(&msg, nullptr, timerMessage, timerMessage, PM_REMOVE)) {
            dispatch(msg);
            if (!handled.insert(std::make_pair(msg.hwnd, msg.wParam)).second)
                break;   // due again already: that is the next call's
        }
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        PumpPending();
        if (done())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
        MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    return true;
}

void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

// Dispatches nothing while it sleeps, so a condition that depends on this thread's own messages
// needs PumpUntil instead.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(pollMs);
    }
    return true;
}

// An empty file gives true with no bytes. After a read error the result is false, but bytes keeps
// what was read so far.
bool ReadWholeFile(const std::wstring& path, std::string* bytes)
{
    bytes->clear();
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return false;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes->append(buffer, n);
    const bool ok = !ferror(f);
    fclose(f);
    return ok;
}

std::string ReadWholeFile(const std::wstring& path)
{
    std::string bytes;
    return ReadWholeFile(path, &bytes) ? bytes : "<missing>";
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f)
        return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that it runs even after a short write; it also flushes, so its failure
    // means lost data.
    return fclose(f) == 0 && ok;
}

// Goes depth first because RemoveDirectoryW only removes an empty folder.
void RemoveFolderTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(path);
            } else {
                // DeleteFileW refuses read-only files, so the attribute is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

// Built on the first call and kept for the life of the process. For uiTests.exe with process id
// 4120 the folder is uiTests_4120 under the temp path, which already ends in a backslash.
std::wstring ScratchFolder()
{
    static std::wstring folder;
    if (folder.empty()) {
        wchar_t temp[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, temp);
        wchar_t exe[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring name = exe;
        const size_t slash = name.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            name.erase(0, slash + 1);
        const size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos)
            name.erase(dot);
        folder = std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId());
        // Process ids are reused, so an earlier run may have left a folder of the same name.
        RemoveFolderTree(folder);
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    return folder;
}

std::wstring ScratchPath(const std::wstring& name)
{
    return ScratchFolder() + L"\\" + name;
}

std::wstring ProgramFolder()
{
    wchar_t exe[MAX_PATH] = L"";
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe, n);
    const size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

std::wstring ProgramFile(const std::wstring& name)
{
    return ProgramFolder() + L"\\" + name;
}

// The text stays empty if the window doesn't answer within 5 seconds, and is cut to 1023
// characters.
std::wstring WindowText(HWND hwnd)
{
    wchar_t text[1024] = L"";
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

namespace {
struct WindowSearch {
    DWORD pid;
    const wchar_t* className;
    HWND except;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first visible match wins.
BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    if (pid == search->pid && hwnd != search->except && IsWindowVisible(hwnd) &&
        wcscmp(name, search->className) == 0) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindTopLevelWindow(DWORD pid, const wchar_t* className, HWND except)
{
    WindowSearch search = {pid, className, except, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// m_existed records whether there was a file to save, which decides between rewriting and deleting
// in the destructor.
CSettingsFileKeeper::CSettingsFileKeeper() : m_path(ProgramFile(L"appConfig.xml"))
{
    m_existed = ReadWholeFile(m_path, &m_saved);
}

CSettingsFileKeeper::~CSettingsFileKeeper()
{
    if (m_existed)
        WriteWholeFile(m_path, m_saved);
    else
        DeleteFileW(m_path.c_str());
}

namespace {

// FILETIME counts 100 ns units, so 25,000,000 becomes 2.5 seconds.
double Seconds(const FILETIME& t)
{
    return static_cast<double>(static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
}

}  // namespace

// Adds kernel and user time; -1.0 marks a null handle or a failed query, since real times can't be
// negative.
double ProcessCpuSeconds(HANDLE process)
{
    FILETIME created, ended, kernel, user;
    if (!process || !GetProcessTimes(process, &created, &ended, &kernel, &user))
        return -1.0;
    return Seconds(kernel) + Seconds(user);
}

double ThreadCpuSeconds(HANDLE thread)
{
    FILETIME created, ended, kernel, user;
    if (!thread || !GetThreadTimes(thread, &created, &ended, &kernel, &user))
        return -1.0;
    return Seconds(kernel) + Seconds(user);
}
