#pragma once
// What the test programs share: a message pump with a deadline, waiting
// without pumping, whole-file reads and writes, a scratch folder of the run,
// files beside the program, window texts, and the settings file beside the
// program kept aside while a test rewrites it.
#include <windows.h>

#include <functional>
#include <string>

// Pumps this thread's messages until done() is true (true) or timeoutMs has
// passed (false). done() is asked before the first pump and after each
// PumpPending, so also while a stream of messages never lets the queue run dry.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Dispatches what already waits for this thread when called, then returns:
// the messages posted before the call, the input, one paint for each window
// that waits for one, each timer that is due. What is posted, invalidated or
// due meanwhile (a handler's follow-up, a stream of frames) waits for the
// next call, so it returns also when messages come faster than they are
// handled.
void PumpPending();
// The same, each message first offered to preTranslate as a modal loop offers
// it to its windows (a dialog's keys); a message it takes is not dispatched.
void PumpPending(const std::function<bool(MSG*)>& preTranslate);
// Pumps this thread's messages for ms milliseconds.
void PumpFor(DWORD ms);
// Waits, without pumping, until done() is true (true) or the time-out (false);
// for state that another process or thread changes.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 5000, DWORD pollMs = 20);

// The file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::string* bytes);
// The file's bytes, or "<missing>" when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);

// A fresh, empty folder under the temporary folder, one per test process
// (removed and made again on first use); ScratchPath names a file in it.
std::wstring ScratchFolder();
std::wstring ScratchPath(const std::wstring& name);
// Removes a folder with everything in it.
void RemoveFolderTree(const std::wstring& folder);

// The folder of the running executable, and a file in it.
std::wstring ProgramFolder();
std::wstring ProgramFile(const std::wstring& name);

// The CPU time (kernel and user) a process or a thread has used so far, in
// seconds; -1 when it cannot be read.
double ProcessCpuSeconds(HANDLE process = GetCurrentProcess());
double ThreadCpuSeconds(HANDLE thread = GetCurrentThread());

// A window's text (sent with a time-out, so a hung window of another process
// does not hang the test).
std::wstring WindowText(HWND hwnd);
// A visible top-level window of process pid with that class (other than
// `except`), or null.
HWND FindTopLevelWindow(DWORD pid, const wchar_t* className, HWND except = nullptr);

// Keeps "appConfig.xml" beside the program as it was when constructed and
// puts it back (or removes it, when there was none) when destroyed.
class CSettingsFileKeeper {
public:
    CSettingsFileKeeper();
    ~CSettingsFileKeeper();
    CSettingsFileKeeper(const CSettingsFileKeeper&) = delete;
    CSettingsFileKeeper& operator=(const CSettingsFileKeeper&) = delete;

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    std::string m_saved;
    bool m_existed = false;
};
