// CXListCtrl: custom draw and the drawing of every cell kind.
#include "XListCtrl.h"

#include "CellLayout.h"
#include "CheckBoxDrawing.h"

#include <algorithm>

namespace {
const COLORREF kProgressFrameFill = RGB(224, 224, 224);
const COLORREF kProgressFrameDark = RGB(0, 0, 0);
const UINT kProgressTextFormat = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;

// A DC handed over by a notification, borrowed for one call.
class BorrowedDC : public CDC {
public:
    // The destructor detaches the handle again; otherwise CDC's destructor would delete a DC that
    // belongs to the list view.
    explicit BorrowedDC(HDC hdc) { Attach(hdc); }
    ~BorrowedDC() override { Detach(); }
};
}  // namespace

// Replaces the two colours if the selection should show in this cell, and otherwise leaves them as
// passed. A focused list uses the highlight pair. An unfocused one with LVS_SHOWSELALWAYS keeps
// that pair, or turns to window text on button face when the pale option is on. Without that
// style, an unfocused list shows no selection.
void CXListCtrl::ApplySelection(int row, int column, COLORREF& text, COLORREF& bk) const
{
    if (!(GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
        return;
    // Without full-row select, only column 0 shows that the row is selected.
    if (column != 0 && !(GetExtendedStyle() & LVS_EX_FULLROWSELECT))
        return;
    if (::GetFocus() == m_hWnd || ((GetStyle() & LVS_SHOWSELALWAYS) && !m_bPaleUnfocusedSelection)) {
        text = m_clrHighlightText;
        bk = m_clrHighlight;
    } else if (GetStyle() & LVS_SHOWSELALWAYS) {
        text = m_clrWindowText;
        bk = m_clrBtnFace;
    }
}

void CXListCtrl::OnCustomDraw(NMHDR* nm, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    const DWORD stage = draw->nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (stage == CDDS_ITEMPREPAINT) {
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        *result = 0;
        return;
    }
    *result = CDRF_SKIPDEFAULT;   // every cell is ours, drawn or not

    const int row = (int)draw->nmcd.dwItemSpec;
    const int column = draw->iSubItem;
    XListRowCells* cells = GetRowCells(row);
    XListCellData* cell = cells ? cells->At(column) : nullptr;

    COLORREF text = (row % 2 == 0) ? m_clrEvenRowText : m_clrOddRowText;
    COLORREF bk = (row % 2 == 0) ? m_clrEvenRowBk : m_clrOddRowBk;
    if (cell && !cell->useListTextColor)
        text = cell->textColor;
    if (cell && !cell->useListBkColor)
        bk = cell->bkColor;
    if (cells && !cells->RowEnabled())
        text = m_clrGrayText;
    draw->clrText = text;
    draw->clrTextBk = bk;

    CRect cellRect;
    if (!GetCellRect(row, column, &cellRect))
        return;
    const CRect inner = CellInnerRect(cellRect);
    // A cell partly under the header stays unpainted until it scrolls clear.
    CRect header;
    if (HWND headerWnd = HeaderWindow()) {
        ::GetWindowRect(headerWnd, &header);
        ScreenToClient(&header);
        if (inner.top < header.bottom)
            return;
    }

    BorrowedDC dc(draw->nmcd.hdc);
    const XListCellKind kind = cell ? cell->Kind() : XLIST_CELL_PLAIN;
    if (kind == XLIST_CELL_PROGRESS) {
        const COLORREF progressText = cell->progressTextColor != (COLORREF)-1 ? cell->progressTextColor : text;
        DrawProgress(row, column, &dc, progressText, bk, inner, cells);
    } else if (kind == XLIST_CELL_CHECKBOX) {
        DrawCheckbox(row, column, &dc, text, bk, inner, cells);
    } else if (kind == XLIST_CELL_COMBO) {
        DrawComboArrow(row, column, &dc, text, bk, inner, cells);
    } else {
        const int imageWidth = DrawImage(row, column, &dc, text, bk, inner, cells);
        CRect textArea = PlainCellTextRect(inner, imageWidth);
        if (cell && cell->hasButton) {
            CRect button = CellButtonRect(textArea, cell->buttonWidth, cell->buttonHeight, cell->buttonPlacement);
            textArea.right = button.left - 2;
            button.DeflateRect(1, 1);
            if (cell->isButtonPressed)
                button.OffsetRect(1, 1);
            ::DrawFrameControl(dc.m_hDC, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
            const int previousMode = dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(cell->buttonTextColor);
            dc.DrawText(cell->buttonText, &button, cell->buttonTextFormat);
            dc.SetBkMode(previousMode);
        }
        DrawCellText(row, column, &dc, text, bk, textArea, cells);
    }
}

void CXListCtrl::DrawProgress(int, int column, CDC* dc, COLORREF text, COLORREF, const CRect& rect,
                              XListRowCells* cells)
{
    XListCellData* cell = cells ? cells->At(column) : nullptr;
    if (!cell || rect.IsRectEmpty())
        return;
    CRect frame;
    const CRect bar = ProgressBarRect(rect, cell->progressPercent, &frame);
    dc->FillSolidRect(&frame, kProgressFrameFill);
    dc->Draw3dRect(&frame, kProgressFrameDark, m_clrBtnShadow);
    // A negative percentage leaves just the empty frame, with neither bar nor label.
    if (cell->progressPercent < 0)
        return;
    dc->FillSolidRect(&bar, m_clrHighlight);
    if (!cell->showProgressText)
        return;
    CString label;
    // The format gets exactly one int, so a custom one must be written for a single integer field.
    // The default turns 40 into "40%".
    label.Format(cell->progressFormat.IsEmpty() ? L"%d%%" : (LPCWSTR)cell->progressFormat, cell->progressPercent);
    CRect textRect(frame);
    textRect.DeflateRect(1, 1);
    textRect.top += 1;
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    dc->DrawText(label, &textRect, kProgressTextFormat);
    dc->SetBkMode(previousMode);
}

void CXListCtrl::DrawCheckbox(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect,
                              XListRowCells* cells)
{
    XListCellData* cell = cells ? cells->At(column) : nullptr;
    // The selection is applied to copies, because DrawCellText applies it again itself and expects
    // the plain colours.
    COLORREF shownText = text, shownBk = bk;
    ApplySelection(row, column, shownText, shownBk);
    dc->FillSolidRect(&rect, shownBk);
    const CRect box = CheckBoxRect(rect);
    const bool enabled = cells && cells->RowEnabled();
    // A cell counts as checked at 1, unlike a header item, which does at 2. In a disabled row, or
    // one without records, the mark is grey.
    DrawCheckBox(dc, box, m_clrWindow, cell && cell->checkState == 1, enabled ? kCheckMarkColor : m_clrGrayText);
    if (!GetItemText(row, column).IsEmpty()) {
        CRect textRect(rect);
        textRect.left = box.right + 4;
        DrawCellText(row, column, dc, text, bk, textRect, cells);
    }
}

void CXListCtrl::DrawComboArrow(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect,
                                XListRowCells* cells)
{
    COLORREF shownText = text, shownBk = bk;
    ApplySelection(row, column, shownText, shownBk);
    dc->FillSolidRect(&rect, shownBk);
    CRect arrow = ComboArrowRect(rect);
    ::DrawFrameControl(dc->m_hDC, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN);
    if (!GetItemText(row, column).IsEmpty()) {
        // Unlike the check box, the arrow sits to the right of the text, so the right edge is
        // pulled in to 2 pixels before it.
        CRect textRect(rect);
        textRect.right = arrow.left - 2;
        DrawCellText(row, column, dc, text, bk, textRect, cells);
    }
}

// Width taken at the left of a cell by its image, margin included: a margin of 4 and a 16 pixel
// icon give 20. DrawImage and PlainCellTextArea both use it, so that a button is hit where it was
// painted. On the early return of 0, imageSize is not written.
int CXListCtrl::ImageSlotWidth(XListRowCells* cells, int column, const CRect& inner, SIZE* imageSize) const
{
    HIMAGELIST images = ListView_GetImageList(m_hWnd, LVSIL_SMALL);
    XListCellData* cell = cells ? cells->At(column) : nullptr;
    if (!images || !cell || cell->imageIndex < 0 || inner.Width() - m_Header.m_nItemMargin <= 0)
        return 0;
    int width = 0, height = 0;
    if (!ImageList_GetIconSize(images, &width, &height))
        width = height = 0;
    if (imageSize)
        *imageSize = CSize(width, height);
    return m_Header.m_nItemMargin + width;
}

int CXListCtrl::DrawImage(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect,
                          XListRowCells* cells)
{
    ApplySelection(row, column, text, bk);
    dc->FillSolidRect(&rect, bk);
    SIZE size{};
    const int slot = ImageSlotWidth(cells, column, rect, &size);
    if (slot == 0)
        return 0;
    HIMAGELIST images = ListView_GetImageList(m_hWnd, LVSIL_SMALL);
    CRect area(rect);
    area.left += m_Header.m_nItemMargin;
    IMAGELISTDRAWPARAMS params{};
    params.cbSize = sizeof(params);
    params.himl = images;
    params.i = cells->At(column)->imageIndex;
    params.hdcDst = dc->m_hDC;
    params.x = area.left;
    // Centres the icon: in an area from 0 to 20, a 16 pixel icon starts at 10 - 8 = 2.
    params.y = (area.top + area.bottom) / 2 - size.cy / 2;
    params.cx = std::min<int>(area.Width(), size.cx);
    params.cy = std::min<int>(area.Height(), size.cy);
    params.rgbBk = CLR_DEFAULT;
    params.rgbFg = CLR_DEFAULT;
    params.fStyle = ILD_NORMAL;
    params.dwRop = SRCCOPY;
    // CLR_DEFAULT above makes the image list paint with its own background colour, so that is set
    // to the cell's for this one draw. It is put back because the same list serves the other
    // cells.
    const COLORREF previousBk = ImageList_SetBkColor(images, bk);
    ImageList_DrawIndirect(&params);
    ImageList_SetBkColor(images, previousBk);
    return slot;
}

// Fills the area, then draws the text on one centred band, aligned like the column's heading. An
// empty text still gets its background, which clears what was there before.
void CXListCtrl::DrawCellText(int row, int column, CDC* dc, COLORREF text, COLORREF bk, const CRect& rect,
                              XListRowCells* cells)
{
    ApplySelection(row, column, text, bk);
    dc->FillSolidRect(&rect, bk);
    const CString label = GetItemText(row, column);
    if (label.IsEmpty())
        return;

    // Starts out zeroed, and a format of 0 means left, so the text is left-aligned if there is no
    // header to ask.
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (HWND header = HeaderWindow())
        Header_GetItem(header, column, &item);
    UINT drawFormat, measureFormat;
    switch (item.fmt & HDF_JUSTIFYMASK) {
    case HDF_CENTER:
        drawFormat = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
        measureFormat = DT_CENTER | DT_VCENTER | DT_CALCRECT;
        break;
    case HDF_LEFT:
        drawFormat = DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS;
        measureFormat = DT_LEFT | DT_VCENTER | DT_CALCRECT;
        break;
    default:
        drawFormat = DT_RIGHT | DT_VCENTER | DT_END_ELLIPSIS;
        measureFormat = DT_RIGHT | DT_VCENTER | DT_CALCRECT;
        break;
    }

    XListCellData* cell = cells ? cells->At(column) : nullptr;
    CFont bold;
    HGDIOBJ previousFont = nullptr;
    // Bold is made from whatever font is selected now, with just the weight changed. If the copy
    // cannot be created, the text is drawn in the normal font.
    if (cell && cell->isBold) {
        LOGFONTW lf{};
        if (::GetObjectW(::GetCurrentObject(dc->m_hDC, OBJ_FONT), sizeof(lf), &lf)) {
            lf.lfWeight = FW_BOLD;
            if (bold.CreateFontIndirect(&lf))
                previousFont = dc->SelectObject(bold.m_hObject);
        }
    }

    // DT_VCENTER has no effect without DT_SINGLELINE, so the height is measured and a band of that
    // height is centred: text 14 high in a rect 20 high gets a band from 3 to 17. Taller text
    // keeps the full rect and starts at its top.
    CRect measured(rect);
    dc->DrawText(label, &measured, measureFormat);
    CRect band(rect);
    if (measured.Height() < rect.Height()) {
        band.top = rect.top + (rect.Height() - measured.Height()) / 2;
        band.bottom = band.top + measured.Height();
    }
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    dc->SetBkColor(bk);
    dc->DrawText(label, &band, drawFormat);
    dc->SetBkMode(previousMode);

    // The bold copy may only go once it is no longer selected.
    if (previousFont)
        dc->SelectObject(previousFont);
    bold.DeleteObject();
}
