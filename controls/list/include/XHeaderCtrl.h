#pragma once
// CXHeaderCtrl: the header of the cell list, painted entirely by itself.
//
// It paints a button-face background, then every item in display order: an
// optional check box at its left (the item's image index: 0 none,
// 1 unchecked, 2 checked; the header keeps no other check state), an
// optional bitmap at its right (HDF_BITMAP, drawn only when it fits) and its
// text, always blue; divider lines between items and a 3D frame around them.
// Painting goes through a CXMemDC (one blit) unless m_bDoubleBuffer is 0;
// WM_ERASEBKGND is left to the control.
//
// m_nFixedHeight > 0 makes the header exactly that tall at every layout
// (HDM_LAYOUT), so the list's rows start right below it. Item clicks and
// double-clicks go to the optional listener and still reach the list, which
// turns a click into its column-click notification.
//
// All fields are public settings that owners write directly. The run-time
// class "CXHeaderCtrl" can be created by name.
#include "ListCtrl.h"
#include "XHeaderCtrlListener.h"

class CXHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNCREATE(CXHeaderCtrl)
public:
    CXHeaderCtrl();
    ~CXHeaderCtrl() override;

    // Draws one item that is not owner-drawn into R (already narrowed by
    // m_nItemMargin); returns the width its text took. Derived headers may
    // draw items their own way.
    virtual int DrawItem(CDC* dc, CRect rect, HDITEMW* item);
    using CHeaderCtrl::DrawItem;   // the owner-draw form, left empty

    // Reflected notifications count only when the header's parent offers
    // them: the list view passes its header's notifications on to its own
    // parent, which would offer them a second time.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    void DrawHeader(CDC* dc);
    // Width of the check box drawn at the item's left, 0 for none.
    int DrawCheckbox(CDC* dc, CRect rect, HDITEMW* item);
    // Width the item's text took, 0 for none.
    int DrawItemText(CDC* dc, CRect rect, HDITEMW* item);

    IXHeaderCtrlListener* m_pClickListener = nullptr;   // not owned
    UINT_PTR m_ClickListenerContext = 0;
    BOOL m_bDoubleBuffer = TRUE;
    int m_nFixedHeight = -1;       // 0 or less: the height the control computes
    int m_nItemMargin = 6;         // inset of each item's content; the list indents cell images by it
    BOOL m_bWidenItemArea = FALSE; // widen the list's item area by 2 borders at each layout
    COLORREF m_clrBtnHighlight;
    COLORREF m_clrBtnShadow;
    COLORREF m_clrBtnFace;
    COLORREF m_clrBtnText;

protected:
    void ReadSystemColors();

    afx_msg void OnPaint();
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnItemClick(NMHDR* nm, LRESULT* result);
    afx_msg BOOL OnItemDblClick(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
