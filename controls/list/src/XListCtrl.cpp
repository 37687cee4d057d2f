// CXListCtrl: creation, filling, tooltips, refusals and destruction.
#include "XListCtrl.h"

#include "TipTextCopy.h"

#include <new>
#include <vector>

BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CXListCtrl::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGING, &CXListCtrl::OnItemChanging)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, &CXListCtrl::OnClick)
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &CXListCtrl::OnColumnClick)
    ON_MESSAGE(LVM_DELETEITEM, &CXListCtrl::OnDeleteItemMessage)
    ON_MESSAGE(LVM_DELETEALLITEMS, &CXListCtrl::OnDeleteAllItemsMessage)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CXListCtrl::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CXListCtrl::OnToolTipText)
    ON_CBN_SELCHANGE(kCellComboId, &CXListCtrl::OnComboSelChange)
    ON_CBN_KILLFOCUS(kCellComboId, &CXListCtrl::OnComboKillFocus)
    ON_CBN_CLOSEUP(kCellComboId, &CXListCtrl::OnComboKillFocus)
END_MESSAGE_MAP()

namespace {
const DWORD kCellEditStyle = WS_CHILD | WS_BORDER | ES_WANTRETURN | ES_AUTOHSCROLL;
const DWORD kCellComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
const int kToolTipChars = 80;         // the notification's own buffer
const int kMaxTipWidth = 5000;        // wide enough that only line breaks wrap a tip
}  // namespace

CXListCtrl::CXListCtrl()
{
    ReadSystemColors();
    // The in-cell edit reports back to the list through this pointer. The context is 0 because the
    // list has a single edit and ignores the value.
    m_CellEdit.m_pEditListener = this;
    m_CellEdit.m_EditListenerContext = 0;
}

CXListCtrl::~CXListCtrl()
{
    // The window goes while the whole object is still here, so its
    // destruction frees the cell records through OnDestroy.
    if (m_hWnd)
        DestroyWindow();
}

void CXListCtrl::ReadSystemColors()
{
    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    m_clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrWindow = ::GetSysColor(COLOR_WINDOW);
    m_clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
}

void CXListCtrl::OnSysColorChange()
{
    CListCtrl::OnSysColorChange();
    ReadSystemColors();
}

HWND CXListCtrl::HeaderWindow() const { return m_hWnd ? ListView_GetHeader(m_hWnd) : nullptr; }

// Counts the header's items, so a list without a window or without a header has 0 columns and
// CellInRange refuses each cell.
int CXListCtrl::ColumnCount() const
{
    HWND header = HeaderWindow();
    return header ? Header_GetItemCount(header) : 0;
}

// MFC calls this both for a list created in code and for one attached to an existing window, so
// the set-up here serves both.
void CXListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // The list view's built-in tips are turned off because the tips here come from OnToolHitTest
    // and OnToolTipText.
    if (HWND tips = GetToolTips()) {
        ::SendMessageW(tips, TTM_ACTIVATE, FALSE, 0);
        ::SendMessageW(tips, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 100);
    }
    EnableToolTips(TRUE);
    // A list being created has no header yet: OnCreate attaches it.
    SubclassHeader();

    // One edit and one combo serve the whole list. They start hidden with no size, and BeginEdit
    // and BeginCombo move them over the cell in use.
    m_CellEdit.Create(kCellEditStyle, CRect(0, 0, 0, 0), this, kCellEditId);
    m_CellEdit.ShowWindow(SW_HIDE);
    m_CellCombo.Create(kCellComboStyle, CRect(0, 0, 0, 0), this, kCellComboId);
    m_CellCombo.ShowWindow(SW_HIDE);
    HGDIOBJ guiFont = ::GetStockObject(DEFAULT_GUI_FONT);
    m_CellEdit.SendMessage(WM_SETFONT, (WPARAM)guiFont, TRUE);
    m_CellCombo.SendMessage(WM_SETFONT, (WPARAM)guiFont, TRUE);
    if (m_fontList.m_hObject)
        SetFont(&m_fontList, TRUE);
}

// May be called more than once: the flag is set only after a successful attach, so an early call
// without a header leaves the later one free to try again.
void CXListCtrl::SubclassHeader()
{
    if (m_bHeaderSubclassed)
        return;
    HWND header = HeaderWindow();
    if (header && m_Header.SubclassWindow(header))
        m_bHeaderSubclassed = TRUE;
}

int CXListCtrl::OnCreate(LPCREATESTRUCT cs)
{
    if (CListCtrl::OnCreate(cs) == -1)
        return -1;
    SubclassHeader();
    return 0;
}

void CXListCtrl::OnDestroy()
{
    FreeAllRowCells();
    // The header goes with the window: a window attached later has its own.
    m_bHeaderSubclassed = FALSE;
    CListCtrl::OnDestroy();
}

void CXListCtrl::FreeAllRowCells()
{
    const int rows = GetItemCount();
    for (int row = 0; row < rows; ++row) {
        XListRowCells* cells = GetRowCells(row);
        if (cells) {
            // Cleared before the record is deleted, so the row never holds a pointer to freed
            // memory and a later delete notification finds 0.
            SetItemData(row, 0);
            delete cells;
        }
    }
}

// A deleted row's records go once the list view has deleted it: its parent,
// told of the deletion (LVN_DELETEITEM), may still read them. They go also
// when a parent that answers LVN_DELETEALLITEMS with TRUE suppresses the
// rows' own notifications.
LRESULT CXListCtrl::OnDeleteItemMessage(WPARAM wParam, LPARAM)
{
    XListRowCells* cells = GetRowCells((int)wParam);
    const LRESULT deleted = Default();
    if (deleted)
        delete cells;
    return deleted;
}

LRESULT CXListCtrl::OnDeleteAllItemsMessage(WPARAM, LPARAM)
{
    std::vector<XListRowCells*> rows;
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row)
        rows.push_back(GetRowCells(row));
    const LRESULT deleted = Default();
    if (deleted)
        for (XListRowCells* cells : rows)
            delete cells;
    return deleted;
}

bool CXListCtrl::RowInRange(int row) const { return row >= 0 && row < GetItemCount(); }

bool CXListCtrl::CellInRange(int row, int column) const
{
    return RowInRange(row) && column >= 0 && column < ColumnCount();
}

// Gives null for a row out of range and for a row whose item data is 0, so callers have to test
// the result. The row keeps ownership of the record.
XListRowCells* CXListCtrl::GetRowCells(int row) const
{
    return RowInRange(row) ? reinterpret_cast<XListRowCells*>(GetItemData(row)) : nullptr;
}

XListCellData* CXListCtrl::GetCellData(int row, int column) const
{
    XListRowCells* cells = GetRowCells(row);
    return cells ? cells->At(column) : nullptr;
}

int CXListCtrl::InsertColumn(int column, LPCWSTR heading, int width)
{
    const int index = CListCtrl::InsertColumn(column, heading, LVCFMT_CENTER, width);
    if (column == 0) {
        // The list view makes its first column left-aligned when inserting it.
        LVCOLUMNW col{};
        col.mask = LVCF_FMT;
        if (GetColumn(0, &col)) {
            // Left is 0, right is 1 and centre is 2 in these bits, so clearing right and setting
            // centre gives centre from each of them and keeps the other format flags.
            col.fmt = (col.fmt & ~LVCFMT_RIGHT) | LVCFMT_CENTER;
            SendMessage(LVM_SETCOLUMNW, 0, (LPARAM)&col);
        }
        // Some list views keep the first header item left-aligned even then;
        // the header's format is what the cells are aligned by.
        HWND header = HeaderWindow();
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        if (header && Header_GetItem(header, 0, &item) && (item.fmt & HDF_JUSTIFYMASK) != HDF_CENTER) {
            item.fmt = (item.fmt & ~HDF_JUSTIFYMASK) | HDF_CENTER;
            Header_SetItem(header, 0, &item);
        }
    }
    return index;
}

// Adds the row, then hangs a record on it with one cell for each column present at this moment.
// The returned index is the list view's, which can differ from the requested row, and is the one
// the record is stored under.
int CXListCtrl::InsertItem(int row, LPCWSTR text)
{
    const int index = CListCtrl::InsertItem(row, text);
    if (index < 0)
        return index;
    XListRowCells* cells = nullptr;
    try {
        cells = new XListRowCells(ColumnCount());
    } catch (const std::bad_alloc&) {
        return index;   // the row stays without records
    }
    XListCellData& first = cells->cells[0];
    first.useListTextColor = TRUE;
    first.useListBkColor = TRUE;
    first.textColor = m_clrWindowText;
    first.bkColor = m_clrWindow;
    // A negative index means no image; ImageSlotWidth then reserves no space.
    first.imageIndex = -1;
    // On success the row's item data owns the record, and OnDeleteItem or FreeAllRowCells deletes
    // it. On failure nobody else knows the pointer, so it is freed here.
    if (!SetItemData(index, (DWORD_PTR)cells))
        delete cells;
    return index;
}

BOOL CXListCtrl::SetItemText(int row, int column, LPCWSTR text)
{
    if (!CellInRange(row, column))
        return FALSE;
    const BOOL result = CListCtrl::SetItemText(row, column, text);
    UpdateSubItem(row, column);
    return result;
}

// Puts a cell back to the list's own colours, with new text if given. A null text leaves the
// present text alone and resets just the colours.
BOOL CXListCtrl::SetItemTextDefaultColors(int row, int column, LPCWSTR text)
{
    if (!CellInRange(row, column))
        return FALSE;
    BOOL result = TRUE;
    if (text)
        result = CListCtrl::SetItemText(row, column, text);
    if (XListCellData* cell = GetCellData(row, column)) {
        // With these flags set, OnCustomDraw takes the even or odd row colours and ignores the two
        // colours stored in the cell.
        cell->useListTextColor = TRUE;
        cell->useListBkColor = TRUE;
        cell->textColor = m_clrWindowText;
        cell->bkColor = m_clrWindow;
    }
    UpdateSubItem(row, column);
    return result;
}

void CXListCtrl::UpdateSubItem(int row, int column)
{
    CRect rect;
    if (GetCellRect(row, column, &rect))
        InvalidateRect(&rect, TRUE);
}

// Leaves *rect untouched when the cell is out of range, so callers must check the result before
// using it.
BOOL CXListCtrl::GetCellRect(int row, int column, RECT* rect) const
{
    if (!CellInRange(row, column))
        return FALSE;
    CRect bounds;
    const BOOL ok = GetSubItemRect(row, column, LVIR_BOUNDS, bounds);
    if (column == 0 && ColumnCount() >= 2) {
        // Column 0's bounds span the whole row.
        CRect next;
        // With columns 100 and 50 wide, the bounds of column 0 run from 0 to 150; the left edge of
        // column 1 cuts them to 100.
        if (GetSubItemRect(row, 1, LVIR_BOUNDS, next))
            bounds.right = next.left;
    }
    *rect = bounds;
    return ok;
}

void CXListCtrl::OnItemChanging(NMHDR* nm, LRESULT* result)
{
    const auto* change = reinterpret_cast<NMLISTVIEW*>(nm);
    // Only a change that sets the selected state is refused. Deselecting and other state changes
    // still pass when selection is off.
    const bool selects = (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED);
    *result = (!m_bAllowSelection && selects) ? TRUE : 0;
}

BOOL CXListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* nm = reinterpret_cast<NMHDR*>(lParam);
    // Answering TRUE to these two header notifications stops a divider drag and the fit-to-content
    // double-click before they change a width.
    if (!m_bAllowColumnResize && nm && nm->hwndFrom && nm->hwndFrom == HeaderWindow() &&
        (nm->code == HDN_BEGINTRACKW || nm->code == HDN_DIVIDERDBLCLICKW)) {
        *result = TRUE;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

INT_PTR CXListCtrl::OnToolHitTest(CPoint point, TOOLINFOW* ti) const
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    if (!(hit.flags & LVHT_ONITEMLABEL) || hit.iItem < 0)
        return -1;
    // One tool per cell, so moving to another cell shows that cell's tip.
    const INT_PTR id = (INT_PTR)hit.iItem * 1000 + hit.iSubItem + 1;
    ti->hwnd = m_hWnd;
    ti->uId = (UINT_PTR)id;
    GetClientRect(&ti->rect);
    // Defers the text: the tip window asks for it when it is about to show, and OnToolTipText
    // answers.
    ti->lpszText = LPSTR_TEXTCALLBACKW;
    return id;
}

BOOL CXListCtrl::OnToolTipText(UINT, NMHDR* nm, LRESULT* result)
{
    if (nm->idFrom == 0)
        return TRUE;   // the list view's own tooltip, switched off
    *result = 0;
    // The cell is found again from the message's screen position instead of being worked back out
    // of the tool id.
    CPoint point = GetCurrentMessage()->pt;
    ScreenToClient(&point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    if (!(hit.flags & LVHT_ONITEMLABEL) || hit.iItem < 0)
        return FALSE;

    CString text;
    // A cell's own tip text wins over its visible text. If both are empty, no text is supplied.
    XListCellData* cell = GetCellData(hit.iItem, hit.iSubItem);
    if (cell && !cell->tipText.IsEmpty())
        text = cell->tipText;
    else
        text = GetItemText(hit.iItem, hit.iSubItem);
    if (text.IsEmpty())
        return FALSE;

    // The text is copied into the notification's own buffer because the local string is gone once
    // this returns.
    if (nm->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(nm);
        CopyTipTextNarrow(CP_THREAD_ACP, text, text.GetLength(), info->szText, kToolTipChars);
        info->lpszText = info->szText;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(nm);
        CopyTipText(text, text.GetLength(), info->szText, kToolTipChars);
        info->lpszText = info->szText;
    }
    ::SendMessageW(nm->hwndFrom, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    return FALSE;
}
