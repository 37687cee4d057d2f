/*
 * Wraps GDI device contexts. A CDC draws through m_hDC and measures text through m_hAttribDC;
 * Attach makes them the same handle, and where they differ, selections and attribute changes go to
 * both so that measuring matches output. m_bOwnsDC is set by CreateCompatibleDC and tells the
 * destructor to delete the handle. CPaintDC and CClientDC give theirs back with EndPaint or
 * ReleaseDC in their own destructors and detach it before ~CDC runs.
 */
#include "FrameworkInternal.h"

CDC::~CDC()
{
    if (m_bOwnsDC)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC hdc) { return hdc ? afx_internal::TempDC(hdc) : nullptr; }

BOOL CDC::Attach(HDC hdc)
{
    if (!hdc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hdc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsDC = FALSE;
    return hdc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    HDC hdc = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    // Attach fails when this object already holds a DC; the new one is then deleted here and the
    // old one stays.
    if (!hdc || !Attach(hdc)) {
        if (hdc)
            ::DeleteDC(hdc);
        return FALSE;
    }
    m_bOwnsDC = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // The members are cleared before the delete, so a second call, or the destructor, finds
    // nothing to delete.
    HDC hdc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsDC = FALSE;
    return hdc ? ::DeleteDC(hdc) : FALSE;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    HGDIOBJ previous = nullptr;
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        previous = ::SelectObject(m_hAttribDC, object);
    // The output DC comes last, so its former object is the one returned for the caller to select
    // back.
    if (m_hDC)
        previous = ::SelectObject(m_hDC, object);
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) { return CPen::FromHandle((HPEN)SelectObject(pen->m_hObject)); }
CBrush* CDC::SelectObject(CBrush* brush) { return CBrush::FromHandle((HBRUSH)SelectObject(brush->m_hObject)); }
CFont* CDC::SelectObject(CFont* font) { return CFont::FromHandle((HFONT)SelectObject(font->m_hObject)); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle((HBITMAP)SelectObject(bitmap->m_hObject)); }
CGdiObject* CDC::SelectObject(CGdiObject* object) { return CGdiObject::FromHandle(SelectObject(object->m_hObject)); }
CGdiObject* CDC::SelectStockObject(int index) { return CGdiObject::FromHandle(SelectObject(::GetStockObject(index))); }

// Attribute changes go to both DCs; the value returned is the output DC's.
#define AFX_BOTH_DCS(call, type) \
    type previous = type(); \
    if (m_hAttribDC && m_hAttribDC != m_hDC) previous = call(m_hAttribDC); \
    if (m_hDC) previous = call(m_hDC); \
    return previous;

COLORREF CDC::SetTextColor(COLORREF c) { auto f = [c](HDC h) { return ::SetTextColor(h, c); }; AFX_BOTH_DCS(f, COLORREF) }
COLORREF CDC::SetBkColor(COLORREF c) { auto f = [c](HDC h) { return ::SetBkColor(h, c); }; AFX_BOTH_DCS(f, COLORREF) }
int CDC::SetBkMode(int mode) { auto f = [mode](HDC h) { return ::SetBkMode(h, mode); }; AFX_BOTH_DCS(f, int) }
int CDC::SetROP2(int mode) { auto f = [mode](HDC h) { return ::SetROP2(h, mode); }; AFX_BOTH_DCS(f, int) }
int CDC::SetStretchBltMode(int mode) { auto f = [mode](HDC h) { return ::SetStretchBltMode(h, mode); }; AFX_BOTH_DCS(f, int) }

CPoint CDC::SetWindowOrg(int x, int y)
{
    auto f = [x, y](HDC h) { POINT p{}; ::SetWindowOrgEx(h, x, y, &p); return CPoint(p); };
    AFX_BOTH_DCS(f, CPoint)
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    auto f = [x, y](HDC h) { POINT p{}; ::SetViewportOrgEx(h, x, y, &p); return CPoint(p); };
    AFX_BOTH_DCS(f, CPoint)
}

CPoint CDC::GetWindowOrg() const { POINT p{}; ::GetWindowOrgEx(m_hDC, &p); return p; }
CPoint CDC::GetViewportOrg() const { POINT p{}; ::GetViewportOrgEx(m_hDC, &p); return p; }

CPoint CDC::MoveTo(int x, int y)
{
    POINT p{};
    ::MoveToEx(m_hDC, x, y, &p);
    return p;
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color)
{
    // Opaque text output with no characters fills r with the background colour, so no brush is
    // needed; the old colour is then restored.
    COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r = { x, y, x + cx, y + cy };
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The first two edges stop one pixel short, leaving the corners to bottomRight. At (0, 0) with
    // size 10 by 5, the top covers x 0 to 8 and the right edge covers x 9, y 0 to 4.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE s{};
    ::GetTextExtentPoint32W(m_hAttribDC, text, count, &s);
    return s;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    // BeginPaint also validates the update region, so create this object only while handling
    // WM_PAINT.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    // A null wnd gives the DC of the whole screen.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    HDC hdc = Detach();
    if (hdc)
        ::ReleaseDC(m_hWnd, hdc);
}
