/*
 * Wraps the list view and header common controls by turning each call into a window message.
 * Parameters travel in structures whose mask tells the control which fields to read, so optional
 * values are left out by leaving their mask bit clear. The header of a list is reached through a
 * wrapper that is either the program's own object or a temporary one.
 */
#include "ListCtrl.h"

#include "FrameworkInternal.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_HEADERW, nullptr, style, rect, parent, id);
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The owner-draw request sent to the parent is passed back to the control here, so a derived
    // class paints itself in DrawItem.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND header = ListView_GetHeader(m_hWnd);
    if (!header)
        return nullptr;
    // The object that subclassed the header, when it is one; else a
    // temporary header wrapper of its own.
    if (auto* bound = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header)))
        return bound;
    // This wrapper is freed by DeleteTempObjects, so callers should fetch it again rather than
    // store the pointer.
    return afx_internal::TempHeaderCtrl(header);
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem)
{
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = format;
    col.pszText = const_cast<LPWSTR>(heading);
    // -1 for width or subItem means not given, and the control uses its default.
    if (width != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = width;
    }
    if (subItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = subItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMNW, column, (LPARAM)&col);
}

int CListCtrl::InsertItem(int item, LPCWSTR text)
{
    LVITEMW lv{};
    lv.mask = LVIF_TEXT;
    lv.iItem = item;
    lv.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&lv);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text)
{
    LVITEMW lv{};
    lv.iSubItem = subItem;
    lv.pszText = const_cast<LPWSTR>(text);
    return (BOOL)SendMessage(LVM_SETITEMTEXTW, item, (LPARAM)&lv);
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    CString text;
    LVITEMW lv{};
    lv.iSubItem = subItem;
    for (int size = 256;; size *= 2) {
        lv.pszText = text.GetBuffer(size);
        lv.cchTextMax = size;
        int length = (int)SendMessage(LVM_GETITEMTEXTW, item, (LPARAM)&lv);
        // The control cuts long text to size - 1 characters, so only a shorter result is surely
        // complete. A text of 300 characters first returns 255, which is not below 255; the retry
        // with 512 returns 300 and ends the loop.
        if (length < size - 1) {
            text.ReleaseBuffer(length);
            return text;
        }
    }
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEMW lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = item;
    lv.lParam = (LPARAM)data;
    return (BOOL)SendMessage(LVM_SETITEMW, 0, (LPARAM)&lv);
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMW lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = item;
    // 0 is returned both for a failed call and for an item whose stored value is 0.
    return SendMessage(LVM_GETITEMW, 0, (LPARAM)&lv) ? (DWORD_PTR)lv.lParam : 0;
}

// Only the state bits set in mask change; an item of -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW lv{};
    lv.state = state;
    lv.stateMask = mask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, item, (LPARAM)&lv);
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const
{
    // The message takes its input through the output rectangle: top carries the subitem index and
    // left the area code, both overwritten on success.
    rect.top = subItem;
    rect.left = area;
    return (BOOL)SendMessage(LVM_GETSUBITEMRECT, item, (LPARAM)(RECT*)&rect);
}
