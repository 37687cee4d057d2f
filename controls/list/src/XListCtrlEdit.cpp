#include "XListCtrlEdit.h"

BEGIN_MESSAGE_MAP(CXListCtrlEdit, CDigitalEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CXListCtrlEdit::~CXListCtrlEdit()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CXListCtrlEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        if (msg->wParam == VK_RETURN) {
            // The text typed so far is judged now, as leaving the field would
            // judge it, so that what the listener commits is the corrected text.
            if (m_bModified)
                OnEnKillFocusReflect();
            if (m_pEditListener)
                m_pEditListener->OnEditReturn(m_EditListenerContext);
        }
        m_bEndHandled = TRUE;
        ShowWindow(SW_HIDE);
        return TRUE;   // handled: the dialog must not turn it into IDOK / IDCANCEL
    }
    return CDigitalEdit::PreTranslateMessage(msg);
}

void CXListCtrlEdit::OnKillFocus(CWnd* newFocus)
{
    CDigitalEdit::OnKillFocus(newFocus);   // runs the numeric edit's validation
    if (m_pEditListener && !m_bEndHandled)
        m_pEditListener->OnEditKillFocus(m_EditListenerContext);
    m_bEndHandled = FALSE;
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
}
