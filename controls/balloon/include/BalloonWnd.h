#pragma once
// CBalloonWnd: a layered speech-balloon popup that stacks messages (title,
// text, icon) under a tail pointing up at an anchor point. It never becomes
// the active window when shown. Each message stays for a display time; when
// none is left the balloon fades out and hides. Pointing at it holds it, and
// its round close button hides it at once.
//
// The window is made by its owning control (see BalloonWndClass.h); the
// object may live longer than the window and makes a new one when asked.
#include "BalloonEntry.h"
#include "Dc.h"
#include "GdiObjects.h"
#include "Wnd.h"

#include "BaseLock.h"
#include "PtrListCtrl.h"

class CBalloonWnd : public CWnd {
public:
    enum { kCountdownTimer = 1, kFadeTimer = 2 };
    enum { kCountdownMs = 500, kFadeMs = 100, kFadeStep = 17, kHoverExtensionMs = 2000 };

    CBalloonWnd();
    ~CBalloonWnd() override;

    // Adds a message, or refreshes the one with the same title and text, and
    // shows the balloon with its top-left corner at anchor (screen coordinates).
    void ShowMessage(POINT anchor, LPCWSTR title, LPCWSTR text, int icon);
    // Measures and places the live messages, sizes the window and renders
    // the back buffer and the shape.
    void Layout();
    // Draws the shape into the back buffer and returns its region.
    HRGN CreateBalloonRegion(CDC* dc, int width, int height);
    void DrawIcon(CDC* dc, int icon, const RECT& rect);
    void DrawCloseButton(CDC* dc, BOOL hot);

    DWORD m_nDisplayTime = 5000;     // given to a message when shown or shown again
    BOOL m_bFadeOnFocusLoss = TRUE;  // losing the focus starts the fade at once

protected:
    void PreSubclassWindow() override;

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();

    // Stops both timers, hides the window and drops every message. Calls
    // made while a hide is under way (the hide's own position change) return.
    void HideBalloon();
    void FreeAllEntries();
    void ApplyAlpha();
    void DeleteFonts();

    friend LRESULT CALLBACK BalloonWndProc(HWND, UINT, WPARAM, LPARAM);

    CFont m_fontMark;                // "!" of the warning icon
    CFont m_fontInfo;                // "i" of the information icon
    CFont m_fontTitle;
    CFont m_fontText;
    HBITMAP m_hBackBuffer = nullptr; // 24-bit DIB of the window's size
    void* m_pBackBits = nullptr;
    int m_nAlpha = 255;
    CPtrListCtrl m_listEntries;      // BalloonEntry*, newest first, owned
    CBaseLock m_lockEntries;
    CRect m_rcClose;
    BOOL m_bMouseInside = FALSE;     // countdown paused while the pointer is over it
    BOOL m_bCloseHot = FALSE;
    BOOL m_bHiding = FALSE;

    DECLARE_MESSAGE_MAP()
};
