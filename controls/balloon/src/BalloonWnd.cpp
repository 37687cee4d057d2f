/*
 * Keeps a list of timed messages and shows them as one pre-rendered picture. ShowMessage updates
 * the list, Layout measures it and draws shape, icons and texts into the back buffer, and OnPaint
 * adds the close button and copies the buffer to the screen. The countdown timer ages the messages
 * and hands over to the fade timer, which ends in HideBalloon. Mouse and focus handlers stop or
 * restart these timers, so the timers, m_nAlpha and m_bMouseInside have to change together.
 */
#include "BalloonWnd.h"

#include "BalloonLayout.h"
#include "BitmapToRegion.h"

#include "BitmapUtils.h"

namespace {

const wchar_t kBalloonFace[] = L"\u9ed1\u4f53";
const COLORREF kKeyColour = RGB(255, 0, 0);
const COLORREF kTitleColour = RGB(0, 51, 153);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A negative height asks for character height instead of cell height. At 96 pixels per inch, 9
// points give -12 and 14 points give -19.
BOOL MakeFont(CFont& font, int points, int pixelsPerInch)
{
    return font.CreateFont(-::MulDiv(points, pixelsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, kBalloonFace);
}

// DT_CALCRECT only grows the rectangle and draws nothing. Without DT_WORDBREAK a line ends only at
// an explicit break, so the width is that of the longest line. The old font is put back because
// the font object must not stay selected in the caller's DC.
CSize MeasureText(CDC& dc, CFont& font, const CString& text)
{
    HGDIOBJ oldFont = font.m_hObject ? dc.SelectObject(font.m_hObject) : nullptr;
    CRect rc(0, 0, 0, 0);
    dc.DrawText(text, rc, DT_CALCRECT | DT_LEFT | DT_TOP | DT_NOPREFIX);
    if (oldFont)
        dc.SelectObject(oldFont);
    return rc.Size();
}

// Uses the same font and line-breaking flags as MeasureText; if they differed, the text would no
// longer fit the rectangle laid out for it.
void DrawEntryText(CDC& dc, CFont& font, const CString& text, CRect rc, COLORREF colour)
{
    HGDIOBJ oldFont = font.m_hObject ? dc.SelectObject(font.m_hObject) : nullptr;
    dc.SetTextColor(colour);
    dc.SetBkColor(kWhite);
    dc.SetBkMode(OPAQUE);
    dc.DrawText(text, rc, DT_LEFT | DT_TOP | DT_NOPREFIX);
    if (oldFont)
        dc.SelectObject(oldFont);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBalloonWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CBalloonWnd::CBalloonWnd() = default;

CBalloonWnd::~CBalloonWnd()
{
    // The window holds a pointer to this object: let it go while the object
    // is still whole, so its destruction frees the buffer, fonts and entries.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    // After OnDestroy has run, these steps find an empty list and a null handle, so nothing is
    // freed twice.
    FreeAllEntries();
    if (m_hBackBuffer) {
        ::DeleteObject(m_hBackBuffer);
        m_hBackBuffer = nullptr;
    }
    DeleteFonts();
}

// Creates the fonts at the screen's vertical resolution, or at 96 pixels per inch when no screen
// DC is available. They must exist before Layout measures text with them.
void CBalloonWnd::PreSubclassWindow()
{
    DeleteFonts();   // a window made again after its owner was destroyed
    HDC screen = ::GetDC(nullptr);
    int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    MakeFont(m_fontMark, 10, dpi);
    MakeFont(m_fontInfo, 14, dpi);
    MakeFont(m_fontTitle, 14, dpi);
    MakeFont(m_fontText, 9, dpi);
    CWnd::PreSubclassWindow();
}

void CBalloonWnd::DeleteFonts()
{
    m_fontMark.DeleteObject();
    m_fontInfo.DeleteObject();
    m_fontTitle.DeleteObject();
    m_fontText.DeleteObject();
}

// Deletes the entries before emptying the list, since the list holds plain pointers that this
// object owns. Calling it again on an empty list does nothing.
void CBalloonWnd::FreeAllEntries()
{
    for (int i = 0; i < m_listEntries.GetCount(); ++i)
        delete static_cast<BalloonEntry*>(m_listEntries.GetAt(i));
    m_listEntries.RemoveAll();
}

// A layered window stays invisible until its attributes have been set once, so ShowMessage needs
// this call as well as the fade.
void CBalloonWnd::ApplyAlpha()
{
    ::SetLayeredWindowAttributes(m_hWnd, 0, (BYTE)m_nAlpha, LWA_ALPHA);
}

void CBalloonWnd::HideBalloon()
{
    // Hiding changes the window's position, which brings this call back from
    // the class procedure; that inner call has nothing left to do.
    if (m_bHiding)
        return;
    // Timers stop before the window hides, so no later tick works on the freed entries. The flag
    // is cleared last, which keeps the nested call out during the whole sequence.
    m_bHiding = TRUE;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        KillTimer(kCountdownTimer);
        KillTimer(kFadeTimer);
        ShowWindow(SW_HIDE);
    }
    FreeAllEntries();
    m_bHiding = FALSE;
}

// Does nothing without a window. Otherwise it stops both timers, updates the list, moves and lays
// out the balloon, shows it opaque and starts the countdown afresh.
void CBalloonWnd::ShowMessage(POINT anchor, LPCWSTR title, LPCWSTR text, int icon)
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    KillTimer(kCountdownTimer);
    KillTimer(kFadeTimer);
    {
        CAutoBaseLock lock(m_lockEntries);
        const CString t(title), x(text);
        int found = -1;
        // Expired messages remain in the list until the balloon hides, so a repeated one may be
        // found here with no time left and is brought back instead of being added twice.
        for (int i = 0; i < m_listEntries.GetCount(); ++i) {
            auto* e = static_cast<BalloonEntry*>(m_listEntries.GetAt(i));
            if (e->m_strTitle == t && e->m_strText == x) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            auto* e = static_cast<BalloonEntry*>(m_listEntries.GetAt(found));
            e->m_nIcon = icon;
            e->m_nRemaining = m_nDisplayTime;
            m_listEntries.MoveData(found, 1, 0);   // to the front, where the layout starts
        } else {
            auto* e = new BalloonEntry;
            e->m_strTitle = t;
            e->m_strText = x;
            e->m_nIcon = icon;
            e->m_nRemaining = m_nDisplayTime;
            // Ownership passes to the list only when the entry was added; on failure it is still
            // ours to delete.
            if (m_listEntries.AddData(e, 0) < 0)
                delete e;
        }
    }
    SetWindowPos(nullptr, anchor.x, anchor.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    Layout();

    // Shown without activation, so the field being edited keeps the focus.
    HWND focus = ::GetFocus();
    ShowWindow(SW_SHOWNOACTIVATE);
    if (focus && ::IsWindow(focus) && ::GetFocus() != focus)
        ::SetFocus(focus);

    // Forget the earlier hover state: the countdown starts again even under the pointer, and the
    // next OnMouseMove can then stop it.
    m_bMouseInside = FALSE;
    m_bCloseHot = FALSE;
    m_nAlpha = 255;
    ApplyAlpha();
    SetTimer(kCountdownTimer, kCountdownMs);
}

// Rebuilds the whole picture, because the buffer has the exact size of the window and that size
// changes with the set of live messages. Expired entries are skipped in both loops, matching
// PlaceBalloonEntries.
void CBalloonWnd::Layout()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    CClientDC wndDC(this);
    HRGN region = nullptr;
    CSize size;
    {
        CAutoBaseLock lock(m_lockEntries);
        // A direct view of the list's pointer array, used only while the lock is held and the list
        // stays unchanged.
        auto** entries = reinterpret_cast<BalloonEntry**>(m_listEntries.GetData());
        const int count = m_listEntries.GetCount();
        for (int i = 0; i < count; ++i) {
            BalloonEntry* e = entries[i];
            if (e->m_nRemaining == 0)
                continue;
            CSize title = MeasureText(wndDC, m_fontTitle, e->m_strTitle);
            CSize text = MeasureText(wndDC, m_fontText, e->m_strText);
            e->m_nTitleWidth = title.cx;
            e->m_nTitleHeight = title.cy;
            e->m_nTextWidth = text.cx;
            e->m_nTextHeight = text.cy;
        }
        size = PlaceBalloonEntries(entries, count, &m_rcClose);

        if (m_hBackBuffer)
            ::DeleteObject(m_hBackBuffer);
        m_pBackBits = nullptr;
        m_hBackBuffer = CreateHBitmap(&m_pBackBits, size.cx, size.cy, 24, nullptr, 0);
        if (m_hBackBuffer) {
            // This must come before the icons and texts: it fills the entire buffer, and its
            // region is read while only the bare shape is there.
            region = CreateBalloonRegion(&wndDC, size.cx, size.cy);
            CDC mem;
            if (mem.CreateCompatibleDC(&wndDC)) {
                HGDIOBJ oldBitmap = mem.SelectObject((HGDIOBJ)m_hBackBuffer);
                for (int i = 0; i < count; ++i) {
                    BalloonEntry* e = entries[i];
                    if (e->m_nRemaining == 0)
                        continue;
                    DrawIcon(&mem, e->m_nIcon, e->m_rcIcon);
                    DrawEntryText(mem, m_fontTitle, e->m_strTitle, e->m_rcTitle, kTitleColour);
                    DrawEntryText(mem, m_fontText, e->m_strText, e->m_rcText, kBlack);
                }
                mem.SelectObject(oldBitmap);
                mem.DeleteDC();
            }
        }
    }
    ::SetWindowRgn(m_hWnd, region, TRUE);   // the window owns the region now
    // Resizing sends WM_WINDOWPOSCHANGING, through which the class procedure can call HideBalloon
    // and free the entries. The entry pointers are therefore not used from here on.
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(TRUE);
}

// Paints everything in the key colour, draws the white balloon over it and lets BitmapToRegion cut
// away what stayed red. Returns null when there is no buffer or no DC; the caller gets ownership
// of the region.
HRGN CBalloonWnd::CreateBalloonRegion(CDC* dc, int width, int height)
{
    if (!m_hBackBuffer)
        return nullptr;
    CDC mem;
    if (!mem.CreateCompatibleDC(dc))
        return nullptr;
    HGDIOBJ oldBitmap = mem.SelectObject((HGDIOBJ)m_hBackBuffer);
    mem.FillSolidRect(0, 0, width, height, kKeyColour);
    {
        CPen outline(PS_SOLID, 1, kBlack);
        CPen opening(PS_SOLID, 1, kWhite);
        CBrush fill(kWhite);
        HGDIOBJ oldPen = mem.SelectObject(outline.m_hObject);
        HGDIOBJ oldBrush = mem.SelectObject(fill.m_hObject);
        // The tail's tip is at (20, 0), so it points 20 pixels to the right of the window's left
        // edge. Its base lies on the top edge of the body, which starts at y = 20.
        const POINT tail[3] = {{20, 0}, {20, 20}, {40, 20}};
        mem.Polygon(tail, 3);
        mem.RoundRect(0, 20, width, height, 14, 14);
        // A white line over the shared edge opens the tail into the body. LineTo leaves out its
        // end point, so the outline pixel at (40, 20) stays black.
        mem.SelectObject(opening.m_hObject);
        mem.MoveTo(20, 20);
        mem.LineTo(40, 20);
        // The pens and brush are destroyed at the end of this block and must be out of the DC by
        // then.
        mem.SelectObject(oldBrush);
        mem.SelectObject(oldPen);
    }
    // The buffer must leave this DC before it can be read through another.
    mem.SelectObject(oldBitmap);
    mem.DeleteDC();
    return BitmapToRegion(m_hBackBuffer);
}

// Draws a filled figure with its mark inside rect. Any other kind, TTI_NONE included, draws
// nothing, although the layout still keeps the icon column free.
void CBalloonWnd::DrawIcon(CDC* dc, int icon, const RECT& rect)
{
    enum Figure { Info, Warning, Error } figure;
    COLORREF outline, fill;
    switch (icon) {
    case TTI_INFO:
    case TTI_INFO_LARGE:
        figure = Info;
        outline = RGB(0, 78, 140);
        fill = RGB(0, 120, 215);
        break;
    case TTI_WARNING:
    case TTI_WARNING_LARGE:
        figure = Warning;
        outline = RGB(255, 185, 0);
        fill = RGB(252, 225, 0);
        break;
    case TTI_ERROR:
    case TTI_ERROR_LARGE:
        figure = Error;
        outline = RGB(165, 38, 19);
        fill = RGB(240, 58, 23);
        break;
    default:
        return;
    }
    CPen pen(PS_SOLID, 1, outline);
    CBrush brush(fill);
    CPen crossPen(PS_SOLID, 2, kWhite);
    const int saved = dc->SaveDC();
    dc->SelectObject(pen.m_hObject);
    dc->SelectObject(brush.m_hObject);
    dc->SetBkMode(TRANSPARENT);
    CRect rc(rect);
    switch (figure) {
    case Info:
        dc->Ellipse(rc);
        if (m_fontInfo.m_hObject)
            dc->SelectObject(m_fontInfo.m_hObject);
        dc->SetTextColor(kWhite);
        dc->DrawText(L"i", 1, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        break;
    case Warning: {
        // For an icon from x = 14 to 44 the top corner is at x = 29, midway between the lower two.
        const POINT triangle[3] = {{(rc.left + rc.right) / 2, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
        dc->Polygon(triangle, 3);
        if (m_fontMark.m_hObject)
            dc->SelectObject(m_fontMark.m_hObject);
        dc->SetTextColor(kBlack);
        CRect mark(rc.left, rc.top, rc.right, rc.bottom - 1);
        dc->DrawText(L"!", 1, mark, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        break;
    }
    case Error:
        dc->Ellipse(rc);
        dc->SelectObject(crossPen.m_hObject);
        dc->MoveTo(rc.left + 8, rc.top + 8);
        dc->LineTo(rc.right - 8, rc.bottom - 8);
        dc->MoveTo(rc.left + 8, rc.bottom - 8);
        dc->LineTo(rc.right - 8, rc.top + 8);
        break;
    }
    // Puts the original pen, brush and font back before the local objects are destroyed.
    dc->RestoreDC(saved);
}

// OnPaint draws this into the back buffer each time, and the filled circle covers the previous
// one. A change of the hot state therefore needs only a repaint, not a new layout.
void CBalloonWnd::DrawCloseButton(CDC* dc, BOOL hot)
{
    CPen outline(PS_SOLID, 1, ::GetSysColor(hot ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    CBrush fill(::GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    CPen cross(PS_SOLID, 3, hot ? kWhite : kBlack);
    const int saved = dc->SaveDC();
    dc->SelectObject(outline.m_hObject);
    dc->SelectObject(fill.m_hObject);
    const CRect& r = m_rcClose;
    dc->Ellipse(r);
    dc->SelectObject(cross.m_hObject);
    dc->MoveTo(r.left + 6, r.top + 6);
    dc->LineTo(r.right - 6, r.bottom - 6);
    dc->MoveTo(r.left + 6, r.bottom - 6);
    dc->LineTo(r.right - 6, r.top + 6);
    dc->RestoreDC(saved);
}

void CBalloonWnd::OnDestroy()
{
    // No message after this one may reach the object through the window.
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    CWnd::OnDestroy();
    if (m_hBackBuffer) {
        ::DeleteObject(m_hBackBuffer);
        m_hBackBuffer = nullptr;
        m_pBackBits = nullptr;
    }
    // The object can outlive its window, so everything tied to the window goes here;
    // PreSubclassWindow makes new fonts for the next one.
    DeleteFonts();
    FreeAllEntries();
}

void CBalloonWnd::OnPaint()
{
    // Constructed before the early returns, because it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_hBackBuffer)
        return;
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return;
    HGDIOBJ oldBitmap = mem.SelectObject((HGDIOBJ)m_hBackBuffer);
    DrawCloseButton(&mem, m_bCloseHot);
    CRect client;
    GetClientRect(client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
}

void CBalloonWnd::OnTimer(UINT_PTR id)
{
    if (id == kCountdownTimer) {
        bool live = false, expiredNow = false;
        {
            CAutoBaseLock lock(m_lockEntries);
            for (int i = 0; i < m_listEntries.GetCount(); ++i) {
                auto* e = static_cast<BalloonEntry*>(m_listEntries.GetAt(i));
                // With 5000 ms and ticks of 500 ms, nine ticks leave 500 and the tenth sets the
                // entry to 0.
                if (e->m_nRemaining > kCountdownMs) {
                    e->m_nRemaining -= kCountdownMs;
                    live = true;
                } else if (e->m_nRemaining != 0) {
                    e->m_nRemaining = 0;
                    expiredNow = true;
                }
            }
        }
        // When the last message runs out, no layout follows, so the buffer keeps its picture for
        // the fade. If others are still live, Layout closes the gap instead.
        if (!live) {
            KillTimer(kCountdownTimer);
            m_nAlpha = 255;
            SetTimer(kFadeTimer, kFadeMs);
        } else if (expiredNow) {
            Layout();
        }
    } else if (id == kFadeTimer) {
        // From 255 in steps of 17, the fifteenth tick reaches 0 and hides the balloon, after about
        // 1.5 seconds.
        m_nAlpha -= kFadeStep;
        if (m_nAlpha > 0) {
            ApplyAlpha();
        } else {
            KillTimer(kFadeTimer);
            HideBalloon();
        }
    }
    CWnd::OnTimer(id);
}

void CBalloonWnd::OnKillFocus(CWnd* newWnd)
{
    if (m_bFadeOnFocusLoss) {
        KillTimer(kCountdownTimer);
        m_nAlpha = 255;
        SetTimer(kFadeTimer, kFadeMs);
        // The entries can go at once, since the fade only needs the picture already in the back
        // buffer.
        FreeAllEntries();
    }
    CWnd::OnKillFocus(newWnd);
}

// The window is created with WS_EX_NOACTIVATE, so a click alone does not activate it and it has to
// be brought forward explicitly.
void CBalloonWnd::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    ::SetForegroundWindow(m_hWnd);
}

void CBalloonWnd::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    // Only the release point counts, and it is tested against the button's bounding square, not
    // its circle.
    if (m_rcClose.PtInRect(point))
        HideBalloon();
}

void CBalloonWnd::OnMouseMove(UINT flags, CPoint point)
{
    // A leave request is used up once WM_MOUSELEAVE has been sent, so it is renewed on each move;
    // without it OnMouseLeave would not be called.
    TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
    CWnd::OnMouseMove(flags, point);
    // Only the first move after entering stops the timers and undoes a fade in progress; later
    // moves just update the close button.
    if (!m_bMouseInside && m_nAlpha > 0) {
        KillTimer(kCountdownTimer);
        KillTimer(kFadeTimer);
        m_nAlpha = 255;
        ApplyAlpha();
        m_bMouseInside = TRUE;
    }
    const BOOL hot = m_rcClose.PtInRect(point);
    if (hot != m_bCloseHot) {
        m_bCloseHot = hot;
        Invalidate(TRUE);
    }
}

void CBalloonWnd::OnMouseLeave()
{
    if (m_bMouseInside) {
        m_bMouseInside = FALSE;
        {
            CAutoBaseLock lock(m_lockEntries);
            for (int i = 0; i < m_listEntries.GetCount(); ++i) {
                auto* e = static_cast<BalloonEntry*>(m_listEntries.GetAt(i));
                // Raises short times without cutting long ones: 500 ms left becomes 2000, or four
                // more ticks, while 4000 stays.
                if (e->m_nRemaining < kHoverExtensionMs)
                    e->m_nRemaining = kHoverExtensionMs;
            }
        }
        SetTimer(kCountdownTimer, kCountdownMs);
    }
    CWnd::OnMouseLeave();
}
