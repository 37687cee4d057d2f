// CXListCtrl: the mouse, in-cell editing, the in-cell combo and header check boxes.
#include "XListCtrl.h"

#include "CellLayout.h"

// Checked before the listener is called. GetParent can return null for a top-level window, so the
// owner is tried as well.
bool CXListCtrl::HasLiveParent() const
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        parent = ::GetWindow(m_hWnd, GW_OWNER);
    return parent && ::IsWindow(parent);
}

// Finds the row by its bounds, then the column within it. Misses are reported as -1, and a row can
// be found without a column. The optional rectangles are written only for the part that was found,
// so callers must look at the indexes first.
void CXListCtrl::HitTestCell(POINT point, int* row, int* column, RECT* rowRect, RECT* cellRect) const
{
    *row = *column = -1;
    const int rows = GetItemCount();
    for (int i = 0; i < rows; ++i) {
        CRect bounds;
        if (GetItemRect(i, &bounds, LVIR_BOUNDS) && bounds.PtInRect(point)) {
            *row = i;
            if (rowRect)
                *rowRect = bounds;
            break;
        }
    }
    if (*row < 0)
        return;
    const int columns = ColumnCount();
    for (int i = 0; i < columns; ++i) {
        CRect cell;
        if (GetCellRect(*row, i, &cell) && cell.PtInRect(point)) {
            *column = i;
            if (cellRect)
                *cellRect = cell;
            return;
        }
    }
}

// Repeats the layout of OnCustomDraw without painting; the two must change together, or clicks
// would miss the drawn button.
CRect CXListCtrl::PlainCellTextArea(int row, int column, const CRect& inner) const
{
    return PlainCellTextRect(inner, ImageSlotWidth(GetRowCells(row), column, inner, nullptr));
}

// An unknown cell gives an empty rectangle, which contains no point, so hit tests simply fail.
// Whether the cell has a button at all is for the caller to check.
CRect CXListCtrl::GetCellButtonRect(int row, int column) const
{
    XListCellData* cell = GetCellData(row, column);
    CRect rect;
    if (!cell || !GetCellRect(row, column, &rect))
        return CRect();
    const CRect textArea = PlainCellTextArea(row, column, CellInnerRect(rect));
    return CellButtonRect(textArea, cell->buttonWidth, cell->buttonHeight, cell->buttonPlacement);
}

CRect CXListCtrl::GetCellCheckBoxRect(int row, int column) const
{
    CRect rect;
    return GetCellRect(row, column, &rect) ? CheckBoxRect(CellInnerRect(rect)) : CRect();
}

CRect CXListCtrl::GetCellComboArrowRect(int row, int column) const
{
    CRect rect;
    return GetCellRect(row, column, &rect) ? ComboArrowRect(CellInnerRect(rect)) : CRect();
}

void CXListCtrl::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    m_nPressedItem = m_nPressedSubItem = -1;
    int row, column;
    HitTestCell(point, &row, &column, nullptr, nullptr);
    if (row < 0) {
        if (m_CellEdit.IsWindowVisible())
            m_CellEdit.ShowWindow(SW_HIDE);
        else if (m_CellCombo.IsWindowVisible())
            m_CellCombo.ShowWindow(SW_HIDE);
        else if (m_bPassEmptyClicks)
            Default();
        return;
    }
    XListRowCells* cells = GetRowCells(row);
    XListCellData* cell = cells ? cells->At(column) : nullptr;
    if (!cell || !cells->RowEnabled()) {
        Default();
        return;
    }
    // A press on a part of the cell neither selects the row nor moves the focus.
    if (OnCellButton(*cell, row, column, point)) {
        m_nPressedItem = row;
        m_nPressedSubItem = column;
        cell->isButtonPressed = TRUE;
        UpdateSubItem(row, column);
    } else if (OnCellCheckBox(*cell, row, column, point)) {
        m_nPressedItem = row;
        m_nPressedSubItem = column;
    } else if (OnFreeComboArrow(*cell, row, column, point)) {
        m_nPressedItem = row;
        m_nPressedSubItem = column;
    } else {
        Default();
    }
}

// Each part is hit only where the cell's kind draws it.
bool CXListCtrl::OnCellButton(const XListCellData& cell, int row, int column, CPoint point) const
{
    return cell.Kind() == XLIST_CELL_PLAIN && cell.hasButton && GetCellButtonRect(row, column).PtInRect(point);
}

bool CXListCtrl::OnCellCheckBox(const XListCellData& cell, int row, int column, CPoint point) const
{
    return cell.Kind() == XLIST_CELL_CHECKBOX && GetCellCheckBoxRect(row, column).PtInRect(point);
}

bool CXListCtrl::OnFreeComboArrow(const XListCellData& cell, int row, int column, CPoint point) const
{
    return cell.Kind() == XLIST_CELL_COMBO && GetCellComboArrowRect(row, column).PtInRect(point) &&
           !m_CellCombo.IsWindowVisible();
}

void CXListCtrl::OnLButtonUp(UINT, CPoint point)
{
    ::ReleaseCapture();
    const int row = m_nPressedItem;
    const int column = m_nPressedSubItem;
    m_nPressedItem = m_nPressedSubItem = -1;
    CRect rect;
    if (!GetCellRect(row, column, &rect) || !GetCellData(row, column)) {
        Default();
        return;
    }
    // A listener may change the list: the record is looked up again after each call.
    XListCellData* cell = GetCellData(row, column);
    if (OnCellButton(*cell, row, column, point)) {
        if (m_pCellListener && HasLiveParent())
            m_pCellListener->OnButtonClicked(m_CellListenerContext, row, column, cell->buttonUserData);
        if (!(cell = GetCellData(row, column)))
            return;
    }
    if (OnCellCheckBox(*cell, row, column, point)) {
        cell->checkState = cell->checkState == 0 ? 1 : 0;
        UpdateSubItem(row, column);
        if (m_pCellListener && HasLiveParent())
            m_pCellListener->OnCheckChanged(m_CellListenerContext, row, column);
        UpdateHeaderCheckFromCells(column);
        if (!(cell = GetCellData(row, column)))
            return;
    }
    if (OnFreeComboArrow(*cell, row, column, point)) {
        BeginCombo(row, column);
        if (!(cell = GetCellData(row, column)))
            return;
    }
    cell->isButtonPressed = FALSE;
    UpdateSubItem(row, column);
}

// Sets the heading's box to checked if no cell in the column is unchecked. States 1, 1, 0 give the
// header 1; once the third is ticked it becomes 2. Cells without a box, at -1, are passed over.
void CXListCtrl::UpdateHeaderCheckFromCells(int column)
{
    // -1 is a missing column and 0 a heading without a box; writing a state there would make a box
    // appear.
    if (GetHeaderCheckedState(column) <= 0)
        return;
    bool anyUnchecked = false;
    const int rows = GetItemCount();
    for (int row = 0; row < rows && !anyUnchecked; ++row) {
        const XListCellData* cell = GetCellData(row, column);
        anyUnchecked = cell && cell->checkState == 0;
    }
    SetHeaderCheckedState(column, anyUnchecked ? 1 : 2);
}

void CXListCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    int row, column;
    HitTestCell(point, &row, &column, nullptr, nullptr);
    if (row < 0 || column < 0) {
        if (m_bPassEmptyClicks)
            Default();
        return;
    }
    XListRowCells* cells = GetRowCells(row);
    XListCellData* cell = cells ? cells->At(column) : nullptr;
    // If BeginEdit refuses, for instance because the listener says no, the double-click goes to
    // the list view like any other.
    if (cell && cells->RowEnabled() && cell->isEditable && BeginEdit(row, column))
        return;
    Default();
}

BOOL CXListCtrl::OnClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    return FALSE;   // the parent gets NM_CLICK too
}

// Asks the listener first; it may change the starting text or refuse, and nothing is shown until
// it agrees. The cell's position is kept in the edit's user data, from which CommitEdit reads it
// back.
BOOL CXListCtrl::BeginEdit(int row, int column)
{
    if (!m_pCellListener || !HasLiveParent() || !CellInRange(row, column))
        return FALSE;
    CString text = GetItemText(row, column);
    if (!m_pCellListener->OnBeginEdit(m_CellListenerContext, row, column, &text))
        return FALSE;
    CRect rect;
    GetCellRect(row, column, &rect);
    m_CellEdit.MoveWindow(&rect, TRUE);
    m_CellEdit.ShowWindow(SW_SHOW);
    m_CellEdit.SetWindowText(text);
    m_CellEdit.SetFocus();
    // A start and end beyond the text put the caret after the last character with nothing
    // selected.
    m_CellEdit.SendMessage(EM_SETSEL, 65535, 65535);
    m_CellEdit.SendMessage(EM_SCROLLCARET);
    ::SetWindowLongPtrW(m_CellEdit.m_hWnd, GWLP_USERDATA, PackCell(row, column));
    return TRUE;
}

// Return and lost focus share CommitEdit and differ just in which listener method is asked.
void CXListCtrl::OnEditReturn(UINT_PTR) { CommitEdit(&IXListCtrlListener::OnEditReturn); }

void CXListCtrl::OnEditKillFocus(UINT_PTR) { CommitEdit(&IXListCtrlListener::OnEditKillFocus); }

void CXListCtrl::CommitEdit(BOOL (IXListCtrlListener::*ask)(UINT_PTR, int, int, CString*))
{
    CString text;
    m_CellEdit.GetWindowText(text);
    const LONG_PTR cellData = ::GetWindowLongPtrW(m_CellEdit.m_hWnd, GWLP_USERDATA);
    const int row = UnpackCellRow(cellData), column = UnpackCellColumn(cellData);
    // The listener may correct the text through the pointer, and its answer decides whether the
    // text is stored. Without a listener or a live parent the typed text is dropped.
    if (m_pCellListener && HasLiveParent() && (m_pCellListener->*ask)(m_CellListenerContext, row, column, &text))
        SetItemText(row, column, text);
}

BOOL CXListCtrl::BeginCombo(int row, int column)
{
    if (!m_pCellListener || !HasLiveParent() || !CellInRange(row, column))
        return FALSE;
    CString text = GetItemText(row, column);
    // The listener receives the combo itself before it is shown, so it can set up the choices for
    // this cell.
    if (!m_pCellListener->OnBeginCombo(m_CellListenerContext, row, column, &text, &m_CellCombo))
        return FALSE;
    CRect rect;
    GetCellRect(row, column, &rect);
    m_CellCombo.MoveWindow(&rect, TRUE);
    m_CellCombo.ShowWindow(SW_SHOW);
    m_CellCombo.SetFocus();
    m_CellCombo.ShowDropDown(TRUE);
    ::SetWindowLongPtrW(m_CellCombo.m_hWnd, GWLP_USERDATA, PackCell(row, column));
    return TRUE;
}

void CXListCtrl::OnComboSelChange()
{
    CString text;
    m_CellCombo.GetWindowText(text);
    const LONG_PTR cellData = ::GetWindowLongPtrW(m_CellCombo.m_hWnd, GWLP_USERDATA);
    const int row = UnpackCellRow(cellData), column = UnpackCellColumn(cellData);
    if (m_pCellListener && HasLiveParent() &&
        m_pCellListener->OnComboSelChange(m_CellListenerContext, row, column, m_CellCombo.GetCurSel(), &text))
        SetItemText(row, column, text);
    // Hidden whether or not the listener accepted the choice, so one selection ends the in-cell
    // combo.
    m_CellCombo.ShowWindow(SW_HIDE);
}

void CXListCtrl::OnComboKillFocus() { m_CellCombo.ShowWindow(SW_HIDE); }

// Returns -1 for a missing header or column; otherwise 0 means no box, 1 unchecked and 2 checked.
int CXListCtrl::GetHeaderCheckedState(int column) const
{
    HWND header = HeaderWindow();
    if (!header || column < 0 || column >= Header_GetItemCount(header))
        return -1;
    HDITEMW item{};
    item.mask = HDI_IMAGE;
    Header_GetItem(header, column, &item);
    return item.iImage;
}

BOOL CXListCtrl::SetHeaderCheckedState(int column, int state)
{
    HWND header = HeaderWindow();
    if (!header || column < 0 || column >= Header_GetItemCount(header))
        return FALSE;
    HDITEMW item{};
    // Only the image field is named in the mask, so the heading's text, width and format stay as
    // they are.
    item.mask = HDI_IMAGE;
    item.iImage = state;
    return Header_SetItem(header, column, &item);
}

// Flips the heading's box and copies the new state to the cells that have one: going from 2 to 1
// sets them to 0, from 1 to 2 sets them to 1. Disabled rows are included, and OnCheckChanged is
// not called for these changes. Headings without a box are left alone.
BOOL CXListCtrl::OnColumnClick(NMHDR* nm, LRESULT* result)
{
    *result = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(nm)->iSubItem;
    const int state = GetHeaderCheckedState(column);
    if (state > 0) {
        const bool wasChecked = state == 2;
        SetHeaderCheckedState(column, wasChecked ? 1 : 2);
        // Repainted at once, so the heading shows its new state before the rows are worked
        // through.
        if (HWND header = HeaderWindow())
            ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const int rows = GetItemCount();
        for (int row = 0; row < rows; ++row) {
            XListCellData* cell = GetCellData(row, column);
            if (cell && cell->checkState != -1) {
                cell->checkState = wasChecked ? 0 : 1;
                UpdateSubItem(row, column);
            }
        }
    }
    return FALSE;   // the parent gets LVN_COLUMNCLICK too
}
