// Thin wrappers of the standard controls: CEdit, CButton, CStatic, CComboBox, CProgressCtrl.
// Each Create makes the control as a child of parent with control id `id`.
// An owner-drawn button or static gets its WM_DRAWITEM from the parent (by
// reflection) as a call of its virtual DrawItem.
#pragma once
#include "Wnd.h"

// The inline members are plain sends of edit-control messages to m_hWnd, so the control must exist
// first: with a null handle SendMessage fails and the getters return 0.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, (LPARAM)text); }
    // The limit holds for what the user types or pastes; text already present or set with
    // SetWindowText may be longer.
    void SetLimitText(UINT max) { SendMessage(EM_SETLIMITTEXT, max); }
    UINT GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, readOnly); }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Check boxes and radio buttons carry a check state; an owner-drawn button has none and
    // answers 0, so it must keep its own.
    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, check); }
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
    // Button styles sit in the low 16 bits and the WS_ styles above them: WS_CHILD | WS_VISIBLE |
    // BS_OWNERDRAW is 0x5000000B, which gives 0xB.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Owner-drawn buttons (BS_OWNERDRAW): called for the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    // Statics left at the default id share it, so one that GetDlgItem must find needs an id of its
    // own.
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    HICON SetIcon(HICON icon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)icon); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
    // Owner-drawn statics (SS_OWNERDRAW): called for the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    // CB_ERR (-1) when nothing is selected; test for it before using the result as an index.
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    int SetCurSel(int index) { return (int)SendMessage(CB_SETCURSEL, index); }
    // In a CBS_SORT list the new item lands at its sorted place, so use the returned index, not
    // the count, for SetItemData.
    int AddString(LPCWSTR text) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text); }
    int InsertString(int index, LPCWSTR text) { return (int)SendMessage(CB_INSERTSTRING, index, (LPARAM)text); }
    // Items after index move down by one, so a loop that deletes several should run from the last
    // to the first.
    int DeleteString(UINT index) { return (int)SendMessage(CB_DELETESTRING, index); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    DWORD_PTR GetItemData(int index) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, index); }
    int SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(CB_SETITEMDATA, index, (LPARAM)data); }
    int GetLBTextLen(int index) const { return (int)SendMessage(CB_GETLBTEXTLEN, index); }
    void GetLBText(int index, CString& text) const;
    // The search starts at the item after startAfter and wraps round; -1 starts at the first. This
    // compares the whole text, SelectString only the beginning.
    int FindStringExact(int startAfter, LPCWSTR text) const { return (int)SendMessage(CB_FINDSTRINGEXACT, startAfter, (LPARAM)text); }
    int SelectString(int startAfter, LPCWSTR text) { return (int)SendMessage(CB_SELECTSTRING, startAfter, (LPARAM)text); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
    int SetItemHeight(int index, UINT height) { return (int)SendMessage(CB_SETITEMHEIGHT, index, height); }
    int GetItemHeight(int index) const { return (int)SendMessage(CB_GETITEMHEIGHT, index); }
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Both limits travel as 16-bit halves of one LPARAM: 40000 would arrive as -25536, so ranges
    // beyond 32767 need SetRange32.
    void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
    void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, lower, upper); }
    int SetPos(int pos) { return (int)SendMessage(PBM_SETPOS, pos); }
    int GetPos() const { return (int)SendMessage(PBM_GETPOS); }
    int SetStep(int step) { return (int)SendMessage(PBM_SETSTEP, step); }
    // Adds the SetStep amount; past the upper limit the bar starts over from the beginning.
    int StepIt() { return (int)SendMessage(PBM_STEPIT); }
};
