#pragma once
// CXListCtrl: a report-view list whose every cell carries a record of its own.
//
// Each row inserted with InsertItem gets one XListCellData per column present
// then (at least one); its item data holds them. The list draws every cell
// itself during custom draw, on alternating row colours of its own: plain
// cells (image, optional push button, text), progress bars, check boxes and
// combo arrows; one tooltip per cell. A row inserted by other means, and a
// column added after the row, has no record there and is drawn as a plain
// cell in the row colours; the mouse actions ignore it.
//
// Mouse: push buttons press and release, check boxes toggle on release
// inside them (the column's header check box follows, and a click on that
// header box checks or unchecks the whole column), combo arrows and
// double-clicks on editable cells open the in-cell combo and editor when the
// cell listener agrees. Clicks elsewhere go to the list view.
//
// Attach it to a list-view window (DDX_Control) or create it; then insert
// columns before rows. The records are freed when a row is deleted (after
// the list view has told the parent, which may still read them) and when the
// window is destroyed. All settings are public fields.
#include "ListCtrl.h"
#include "StdControls.h"
#include "XHeaderCtrl.h"
#include "XListCellData.h"
#include "XListCtrlEdit.h"
#include "XListCtrlEditListener.h"
#include "XListCtrlListener.h"

class CXListCtrl : public CListCtrl, public IXListCtrlEditListener {
public:
    CXListCtrl();
    ~CXListCtrl() override;

    // Filling. Rows and columns are zero-based; a cell is in range when
    // 0 <= row < item count and 0 <= column < header item count.
    int InsertColumn(int column, LPCWSTR heading, int width = -1);   // centred; -1 on failure
    int InsertItem(int row, LPCWSTR text);                             // -1 on failure
    BOOL SetItemText(int row, int column, LPCWSTR text);              // repaints the cell
    // Sets the text (null keeps it) and gives the cell the row colours back.
    BOOL SetItemTextDefaultColors(int row, int column, LPCWSTR text);
    void UpdateSubItem(int row, int column);                          // invalidates the cell
    // The cell in client coordinates; column 0 ends where column 1 begins.
    BOOL GetCellRect(int row, int column, RECT* rect) const;
    // The record of a cell, for owners to set its kind and colours; null
    // when it has none. Repaint the cell (UpdateSubItem) after a change.
    XListCellData* GetCellData(int row, int column) const;

    // Mouse and editing.
    // The row and column under point (client coordinates), -1 when missed.
    void HitTestCell(POINT point, int* row, int* column, RECT* rowRect, RECT* cellRect) const;
    BOOL BeginEdit(int row, int column);
    BOOL BeginCombo(int row, int column);
    // 0 none, 1 unchecked, 2 checked; -1 for a column out of range.
    int GetHeaderCheckedState(int column) const;
    BOOL SetHeaderCheckedState(int column, int state);

    // Cell drawing, called from custom draw with the cell's inner rectangle
    // and the row's records (or null).
    void DrawProgress(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect, XListRowCells* cells);
    void DrawCheckbox(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect, XListRowCells* cells);
    void DrawComboArrow(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect,
                        XListRowCells* cells);
    int DrawImage(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect, XListRowCells* cells);
    void DrawCellText(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect,
                      XListRowCells* cells);

    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* ti) const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // IXListCtrlEditListener: the editor ended.
    void OnEditKillFocus(UINT_PTR context) override;
    void OnEditReturn(UINT_PTR context) override;

    enum { kCellEditId = 1, kCellComboId = 2 };

    CXHeaderCtrl m_Header;
    CXListCtrlEdit m_CellEdit;     // control id 1
    CComboBox m_CellCombo;         // control id 2
    IXListCtrlListener* m_pCellListener = nullptr;   // not owned
    UINT_PTR m_CellListenerContext = 0;
    CFont m_fontList;              // given to the list when attached, if it holds a font
    BOOL m_bHeaderSubclassed = FALSE;
    BOOL m_bAllowColumnResize = TRUE;
    BOOL m_bAllowSelection = TRUE;
    BOOL m_bPaleUnfocusedSelection = FALSE;   // unfocused selection in button-face colours
    BOOL m_bPassEmptyClicks = FALSE;          // clicks on no row reach the list view
    COLORREF m_clrBtnFace;
    COLORREF m_clrBtnShadow;
    COLORREF m_clrGrayText;
    COLORREF m_clrHighlight;
    COLORREF m_clrHighlightText;
    COLORREF m_clrWindow;
    COLORREF m_clrWindowText;
    COLORREF m_clrEvenRowBk = RGB(255, 247, 247);
    COLORREF m_clrEvenRowText = RGB(17, 190, 225);
    COLORREF m_clrOddRowBk = RGB(239, 239, 231);
    COLORREF m_clrOddRowText = RGB(186, 16, 197);
    int m_nPressedItem = -1;
    int m_nPressedSubItem = -1;

protected:
    // The records of a row, null when it has none.
    XListRowCells* GetRowCells(int row) const;
    // Where the parts of a cell lie, as drawn, before the button's 1-pixel
    // shrink; empty when the cell is out of range.
    CRect GetCellButtonRect(int row, int column) const;
    CRect GetCellCheckBoxRect(int row, int column) const;
    CRect GetCellComboArrowRect(int row, int column) const;
    // Whether point hits the part of the cell that its kind draws: a plain
    // cell's push button, a check-box cell's box, a combo cell's arrow
    // while the combo is closed.
    bool OnCellButton(const XListCellData& cell, int row, int column, CPoint point) const;
    bool OnCellCheckBox(const XListCellData& cell, int row, int column, CPoint point) const;
    bool OnFreeComboArrow(const XListCellData& cell, int row, int column, CPoint point) const;

    void PreSubclassWindow() override;
    HWND HeaderWindow() const;
    int ColumnCount() const;
    void ReadSystemColors();
    void SubclassHeader();
    bool RowInRange(int row) const;
    bool CellInRange(int row, int column) const;
    // The parent test: a parent, or else an owner, that is still a window.
    bool HasLiveParent() const;
    // Text and background after the selection rule.
    void ApplySelection(int row, int column, COLORREF& text, COLORREF& bk) const;
    // Width of the image slot of a plain cell drawn in inner (0: no image).
    int ImageSlotWidth(XListRowCells* cells, int column, const CRect& inner, SIZE* imageSize) const;
    CRect PlainCellTextArea(int row, int column, const CRect& inner) const;
    void ToggleCheckBox(int row, int column, XListCellData& cell);
    void UpdateHeaderCheckFromCells(int column);
    void FreeAllRowCells();
    // Hands the editor's text to the listener's call; writes it into the
    // cell when the listener agrees.
    void CommitEdit(BOOL (IXListCtrlListener::*ask)(UINT_PTR, int, int, CString*));

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSysColorChange();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnCustomDraw(NMHDR* nm, LRESULT* result);
    afx_msg void OnItemChanging(NMHDR* nm, LRESULT* result);
    afx_msg BOOL OnClick(NMHDR* nm, LRESULT* result);
    afx_msg BOOL OnColumnClick(NMHDR* nm, LRESULT* result);
    afx_msg LRESULT OnDeleteItemMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteAllItemsMessage(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* nm, LRESULT* result);
    afx_msg void OnComboSelChange();
    afx_msg void OnComboKillFocus();

    DECLARE_MESSAGE_MAP()
};
