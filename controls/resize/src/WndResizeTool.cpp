#include "WndResizeTool.h"

#include <algorithm>

namespace {

// The factor for one direction: new size over the size at attachment, 1.0
// when there was nothing to measure against.
double Factor(int size, int baseSize)
{
    return baseSize != 0 ? static_cast<double>(size) / baseSize : 1.0;
}

int Scaled(LONG value, double factor)
{
    return static_cast<int>(value * factor);
}

HFONT WindowFont(HWND window)
{
    return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
}

} // namespace

CWndResizeTool::CWndResizeTool()
    : m_pListener(nullptr),
      m_ListenerContext(0),
      m_bAttached(0),
      m_bKeepAspect(0),
      m_hManagedWnd(nullptr),
      m_nBaseWidth(0),
      m_nBaseHeight(0)
{
}

CWndResizeTool::~CWndResizeTool()
{
    DropRecords(m_Children);
}

void CWndResizeTool::DropRecords(CPtrListCtrl& records)
{
    for (int i = records.GetCount() - 1; i >= 0; --i) {
        auto* record = static_cast<ResizeChildInfo*>(records.RemoveAt(i));
        if (record->hScaledFont)
            ::DeleteObject(record->hScaledFont);
        delete record;
    }
}

void CWndResizeTool::Attach(HWND window)
{
    // The windows are recorded with the fonts they hold now, some of them
    // made by this tool; those must outlive the old records.
    CPtrListCtrl oldRecords;
    for (int i = 0; i < m_Children.GetCount(); ++i)
        oldRecords.AddData(m_Children.GetAt(i));
    m_Children.RemoveAll();

    RECT client = {};
    ::GetClientRect(window, &client);
    m_nBaseWidth = client.right - client.left;
    m_nBaseHeight = client.bottom - client.top;
    AddChildWindows(window);
    HandOverHeldFonts(oldRecords);

    m_bAttached = 1;
    m_bKeepAspect = 0;
    m_hManagedWnd = window;
}

void CWndResizeTool::HandOverHeldFonts(CPtrListCtrl& oldRecords)
{
    for (int i = 0; i < oldRecords.GetCount(); ++i) {
        auto* old = static_cast<ResizeChildInfo*>(oldRecords.GetAt(i));
        if (!old->hScaledFont || !::IsWindow(old->hWnd) || WindowFont(old->hWnd) != old->hScaledFont)
            continue;
        for (int j = 0; j < m_Children.GetCount(); ++j) {
            auto* record = static_cast<ResizeChildInfo*>(m_Children.GetAt(j));
            if (record->hWnd == old->hWnd) {
                record->hScaledFont = old->hScaledFont;
                break;
            }
        }
        // Held by a window that is no longer managed: it stays with the
        // window rather than leave it drawing with a deleted font.
        old->hScaledFont = nullptr;
    }
    DropRecords(oldRecords);
}

void CWndResizeTool::AddChildWindows(HWND parent)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* record = new ResizeChildInfo();
        record->hWnd = child;
        RECT rect = {};
        ::GetWindowRect(child, &rect);
        POINT topLeft = {rect.left, rect.top};
        POINT bottomRight = {rect.right, rect.bottom};
        ::ScreenToClient(parent, &topLeft);
        ::ScreenToClient(parent, &bottomRight);
        record->rcOriginal = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        record->hScaledFont = nullptr;
        HFONT font = WindowFont(child);
        if (!font || !::GetObjectW(font, sizeof(record->lfOriginal), &record->lfOriginal))
            record->lfOriginal = LOGFONTW();
        m_Children.AddData(record, -1);
        AddChildWindows(child);
    }
}

BOOL CWndResizeTool::Resize(int cx, int cy, double* sx, double* sy)
{
    if (sx)
        *sx = 1.0;
    if (sy)
        *sy = 1.0;
    if (!m_bAttached)
        return FALSE;

    ::SendMessageW(m_hManagedWnd, WM_SETREDRAW, FALSE, 0);
    double fx = Factor(cx, m_nBaseWidth);
    double fy = Factor(cy, m_nBaseHeight);
    const double fontFactor = std::min(fx, fy);
    if (m_bKeepAspect)
        fx = fy = fontFactor;

    const int count = m_Children.GetCount();
    for (int i = 0; i < count; ++i) {
        auto* record = static_cast<ResizeChildInfo*>(m_Children.GetAt(i));
        if (!::IsWindow(record->hWnd))
            continue;
        if (m_pListener && !m_pListener->CanMoveWindow(record->hWnd, m_ListenerContext))
            continue;
        const RECT& rc = record->rcOriginal;
        int x = Scaled(rc.left, fx);
        int y = Scaled(rc.top, fy);
        ::MoveWindow(record->hWnd, x, y, Scaled(rc.right, fx) - x, Scaled(rc.bottom, fy) - y, FALSE);
        if (m_pListener && !m_pListener->CanScaleFont(record->hWnd, m_ListenerContext))
            continue;
        if (record->lfOriginal.lfHeight == 0)
            continue;
        ScaleFont(record, fontFactor);
    }

    ::SendMessageW(m_hManagedWnd, WM_SETREDRAW, TRUE, 0);
    // All children too: below a window that clips its children (the
    // firmware page) the moved windows would otherwise never repaint.
    ::RedrawWindow(m_hManagedWnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (sx)
        *sx = fx;
    if (sy)
        *sy = fy;
    return TRUE;
}

void CWndResizeTool::ScaleFont(ResizeChildInfo* record, double factor)
{
    LOGFONTW font = record->lfOriginal;
    font.lfHeight = Scaled(font.lfHeight, factor);
    font.lfWidth = Scaled(font.lfWidth, factor);
    HFONT scaled = ::CreateFontIndirectW(&font);
    if (!scaled)
        return;   // the window keeps the font it has
    // The window lets go of the previous font before it is deleted.
    ::SendMessageW(record->hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(scaled), FALSE);
    if (record->hScaledFont)
        ::DeleteObject(record->hScaledFont);
    record->hScaledFont = scaled;
}
