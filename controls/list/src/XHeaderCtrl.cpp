#include "XHeaderCtrl.h"

#include "CellLayout.h"
#include "CheckBoxDrawing.h"
#include "XMemDC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CXHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(HDM_LAYOUT, &CXHeaderCtrl::OnLayout)
    ON_WM_SYSCOLORCHANGE()
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCLICKW, &CXHeaderCtrl::OnItemClick)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMDBLCLICKW, &CXHeaderCtrl::OnItemDblClick)
END_MESSAGE_MAP()

namespace {
const int kItemTextChars = 160;
const COLORREF kHeaderTextColor = RGB(0, 0, 255);
}  // namespace

CXHeaderCtrl::CXHeaderCtrl() { ReadSystemColors(); }

CXHeaderCtrl::~CXHeaderCtrl()
{
    // A header made on its own is ours to destroy; the list's header is gone
    // with the list by now.
    if (m_hWnd)
        DestroyWindow();
}

void CXHeaderCtrl::ReadSystemColors()
{
    m_clrBtnHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
}

void CXHeaderCtrl::OnSysColorChange()
{
    CHeaderCtrl::OnSysColorChange();
    ReadSystemColors();
}

void CXHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (m_bDoubleBuffer) {
        // Declared after dc and in an inner block, so the buffer is destroyed while the paint DC
        // is still valid.
        CXMemDC buffer(&dc);
        DrawHeader(&buffer);
    } else {
        DrawHeader(&dc);
    }
}

void CXHeaderCtrl::DrawHeader(CDC* dc)
{
    CRect clip;
    if (dc->GetClipBox(&clip) == ERROR)
        return;
    dc->FillSolidRect(&clip, m_clrBtnFace);

    const int count = GetItemCount();
    // Without its pens (GDI exhausted) the header is drawn without dividers.
    CPen highlight(PS_SOLID, 1, m_clrBtnHighlight);
    CPen shadow(PS_SOLID, 1, m_clrBtnShadow);
    CPen* previousPen = highlight.m_hObject && shadow.m_hObject ? dc->SelectObject(&shadow) : nullptr;
    HGDIOBJ font = (HGDIOBJ)SendMessage(WM_GETFONT);
    HGDIOBJ previousFont = font ? dc->SelectObject(font) : nullptr;
    dc->SetBkColor(m_clrBtnFace);
    dc->SetTextColor(m_clrBtnText);

    int widthSum = 0;
    for (int order = 0; order < count; ++order) {
        const int index = OrderToIndex(order);
        wchar_t text[kItemTextChars] = {};
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
        item.pszText = text;
        item.cchTextMax = kItemTextChars;
        GetItem(index, &item);
        CRect rect;
        GetItemRect(index, &rect);
        widthSum += item.cxy;
        if (rect.right < clip.left || rect.left > clip.right)
            continue;

        if (item.fmt & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_HEADER;
            dis.CtlID = GetDlgCtrlID();
            dis.itemID = index;
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = 0;
            dis.hwndItem = m_hWnd;
            dis.hDC = dc->m_hDC;
            dis.rcItem = rect;
            dis.itemData = 0;
            DrawItem(&dis);
        } else {
            CRect content(rect);
            content.DeflateRect(m_nItemMargin, 0);
            DrawItem(dc, content, &item);
        }

        if (previousPen && order < count - 1) {
            dc->SelectObject(&shadow);
            dc->MoveTo(rect.right, rect.top + 2);
            dc->LineTo(rect.right, rect.bottom - 2);
            dc->SelectObject(&highlight);
            dc->MoveTo(rect.right + 1, rect.top + 2);
            dc->LineTo(rect.right + 1, rect.bottom - 2);
        }
    }

    if (widthSum > 0) {
        CRect client;
        GetClientRect(&client);
        dc->Draw3dRect(client.left, client.top, widthSum + 1, client.Height(), m_clrBtnHighlight, m_clrBtnShadow);
    }

    if (previousFont)
        dc->SelectObject(previousFont);
    if (previousPen)
        dc->SelectObject(previousPen);
}

// Narrows rect from both sides and gives the rest to the text. With a margin of 4, a box 13 wide
// and a bitmap 16 wide, a content area from 0 to 100 leaves 17 to 80 for the text. Returns the
// text width from DrawItemText.
int CXHeaderCtrl::DrawItem(CDC* dc, CRect rect, HDITEMW* item)
{
    BITMAP bm{};
    const bool hasBitmap = (item->fmt & HDF_BITMAP) && item->hbm && ::GetObjectW(item->hbm, sizeof(bm), &bm);

    const int boxWidth = DrawCheckbox(dc, rect, item);
    if (boxWidth > 0)
        rect.left += boxWidth + m_nItemMargin;

    // A bitmap wider than the space left is dropped, not cut, and the text keeps that space.
    if (hasBitmap && rect.Width() > 0 && bm.bmWidth <= rect.Width()) {
        CDC source;
        bool copied = false;
        if (source.CreateCompatibleDC(dc)) {
            HGDIOBJ previous = ::SelectObject(source.m_hDC, item->hbm);
            if (previous) {
                copied = dc->BitBlt(rect.right - bm.bmWidth, (rect.top + rect.bottom) / 2 - bm.bmHeight / 2,
                                    bm.bmWidth, bm.bmHeight, &source, 0, 0, SRCCOPY) != FALSE;
                ::SelectObject(source.m_hDC, previous);
            }
        }
        if (copied)
            rect.right -= bm.bmWidth + m_nItemMargin;
    }
    return DrawItemText(dc, rect, item);
}

int CXHeaderCtrl::DrawCheckbox(CDC* dc, CRect rect, HDITEMW* item)
{
    // 0 means the item has no check box, 2 draws it checked, and other values draw it unchecked.
    const int state = item->iImage;
    if (state == 0 || rect.Width() <= 0)
        return 0;
    const CRect box = CheckBoxRect(rect);
    DrawCheckBox(dc, box, ::GetSysColor(COLOR_WINDOW), state == 2, kCheckMarkColor);
    return box.Width();
}

int CXHeaderCtrl::DrawItemText(CDC* dc, CRect rect, HDITEMW* item)
{
    dc->SetTextColor(kHeaderTextColor);
    if (rect.Width() <= 0 || !(item->mask & HDI_TEXT) || !(item->fmt & HDF_STRING) || !item->pszText)
        return 0;
    const int length = lstrlenW(item->pszText);
    const CSize extent = dc->GetTextExtent(item->pszText, length);
    UINT format;
    if (item->fmt & HDF_RIGHT)
        format = DT_RIGHT | DT_VCENTER | DT_END_ELLIPSIS;
    else if (item->fmt & HDF_CENTER)
        format = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
    else
        format = DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS;
    // DT_VCENTER works only together with DT_SINGLELINE, so the text is centred by hand: text 14
    // high in a rect 20 high starts 3 pixels down.
    CRect measured(rect);
    dc->DrawText(item->pszText, length, &measured, format | DT_CALCRECT);
    rect.top += (rect.Height() - measured.Height()) / 2;
    dc->DrawText(item->pszText, length, &rect, format);
    if (length == 0)
        return 0;
    return std::max(0, std::min<int>(extent.cx, rect.Width()));
}

LRESULT CXHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    // The default handling fills in the rectangle and the position first; the changes below would
    // be overwritten if they came before it.
    const LRESULT result = Default();
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (!layout || !layout->prc || !layout->pwpos)
        return result;
    // Both values must agree: prc->top is where the list's rows begin and pwpos->cy is the
    // header's own height. A height of 0 or less keeps the default.
    if (m_nFixedHeight > 0) {
        layout->prc->top = m_nFixedHeight;
        layout->pwpos->cy = m_nFixedHeight;
    }
    if (m_bWidenItemArea)
        layout->prc->right += 2 * ::GetSystemMetrics(SM_CXBORDER);
    return result;
}

BOOL CXHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Takes a reflected WM_NOTIFY only if it was sent to the header's direct parent, so one that
    // went to another window does not reach the click handlers.
    if (message == WM_NOTIFY && GetCurrentMessage()->hwnd != ::GetParent(m_hWnd))
        return FALSE;
    return CHeaderCtrl::OnChildNotify(message, wParam, lParam, result);
}

BOOL CXHeaderCtrl::OnItemClick(NMHDR* nm, LRESULT* result)
{
    if (m_pClickListener)
        m_pClickListener->OnItemClick(m_ClickListenerContext, reinterpret_cast<NMHEADERW*>(nm)->iItem);
    *result = 0;
    return FALSE;   // the list still turns it into its column click
}

BOOL CXHeaderCtrl::OnItemDblClick(NMHDR* nm, LRESULT* result)
{
    if (m_pClickListener)
        m_pClickListener->OnItemDblClick(m_ClickListenerContext, reinterpret_cast<NMHEADERW*>(nm)->iItem);
    *result = 0;
    return FALSE;
}
