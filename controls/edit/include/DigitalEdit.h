#pragma once
// CDigitalEdit: a single-line entry for one number.
//
// It filters typed characters by its number type, checks the text against
// its limit lists when the focus leaves, puts the limit itself into the field
// when the text broke a hard limit, and shows every complaint in its own
// balloon. The parent hears of a new value only through EN_CHANGE, once the
// value has been validated (or replaced by the limit); EN_CHANGE caused by
// text the program writes (WM_SETTEXT, EM_REPLACESEL) is withheld. A value
// that passed is left in the field in its canonical form (CanonicalText), so
// that "15.4", "1e1" or "12abc" pasted into an integer field shows the 15, 10
// or 12 that the owner reads; a refused key leaves text, caret and selection
// as they were.
//
// The owner sets m_nNumberType first, then the limits.
#include "BalloonWnd.h"
#include "DigitalEditLimit.h"
#include "StdControls.h"

#include "PtrArrayCtrl.h"

class CDigitalEdit : public CEdit {
public:
    CDigitalEdit();
    ~CDigitalEdit() override;

    // Replace the hard-minimum (hard-maximum) list by one record.
    void SetMinValue(DigitalEditValue value, double tolerance);
    void SetMaxValue(DigitalEditValue value, double tolerance);
    void ClearMinLimits();
    void ClearMaxLimits();
    void ClearSuggestMinLimits();
    void ClearSuggestMaxLimits();

    // The first record of `limits` equal to value (see the number types).
    DigitalEditLimit* FindLimit(CPtrArrayCtrl& limits, DigitalEditValue value);
    // Checks text against the hard, then the suggested limits and shows the
    // complaint; FALSE when a hard limit failed (*corrected: the limit's text).
    BOOL Validate(LPCWSTR text, CString* corrected);
    // FALSE at the first record that x breaks; *corrected and *message tell it.
    BOOL CheckLimits(double x, CPtrArrayCtrl& limits, BOOL isMinimum, BOOL isHard, CString* corrected,
                     CString* message);
    // The value as text, by the current number type.
    CString FormatValue(DigitalEditValue value, LPCWSTR format);
    // The text that stands for the value Validate reads from text: integers
    // rounded (kept inside the hard limits), reals in their shortest form.
    // Empty for an unknown number type (the text stays as it is).
    CString CanonicalText(LPCWSTR text);

    DigitalEditNumberType m_nNumberType = DIGITAL_EDIT_INT;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg BOOL OnEnChangeReflect();
    afx_msg BOOL OnEnKillFocusReflect();
    afx_msg LRESULT OnShowBalloonTip(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgramWrite(WPARAM wParam, LPARAM lParam);

    void ShowBalloon(LPCWSTR title, LPCWSTR text, int icon);
    void NotifyParentChange();
    static void ClearLimits(CPtrArrayCtrl& limits);
    static void SetSingleLimit(CPtrArrayCtrl& limits, int type, DigitalEditValue value, double tolerance,
                               LPCWSTR name);

    CBalloonWnd m_balloon;
    CPtrArrayCtrl m_arrMustMin;         // DigitalEditLimit*, owned
    CPtrArrayCtrl m_arrMustMax;
    CPtrArrayCtrl m_arrSuggestMin;
    CPtrArrayCtrl m_arrSuggestMax;
    BOOL m_bDeferred = TRUE;            // the parent hears of changes only after validation
    BOOL m_bSwallowUntouchedKillFocus = TRUE;
    BOOL m_bModified = FALSE;           // the user changed the text since the last check
    BOOL m_bSwallowChange = TRUE;       // EN_CHANGE is withheld from the parent while set
    int m_nProgramWrites = 0;           // WM_SETTEXT / EM_REPLACESEL under way
    BOOL m_bInCharFilter = FALSE;

    DECLARE_MESSAGE_MAP()
};
