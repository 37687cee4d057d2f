/*
 * Runs the program's whole life inside InitInstance: settings first, then the language they name,
 * the libraries, the modal main window, and finally the release of what was set up. The language
 * comes before the first message box or dialog, so both can load their resources in it. A failed
 * socket start returns before anything is allocated here.
 */
#include "ToolApp.h"

#include "AppConfig.h"
#include "DuiLib.h"
#include "AppStrings_rc.h"
#include "MainDlg.h"

#include <gdiplus.h>

BEGIN_MESSAGE_MAP(CVORN_Parm707KT05_RB37ToolApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CVORN_Parm707KT05_RB37ToolApp::CVORN_Parm707KT05_RB37ToolApp()
{
    m_dwRestartManagerSupportFlags = 1;
}

namespace {

// Applies a "Language" setting: the process's preferred UI language, and
// the framework's own choice of resources.
void ApplyLanguageSetting(const char* value)
{
    wchar_t names[32];
    // A value without a mapping leaves both language choices as they were.
    if (!MapLanguageSetting(value, names))
        return;
    ULONG count = 1;
    SetProcessPreferredUILanguages(MUI_LANGUAGE_NAME, names, &count);
    // The preferred-language setting is not honoured everywhere, so the
    // framework is told the choice itself.
    AfxSetUILanguageByName(names);
}

} // namespace

BOOL RegisterMainDialogClass()
{
    WNDCLASSW dialogClass = {};
    // The copy keeps the system dialog's window procedure and extra bytes, which the dialog
    // manager relies on; only the name changes.
    if (!GetClassInfoW(nullptr, L"#32770", &dialogClass))
        return FALSE;
    dialogClass.lpszClassName = L"VORN_Parm707KT05_RB37Tool";
    return AfxRegisterClass(&dialogClass);
}

BOOL CVORN_Parm707KT05_RB37ToolApp::InitInstance()
{
    LoadAppConfig();

    INITCOMMONCONTROLSEX controls = {sizeof(controls), 0xFF};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();

    ApplyLanguageSetting(GetAppConfigNode().GetAttributeValue("Language"));

    if (!AfxSocketInit()) {
        AfxMessageBox(IDS_SOCKET_INIT_FAILED);
        return FALSE;
    }

    RegisterMainDialogClass();
    AfxEnableControlContainer();
    AfxInitRichEdit2();
    CShellManager* shellManager = new CShellManager;
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
    SetRegistryKey(L"\u5e94\u7528\u7a0b\u5e8f\u5411\u5bfc\u751f\u6210\u7684\u672c\u5730\u5e94\u7528\u7a0b\u5e8f");

    // The GDI+ token and its start-up records, kept together until shut-down.
    struct GdiplusSession {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartupOutput output{};
    };
    GdiplusSession* gdiplus = new GdiplusSession;
    // On failure the token is set to 0, which skips the shutdown below; the window still opens.
    if (Gdiplus::GdiplusStartup(&gdiplus->token, &gdiplus->input, &gdiplus->output) != Gdiplus::Ok)
        gdiplus->token = 0;

    {
        // The block ends the dialog's lifetime while GDI+ and the DuiLib singletons still exist.
        CVORN_Parm707KT05_RB37ToolDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    }
    if (gdiplus->token)
        Gdiplus::GdiplusShutdown(gdiplus->token);
    delete gdiplus;
    DuiLib::CResourceManager::GetInstance()->Release();
    DuiLib::CControlFactory::GetInstance()->Release();
    delete shellManager;
    ControlBarCleanUp();
    // The modal loop is already over; FALSE makes AfxWinMain exit instead of starting a message
    // loop.
    return FALSE;
}
