// CListCtrl (list view) and CHeaderCtrl (header) wrappers.
#pragma once
#include "ImageList.h"
#include "Wnd.h"

// Wraps the list view and header common controls as CWnd classes. The inline wrappers send a
// control message to m_hWnd and return the control's own answer; neither class declares data of
// its own, so items, columns and colours live in the control and the window must exist before they
// are used. GetHeaderCtrl leads from a list to the header that shows its columns.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetItemCount() const { return Header_GetItemCount(m_hWnd); }
    BOOL GetItem(int index, HDITEMW* item) const { return Header_GetItem(m_hWnd, index, item); }
    BOOL SetItem(int index, HDITEMW* item) { return Header_SetItem(m_hWnd, index, item); }
    BOOL GetItemRect(int index, LPRECT rect) const { return Header_GetItemRect(m_hWnd, index, rect); }
    // Order is the position from left to right, index the item's own number; the two differ once
    // the user has dragged columns around.
    int OrderToIndex(int order) const { return Header_OrderToIndex(m_hWnd, order); }
    // Owner-drawn items (HDF_OWNERDRAW): called for the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The list view's own header: the CHeaderCtrl that subclassed it, else a
    // temporary CHeaderCtrl wrapper (never keep it).
    CHeaderCtrl* GetHeaderCtrl() const;

    int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column) { return ListView_DeleteColumn(m_hWnd, column); }
    int GetColumnWidth(int column) const { return ListView_GetColumnWidth(m_hWnd, column); }
    BOOL SetColumnWidth(int column, int width) { return ListView_SetColumnWidth(m_hWnd, column, width); }
    BOOL GetColumn(int column, LVCOLUMNW* col) const { return (BOOL)SendMessage(LVM_GETCOLUMNW, column, (LPARAM)col); }

    int InsertItem(int item, LPCWSTR text);
    int InsertItem(const LVITEMW* item) { return (int)SendMessage(LVM_INSERTITEMW, 0, (LPARAM)item); }
    // Later items move down by one, so a loop that deletes several should run from the last index
    // to the first.
    BOOL DeleteItem(int item) { return ListView_DeleteItem(m_hWnd, item); }
    BOOL DeleteAllItems() { return ListView_DeleteAllItems(m_hWnd); }
    int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
    BOOL SetItemText(int item, int subItem, LPCWSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const { return ListView_GetItemState(m_hWnd, item, mask); }
    // The search starts after item, which is itself left out; pass -1 to include item 0. Returns
    // -1 when nothing matches, so the last result can be fed back in to walk through the selected
    // items.
    int GetNextItem(int item, int flags) const { return ListView_GetNextItem(m_hWnd, item, flags); }
    // The macro passes code (LVIR_BOUNDS, LVIR_LABEL and so on) in rect->left, so whatever rect
    // held before is overwritten.
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const { return ListView_GetItemRect(m_hWnd, item, rect, code); }
    BOOL GetSubItemRect(int item, int subItem, int area, CRect& rect) const;
    int SubItemHitTest(LVHITTESTINFO* info) const { return ListView_SubItemHitTest(m_hWnd, info); }
    int HitTest(LVHITTESTINFO* info) const { return ListView_HitTest(m_hWnd, info); }
    BOOL EnsureVisible(int item, BOOL partialOK) { return ListView_EnsureVisible(m_hWnd, item, partialOK); }
    BOOL RedrawItems(int first, int last) { return ListView_RedrawItems(m_hWnd, first, last); }
    BOOL Update(int item) { return ListView_Update(m_hWnd, item); }
    int GetTopIndex() const { return ListView_GetTopIndex(m_hWnd); }
    int GetCountPerPage() const { return ListView_GetCountPerPage(m_hWnd); }

    DWORD GetExtendedStyle() const { return ListView_GetExtendedListViewStyle(m_hWnd); }
    // The mask of 0 makes exStyle replace the whole set: passing only LVS_EX_GRIDLINES clears
    // LVS_EX_FULLROWSELECT. Combine with GetExtendedStyle() to add a style. Returns the previous
    // styles.
    DWORD SetExtendedStyle(DWORD exStyle) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle); }
    // A null list removes the current one. Unless it has LVS_SHAREIMAGELISTS, a list view destroys
    // its image lists along with itself, while a CImageList also destroys the handle it holds, so
    // ownership must be settled on one side.
    HIMAGELIST SetImageList(CImageList* list, int type) { return ListView_SetImageList(m_hWnd, list ? list->m_hImageList : nullptr, type); }
    BOOL SetBkColor(COLORREF c) { return ListView_SetBkColor(m_hWnd, c); }
    BOOL SetTextColor(COLORREF c) { return ListView_SetTextColor(m_hWnd, c); }
    BOOL SetTextBkColor(COLORREF c) { return ListView_SetTextBkColor(m_hWnd, c); }
    HWND GetToolTips() const { return ListView_GetToolTips(m_hWnd); }
};
