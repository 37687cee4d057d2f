// Dialogs from templates: CDialog, CDialogEx, data exchange (DDX_Control).
//
// The template is looked up in the UI language the application chose, with
// English as the fallback (Language.h), on whatever thread creates it.
//
// DoModal runs the dialog with the framework's own loop: every queued message
// is first offered to PreTranslateMessage from its target window up to the
// dialog (CDialog::PreTranslateMessage runs IsDialogMessage), then translated
// and dispatched. The owner (the given parent's top-level window, else the
// active window, else the main window) is disabled while the dialog runs.
// Create makes a modeless dialog: a child when the template says WS_CHILD,
// else a popup owned by the parent's top-level window.
//
// OnInitDialog runs DoDataExchange (UpdateData(FALSE)); OnOK runs
// UpdateData(TRUE) and EndDialog(IDOK); OnCancel EndDialog(IDCANCEL). Enter
// and Esc reach OnOK / OnCancel as IDOK / IDCANCEL commands. A WM_NOTIFY
// result is returned to the sender and also stored in DWLP_MSGRESULT.
#pragma once
#include "Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dlg, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}
    BOOL m_bSaveAndValidate;   // TRUE: controls -> members
    CWnd* m_pDlgWnd;
};

// Subclasses control `id` of the dialog into `control` (once; later calls do
// nothing). The control's PreSubclassWindow runs.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Modal: ends the loop with `result`. Modeless: hides the window (::EndDialog).
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    UINT GetTemplateId() const { return m_nIDTemplate; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    CDialog();
    virtual void DoDataExchange(CDataExchange*) {}

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    BOOL CreateFromTemplate(HWND parent);
    BOOL m_bModal = FALSE;
    BOOL m_bEndModal = FALSE;
    int m_nModalResult = -1;

    DECLARE_MESSAGE_MAP()
};

// The same dialog with the look of the framework's newer dialogs; adds nothing here.
class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
protected:
    CDialogEx() = default;
};
