#include "ListTestSupport.h"

#include "ListTestResources.h"

DibCanvas::DibCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down: row 0 comes first in memory. With 32 bits per
    // pixel the rows need no padding, so Pixel can index with y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_dc = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<uint32_t*>(bits);
    m_previous = ::SelectObject(m_dc, m_bitmap);
    RECT all = {0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
}

DibCanvas::~DibCanvas()
{
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

COLORREF DibCanvas::Pixel(int x, int y) const
{
    // Points outside the canvas match no real colour, so the scans below may run past its edges.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    ::GdiFlush();
    // GDI may batch drawing calls, so the memory is read only after the flush.
    const uint32_t p = m_bits[y * m_width + x];
    // The DIB stores 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FF0000 is returned as RGB(255, 0, 0).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

std::vector<int> DibCanvas::ColumnsOf(COLORREF colour, int y, int x0, int x1) const
{
    std::vector<int> found;
    for (int x = x0; x < x1; ++x)
        if (Pixel(x, y) == colour)
            found.push_back(x);
    return found;
}

std::vector<int> DibCanvas::RowsOf(COLORREF colour, int x, int y0, int y1) const
{
    std::vector<int> found;
    for (int y = y0; y < y1; ++y)
        if (Pixel(x, y) == colour)
            found.push_back(y);
    return found;
}

bool DibCanvas::Contains(const RECT& rect, COLORREF colour) const
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (Pixel(x, y) == colour)
                return true;
    return false;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

void PumpLikeTheDialogLoop()
{
    MSG msg;
    // PeekMessage returns at once on an empty queue, so the pump ends instead of waiting for
    // input.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxPreTranslateChain(&msg, nullptr)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

BOOL ProbeList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The base class goes first, so the colours it puts into the draw structure are there to be
    // recorded.
    const BOOL handled = CXListCtrl::OnChildNotify(message, wParam, lParam, result);
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    // Only a WM_NOTIFY carries an NMHDR in lParam, so the message is tested before nm is read.
    if (message == WM_NOTIFY && nm->code == NM_CUSTOMDRAW) {
        const auto* draw = reinterpret_cast<const NMLVCUSTOMDRAW*>(nm);
        // A later paint overwrites the entry for the same cell, so the map holds the latest
        // colours.
        if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
            announced[{(int)draw->nmcd.dwItemSpec, draw->iSubItem}] = {draw->clrText, draw->clrTextBk};
    }
    return handled;
}

BEGIN_MESSAGE_MAP(ListDialog, CDialog)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &ListDialog::OnListColumnClick)
    ON_NOTIFY(NM_CLICK, IDC_LIST, &ListDialog::OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST, &ListDialog::OnListDoubleClick)
    ON_NOTIFY(LVN_DELETEITEM, IDC_LIST, &ListDialog::OnListDeleteItem)
    ON_NOTIFY(LVN_DELETEALLITEMS, IDC_LIST, &ListDialog::OnListDeleteAllItems)
END_MESSAGE_MAP()

void ListDialog::OnListDeleteItem(NMHDR* nm, LRESULT*)
{
    if (onDeleteItem)
        onDeleteItem(reinterpret_cast<NMLISTVIEW*>(nm)->iItem);
}

ListDialog::~ListDialog()
{
    // The window has to go here, while the list member is still alive.
    if (m_hWnd)
        DestroyWindow();
}

bool ListDialog::Open()
{
    if (!Create(IDD_LIST_TEST))
        return false;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    // Handles what creation and activation queued, so a test starts with a settled dialog.
    PumpLikeTheDialogLoop();
    // DoDataExchange attaches the list while the dialog is created; a null handle means that did
    // not happen.
    return list.m_hWnd != nullptr;
}

void ListDialog::PaintList(DibCanvas& canvas)
{
    list.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Dc(), PRF_CLIENT | PRF_ERASEBKGND);
}

void SendClick(CWnd& wnd, UINT message, POINT p)
{
    // On the way up the button is no longer held, so the key state is empty.
    const WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    wnd.SendMessage(message, keys, MAKELPARAM(p.x, p.y));
}

// GoogleTest calls this to show a CString in a failure message. Characters from 128 up are printed
// as '?'.
void PrintTo(const CString& s, std::ostream* os)
{
    std::string text;
    for (int i = 0; i < s.GetLength(); ++i)
        text += s[i] < 128 ? (char)s[i] : '?';
    *os << '"' << text << '"';
}
