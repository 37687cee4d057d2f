/*
 * Wraps the system tooltip control. FillToolInfo builds the TOOLINFOW that names a tool by window
 * and id, and the other tool methods add their text or rectangle and send the matching TTM
 * message. A tool must be addressed later with the same window and id it was added with, since
 * that pair is its identity in the control.
 */
#include "ToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    owner ? owner->m_hWnd : nullptr, nullptr);
}

// Id 0 names the whole window (TTF_IDISHWND); other ids a rectangle of it.
void CToolTipCtrl::FillToolInfo(TOOLINFOW& ti, CWnd* wnd, UINT_PTR id) const
{
    ti = TOOLINFOW{};
    ti.cbSize = sizeof(TOOLINFOW);
    HWND hWnd = wnd ? wnd->m_hWnd : nullptr;
    if (id == 0) {
        ti.hwnd = hWnd;   // the window also gets the tool's notifications
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    } else {
        ti.hwnd = hWnd;
        ti.uId = id;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCWSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFOW ti;
    FillToolInfo(ti, wnd, id);
    if (id != 0) {
        // Without a rectangle the tool covers the client area as it is now; after a resize the
        // caller must use SetToolRect.
        if (rect)
            ti.rect = *rect;
        else
            ::GetClientRect(wnd->m_hWnd, &ti.rect);
    }
    ti.lpszText = const_cast<LPWSTR>(text);
    return (BOOL)SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TOOLINFOW ti;
    FillToolInfo(ti, wnd, id);
    SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id)
{
    TOOLINFOW ti;
    FillToolInfo(ti, wnd, id);
    ti.lpszText = const_cast<LPWSTR>(text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const
{
    TOOLINFOW ti;
    FillToolInfo(ti, wnd, id);
    const int size = 1024;
    // The control writes at most 1024 characters, terminator included, straight into the string's
    // buffer; ReleaseBuffer then sets the length.
    ti.lpszText = text.GetBuffer(size);
    SendMessage(TTM_GETTEXTW, size, (LPARAM)&ti);
    text.ReleaseBuffer();
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOW* ti, CWnd* wnd, UINT_PTR id) const
{
    // The caller's structure is reset first, so values it held are lost.
    FillToolInfo(*ti, wnd, id);
    return (BOOL)SendMessage(TTM_GETTOOLINFOW, 0, (LPARAM)ti);
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
    TOOLINFOW ti;
    FillToolInfo(ti, wnd, id);
    ti.rect = *rect;
    SendMessage(TTM_NEWTOOLRECTW, 0, (LPARAM)&ti);
}
