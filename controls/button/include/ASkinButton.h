// CASkinButton: an owner-drawn button that shows one GDI+ image per state and
// draws its caption with GDI+.
//
// It is attached to a button of a dialog template (SubclassWindow or
// DDX_Control) and behaves by the template's style: (style & 3) == 3 is a
// check box, else (style & 9) == 9 a radio button, else a push button. It
// keeps its own check state (BM_SETCHECK: 0 clears, anything else sets;
// BM_GETCHECK: 0 or 1; a push button stays 0). A check box toggles on a click
// released over it and on the space key; a radio button becomes checked and
// sends WM_SKINBUTTON_UNCHECK to the other CASkinButtons of its dialog group,
// which clear their check state (other controls of the group get nothing).
//
// Image of a paint: disabled: disabled-checked when pressed or checked, else
// disabled. Enabled: pressed when pressed or checked, else hover while the
// mouse is over it, else normal. A missing image falls back to the normal
// image, then to the fallback image; with none, only the background colour
// shows. The image is stretched over the whole button. The caption (window
// text) is drawn over it, centred, in the text colour; a disabled caption
// twice, in COLOR_BTNHIGHLIGHT and one pixel up and left in COLOR_GRAYTEXT.
// Each paint draws into a memory bitmap copied with one BitBlt; background
// erasing does nothing.
//
// Images given to SetSkin stay the caller's: the button keeps copies.
#pragma once
#include "StdControls.h"
#include "GdiObjects.h"
#include "ToolTipCtrl.h"
#include "CaptionFontCache.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

// Sent (wParam 0, lParam 0, result 0) by a radio-style CASkinButton that
// becomes checked to the other CASkinButtons of its dialog group.
#define WM_SKINBUTTON_UNCHECK (WM_USER + 0x100)

// Kinds of CASkinButton, from the template's style.
enum SkinButtonKind {
    SKIN_BUTTON_PUSH = 0,
    SKIN_BUTTON_CHECK = 2,
    SKIN_BUTTON_RADIO = 4,
};

class CASkinButton : public CButton {
    DECLARE_DYNAMIC(CASkinButton)
public:
    CASkinButton();
    ~CASkinButton() override;

    // The six images (each may be NULL; copies are kept) and the caption's
    // point size. When one of the first five is given, all five state images
    // are replaced: a disabled image not given is a grey copy of the normal
    // one, a disabled-checked image not given a grey copy of the pressed one;
    // with none of the five, the state images stay as they were. The fallback
    // image is always replaced. Also: font "黑体" of pointSize, white caption
    // centred in the whole button, background RGB(42, 50, 60), empty caption.
    void SetSkin(Gdiplus::Bitmap* normal, Gdiplus::Bitmap* pressed, Gdiplus::Bitmap* hover,
                 Gdiplus::Bitmap* disabled, Gdiplus::Bitmap* disabledChecked, Gdiplus::Bitmap* fallback,
                 int pointSize);
    // The presence lamp: SetSkin with the executable's "PNG" resources 191
    // (green) as the disabled image and 192 (red) as the disabled-checked one,
    // nothing else. Disabled, the button is green unchecked and red checked;
    // enabled it shows only its background colour. A picture that cannot be
    // found or decoded leaves its state without an image.
    void LoadDefaultSkin(int pointSize);

    static int KindFromStyle(DWORD style);
    int GetKind() const { return m_nKind; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // Caption drawing of DrawItem: nothing for a NULL graphics object or an
    // empty text; failures stay in the graphics object's status.
    void DrawButtonText(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text, const RECT& rect,
                        COLORREF color);
    Gdiplus::Bitmap* ImageForState(UINT itemState) const;
    void RelayEvent(UINT message, WPARAM wParam, CPoint point);
    BOOL IsUnderPoint(CPoint clientPoint) const;
    void DeleteImages();

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg LRESULT OnUncheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bChecked;
    int m_nKind;
    BOOL m_bHover;      // the mouse is over the button and leave tracking is armed
    BOOL m_bPressed;    // the left button went down here and is not released yet
    CToolTipCtrl m_ToolTip;   // relayed to only while it has a window
    BOOL m_bToolTipActive;
    Gdiplus::Bitmap* m_pNormalImage;
    Gdiplus::Bitmap* m_pPressedImage;
    Gdiplus::Bitmap* m_pHoverImage;
    Gdiplus::Bitmap* m_pDisabledImage;
    Gdiplus::Bitmap* m_pDisabledCheckedImage;
    Gdiplus::Bitmap* m_pFallbackImage;
    DWORD m_clrBackground;    // COLORREF in the low three bytes
    CFont m_font;
    Gdiplus::StringFormat* m_pStringFormat;
    Gdiplus::Status m_nStringFormatStatus;   // last failure of a string-format call
    COLORREF m_clrText;
    CRect m_rcText;           // client coordinates; empty: the whole button
    CCaptionFontCache m_FontCache;   // the caption's GDI+ font, made again when the window's font changes
};
