#pragma once
// The tool's executable started from the copy beside the test (so its
// settings and log are the test's own) or from another folder, connected to
// a module through its main window as a user does, and closed again.
#include <windows.h>
#include <string>

// A message box the tool showed: its caption and text.
struct ShownBox {
    std::wstring caption;
    std::wstring text;
};

class CToolProcess {
public:
    CToolProcess() = default;
    // Closes the main window and waits for the tool; ends it when it hangs.
    ~CToolProcess();
    CToolProcess(const CToolProcess&) = delete;
    CToolProcess& operator=(const CToolProcess&) = delete;

    // Starts exe (a file name beside the test) and waits for its shown top-level
    // window of this class; false, with the reason in *error, when either fails.
    bool Start(const wchar_t* exe, const wchar_t* mainClass, std::string* error, DWORD timeoutMs = 60000);
    // The same for the executable at path, started in the test's folder.
    bool StartPath(const std::wstring& path, const wchar_t* mainClass, std::string* error, DWORD timeoutMs = 60000);
    // Picks "COM<port>" in the main window's port list as a user's choice
    // does (the window told of the change); false when the list lacks it.
    bool ChoosePort(int port) const;
    // ChoosePort, then a click on Connect; true once the version label is
    // shown with the module's serial number ("SN:"). *error says which step
    // failed.
    bool Connect(int port, std::string* error, DWORD timeoutMs = 30000) const;
    // The dialog page among the main window's children that holds control id.
    HWND PageHolding(int id) const;
    // Posts a button click of control id to its dialog, as a user's click ends there.
    static void Click(HWND dialog, int id);
    // The tool's shown dialog other than its main window (a message box, a
    // file dialog, a popup of its own), or null after timeoutMs.
    HWND WaitForPopup(DWORD timeoutMs = 20000) const;
    // Waits for a message box, reads it and presses its OK; an empty caption
    // and the text "<no message box>" when none came.
    ShownBox AnswerMessageBox(DWORD timeoutMs = 20000) const;
    // Types text into an edit of the tool as keys, then moves the focus to
    // next, as a user tabbing on would (so the edit validates what it holds).
    static void TypeInto(HWND edit, const std::wstring& text, HWND next);
    // Posts WM_CLOSE and waits for the process to end.
    bool Close(DWORD timeoutMs = 20000);

    HWND Main() const { return m_main; }
    HANDLE Process() const { return m_process.hProcess; }
    DWORD ProcessId() const { return m_process.dwProcessId; }

private:
    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
};
