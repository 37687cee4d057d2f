/*
 * Runs template-based dialogs, modal or modeless, on the framework's own window procedure and
 * message loop instead of the system's DialogBox. Either way of opening one binds the object to
 * the window during creation, so WM_INITDIALOG reaches OnInitDialog through OnWndMsg. A modal run
 * then pumps messages until EndDialog stores a result and raises the flag the loop tests.
 * DoDataExchange fills the controls on initialisation and reads them back on OK.
 */
#include "Dialog.h"
#include "FrameworkInternal.h"
#include "Language.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// The dialog procedure of every framework dialog. The window procedure is the
// framework's (installed at creation) and handles WM_INITDIALOG itself; here
// every message gets the dialog manager's default processing.
INT_PTR CALLBACK FrameworkDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // A control that already has a window is left alone, so repeating the exchange with each
    // UpdateData does not subclass it twice.
    if (control.m_hWnd)
        return;
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (item)
        control.SubclassWindow(item);
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BOOL CDialog::CreateFromTemplate(HWND parent)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC res = AfxFindResource(MAKEINTRESOURCEW(m_nIDTemplate), RT_DIALOG);
    if (!res)
        return FALSE;
    auto* tmpl = static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(module, res)));
    if (!tmpl)
        return FALSE;

    HWND hWnd;
    {
        // The system sends WM_INITDIALOG inside the create call, so the object must be bound
        // before that call returns.
        afx_internal::CreationScope binding(this);
        hWnd = ::CreateDialogIndirectParamW(module, tmpl, parent, &FrameworkDialogProc, (LPARAM)this);
    }
    return hWnd && m_hWnd == hWnd;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_hWnd)
        return FALSE;
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    m_bModal = FALSE;
    return CreateFromTemplate(parent ? parent->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HWND owner = afx_internal::ModalOwner(m_pParentWnd);
    // Remembered so that an owner already disabled, for instance by an outer modal dialog, stays
    // disabled when this one closes.
    BOOL ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    m_bModal = TRUE;
    // Reset before creation because OnInitDialog may already call EndDialog; ShowWindow and the
    // loop are then skipped.
    m_bEndModal = FALSE;
    m_nModalResult = -1;
    if (!CreateFromTemplate(owner)) {
        m_bModal = FALSE;
        return -1;
    }
    if (ownerWasEnabled)
        ::EnableWindow(owner, FALSE);
    if (!m_bEndModal && !(GetStyle() & WS_VISIBLE))
        ShowWindow(SW_SHOWNORMAL);

    int& depth = afx_internal::ModalDepth();
    ++depth;
    while (!m_bEndModal && m_hWnd) {
        MSG msg;
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage((int)msg.wParam);   // leave WM_QUIT for the outer loop
            if (!m_bEndModal)
                m_nModalResult = -1;
            break;
        }
        if (got == -1)
            break;
        afx_internal::PumpMessage(msg, m_hWnd);
        // Temporary wrappers are freed only in the outermost modal loop and once the queue is
        // empty; handlers further up the stack may still use them during a nested loop.
        if (depth == 1) {
            MSG peek;
            if (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
                afx_internal::DeleteTempObjects();
        }
    }
    --depth;

    // The owner must be enabled before the dialog is destroyed: Windows cannot activate a disabled
    // window and could hand activation to another application.
    if (ownerWasEnabled)
        ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    DestroyWindow();
    m_bModal = FALSE;
    return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
    // A modal run is only marked as ended here. DoModal destroys the window after its loop, so the
    // calling handler still has a live window.
    if (m_bModal) {
        m_nModalResult = result;
        m_bEndModal = TRUE;
        if (m_hWnd)
            ::PostMessageW(m_hWnd, WM_NULL, 0, 0);   // wake the loop
    } else if (m_hWnd) {
        ::EndDialog(m_hWnd, result);
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                 (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
    // TRUE from IsDialogMessageW means the message has already been processed, so the caller must
    // not dispatch it again.
    return input && ::IsDialogMessageW(m_hWnd, msg);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    BOOL handled = CWnd::OnWndMsg(message, wParam, lParam, result);
    // The dialog manager reads a notification's answer from DWLP_MSGRESULT.
    if (handled && message == WM_NOTIFY && m_hWnd)
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *result);
    return handled;
}
