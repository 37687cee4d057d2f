#pragma once
// The record every cell of a CXListCtrl carries, and one row's set of them.
#include "CString.h"

#include <vector>

// What a cell is drawn as, and so what of it the mouse can hit: the first
// kind whose field is set, in this order.
enum XListCellKind {
    XLIST_CELL_PROGRESS,   // hasProgress: a bar; nothing to click
    XLIST_CELL_CHECKBOX,   // checkState not -1: the box
    XLIST_CELL_COMBO,      // hasCombo: the drop-down arrow
    XLIST_CELL_PLAIN,      // image, the push button when hasButton, text
};

struct XListCellData {
    XListCellData();

    XListCellKind Kind() const
    {
        if (hasProgress)
            return XLIST_CELL_PROGRESS;
        if (checkState != -1)
            return XLIST_CELL_CHECKBOX;
        if (hasCombo)
            return XLIST_CELL_COMBO;
        return XLIST_CELL_PLAIN;
    }

    BOOL isEnabled = TRUE;          // read in column 0 only: 0 disables the whole row
    BOOL isBold = FALSE;            // text in a bold copy of the list's font
    int imageIndex = -1;            // image of the list's small image list; -1 none
    CString tipText;                // tooltip; empty: the cell's own text
    BOOL useListTextColor = TRUE;   // 1: the row's text colour; 0: textColor
    BOOL useListBkColor = TRUE;     // 1: the row's background; 0: bkColor
    COLORREF textColor;             // system COLOR_WINDOWTEXT
    COLORREF bkColor;               // system COLOR_WINDOW
    BOOL isEditable = FALSE;        // a double-click opens the in-cell editor
    BOOL hasCombo = FALSE;          // a drop-down arrow that opens the in-cell combo
    BOOL hasProgress = FALSE;       // a progress bar
    int progressPercent = 0;        // of the inner width; negative: no bar, no text
    CString progressFormat;         // one integer argument; empty: "%d%%"
    BOOL showProgressText = TRUE;
    COLORREF progressTextColor = (COLORREF)-1;   // -1: the cell's text colour
    int checkState = -1;            // -1 no box, 0 unchecked, 1 checked
    BOOL hasButton = FALSE;         // a push button inside a plain cell (no other kind has one)
    int buttonWidth = 0;
    int buttonHeight = 0;
    int buttonPlacement = 1;        // kButtonPlaceRight, kButtonPlaceBottom (CellLayout.h); else centred
    UINT buttonTextFormat = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
    COLORREF buttonTextColor;       // system COLOR_BTNTEXT
    BOOL isButtonPressed = FALSE;   // held down
    UINT_PTR buttonUserData = 0;    // handed to the cell listener on a click
    CString buttonText;
};

// One row's records, one per column that existed when the row was inserted
// (at least one). A column beyond them has no record: its cell acts as a
// cell of a row without records.
struct XListRowCells {
    explicit XListRowCells(int columns) : cells(columns > 0 ? columns : 1) {}
    std::vector<XListCellData> cells;

    XListCellData* At(int column) { return column >= 0 && column < (int)cells.size() ? &cells[column] : nullptr; }
    // Column 0's isEnabled, which stands for the row.
    bool RowEnabled() const { return cells[0].isEnabled != FALSE; }
};
