#pragma once
// CXListCtrlEdit: the cell list's in-cell editor, a numeric edit.
//
// It keeps the numeric edit's filtering, limits and validation (default:
// integers, no limits; the owner may set others on the list's m_CellEdit).
// Enter validates the text, then tells the listener and hides the editor;
// Escape only hides it; both keys are consumed, so the dialog around the list
// never sees them. Losing the focus any other way tells the listener once
// the numeric edit has validated the text.
#include "DigitalEdit.h"
#include "XListCtrlEditListener.h"

class CXListCtrlEdit : public CDigitalEdit {
public:
    CXListCtrlEdit() = default;
    ~CXListCtrlEdit() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    IXListCtrlEditListener* m_pEditListener = nullptr;   // not owned; the list sets itself
    UINT_PTR m_EditListenerContext = 0;
    BOOL m_bEndHandled = FALSE;   // Enter or Escape ended the edit: the next focus loss reports nothing

protected:
    afx_msg void OnKillFocus(CWnd* newFocus);

    DECLARE_MESSAGE_MAP()
};
