/*
 * Starts the application and runs its main message loop, and offers global helpers for message
 * boxes and window classes. Constructing a CWinApp registers it in g_app, so one must exist before
 * AfxWinMain runs. ExitInstance is called both when InitInstance fails and when the loop ends.
 */
#include "FrameworkInternal.h"
#include "Language.h"
#include "ModalSeams.h"
#include "WinApp.h"


namespace {
CWinApp* g_app = nullptr;

// The executable's file name without its folder and extension.
CString ExecutableTitle()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString name = path;
    // Without a backslash ReverseFind gives -1, so Mid(0) keeps the whole name.
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR appName)
{
    m_strAppName = appName ? CString(appName) : ExecutableTitle();
    m_pszAppName = m_strAppName;
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run()
{
    MSG msg;
    for (;;) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT, whose wParam becomes the exit code; -1 means an error.
        if (got == 0 || got == -1)
            break;
        afx_internal::PumpMessage(msg, nullptr);
        // Temporary wrappers are freed once the queue is empty and no modal loop is counted,
        // because code further up the stack might still hold pointers to them.
        if (afx_internal::ModalDepth() == 0) {
            MSG peek;
            if (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
                afx_internal::DeleteTempObjects();
        }
    }
    ExitInstance();
    return (int)msg.wParam;
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

LPCWSTR AfxGetAppName()
{
    if (g_app && g_app->m_pszAppName)
        return g_app->m_pszAppName;
    static const CString exeName = ExecutableTitle();
    return exeName;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 0;
    }
    return app->Run();
}

BOOL AfxRegisterClass(WNDCLASSW* wndClass)
{
    // A class registered without an instance belongs to the executable, and
    // is found there, not under a null instance.
    HINSTANCE owner = wndClass->hInstance ? wndClass->hInstance : AfxGetInstanceHandle();
    WNDCLASSW existing;
    if (::GetClassInfoW(owner, wndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassW(wndClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Tries the parent, then the active window, then the main window, and climbs to the root because a
// child window cannot own a dialog. Null means no owner was found.
HWND afx_internal::ModalOwner(CWnd* parent)
{
    HWND owner = parent ? parent->m_hWnd : nullptr;
    if (!owner)
        owner = ::GetActiveWindow();
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = main ? main->m_hWnd : nullptr;
    }
    return owner ? ::GetAncestor(owner, GA_ROOT) : nullptr;
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    return AfxShowMessageBox(afx_internal::ModalOwner(nullptr), text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type);
}
