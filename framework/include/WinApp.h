// CWinApp and the process entry.
//
// The program declares one global object of a class derived from CWinApp and
// a one-line entry:  int WINAPI wWinMain(HINSTANCE h, HINSTANCE p, LPWSTR c, int s)
//                    { return AfxWinMain(h, p, c, s); }
// AfxWinMain calls InitInstance; when that returns TRUE it runs a message loop
// until WM_QUIT, then ExitInstance. A FALSE InitInstance ends the process.
//
// Calls that set up things this framework does not have are accepted and do
// nothing: SetRegistryKey, the restart-manager flags, AfxEnableControlContainer,
// AfxInitRichEdit2, OnHelp.
#pragma once
#include "Language.h"
#include "Wnd.h"

#define ID_HELP 0xE146

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return 0; }

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_pszAppName = nullptr;      // the title of message boxes: the given name, else the executable's
    DWORD m_dwRestartManagerSupportFlags = 0;

    // Icon resource `id` of the resource module, at the system's icon size.
    HICON LoadIcon(UINT id) const { return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)); }
    void SetRegistryKey(LPCWSTR) {}
    afx_msg void OnHelp() {}

private:
    CString m_strAppName;
    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCWSTR AfxGetAppName();
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

// Registers a window class unless one of that name exists already (TRUE then too).
BOOL AfxRegisterClass(WNDCLASSW* wndClass);
// Windows Sockets 1.1; cleaned up at exit.
BOOL AfxSocketInit(struct WSAData* data = nullptr);
inline void AfxEnableControlContainer() {}
inline BOOL AfxInitRichEdit2() { return TRUE; }

// A message box owned by the active window (else the main window), with the
// application's title as caption; through the test seam (ModalSeams.h).
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);
