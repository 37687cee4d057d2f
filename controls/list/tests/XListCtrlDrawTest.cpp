// Cells are drawn by the list itself: row colours, own colours, disabled rows,
// the selection rule, progress bars, check boxes, and the custom-draw answers.
#include "CellLayout.h"
#include "CheckBoxDrawing.h"
#include "GdiHandleHoard.h"
#include "ListFixture.h"

#include <functional>

namespace {

// Rows count from 0, so rows 0 and 2 take the even colours and rows 1 and 3 the odd ones.
const COLORREF kEvenText = RGB(17, 190, 225);
const COLORREF kEvenBk = RGB(255, 247, 247);
const COLORREF kOddText = RGB(186, 16, 197);
const COLORREF kOddBk = RGB(239, 239, 231);

using DrawTest = ListFixture;

TEST_F(DrawTest, CustomDrawAnnouncesRowsAndCellsAndSkipsTheDefault)
{
    DibCanvas canvas(50, 50);
    struct Case {
        DWORD stage;
        LRESULT result;
    };
    // Each answer asks for the next finer stage: the list asks for its rows, a row for its cells,
    // and a cell reports that it has drawn itself. The two notify constants share one value, so
    // the stage decides what the answer means. The remaining stages get 0, the default handling.
    const Case cases[] = {
        {CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW},
        {CDDS_ITEMPREPAINT, CDRF_NOTIFYSUBITEMDRAW},
        {CDDS_ITEMPREPAINT | CDDS_SUBITEM, CDRF_SKIPDEFAULT},
        {CDDS_POSTPAINT, 0},
        {CDDS_PREERASE, 0},
        {CDDS_ITEMPOSTPAINT, 0},
        {CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, 0},
    };
    for (const Case& c : cases) {
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.hdr.hwndFrom = list.m_hWnd;
        draw.nmcd.hdr.idFrom = IDC_LIST;
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = c.stage;
        draw.nmcd.hdc = canvas.Dc();
        draw.nmcd.dwItemSpec = 1;
        draw.iSubItem = 1;
        EXPECT_EQ(c.result, dlg.SendMessage(WM_NOTIFY, IDC_LIST, (LPARAM)&draw)) << std::hex << c.stage;
    }
}

TEST_F(DrawTest, CellColours)
{
    // The colours compared below are given distinct values, so a cell painted from the wrong field
    // cannot match by chance. They are set before the table is built, because the table copies
    // them.
    list.m_clrGrayText = RGB(128, 128, 127);
    list.m_clrHighlight = RGB(0, 90, 200);
    list.m_clrHighlightText = RGB(250, 250, 240);
    list.m_clrBtnFace = RGB(236, 233, 216);
    list.m_clrWindowText = RGB(5, 5, 5);
    const COLORREF ownText = RGB(10, 20, 30);
    const COLORREF ownBk = RGB(200, 210, 220);
    auto ownColours = [&](int row, int column, BOOL useList) {
        XListCellData* cell = list.GetCellData(row, column);
        cell->textColor = ownText;
        cell->bkColor = ownBk;
        cell->useListTextColor = cell->useListBkColor = useList;
    };
    auto select = [&](int row) { list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); };
    auto focusList = [&] { list.SetFocus(); };
    auto focusElsewhere = [&] { dlg.GetDlgItem(IDC_OTHER)->SetFocus(); };
    // The flag in column 0 stands for the whole row: the case on column 1 of row 3 turns grey
    // through it.
    auto disable = [&](int row) { list.GetCellData(row, 0)->isEnabled = FALSE; };

    // The announced pair is what the custom-draw notification carries, the shown pair what ends up
    // on the canvas. They part for highlighted cells: selected row 1 in a focused list announces
    // kOddText but shows m_clrHighlightText.
    struct Case {
        const char* name;
        // Kept as a function, so building the table changes nothing; a case is set up in the loop,
        // after the reset.
        std::function<void()> setUp;
        int row, column;
        COLORREF announcedText, announcedBk;   // in the custom-draw notification
        COLORREF shownText, shownBk;           // painted
    };
    const Case cases[] = {
        {"row 0 defaults", [] {}, 0, 1, kEvenText, kEvenBk, kEvenText, kEvenBk},
        {"row 1 defaults", [] {}, 1, 2, kOddText, kOddBk, kOddText, kOddBk},
        {"own colours ignored while the list flags are 1", [&] { ownColours(2, 1, TRUE); }, 2, 1, kEvenText,
         kEvenBk, kEvenText, kEvenBk},
        {"own colours with the list flags 0", [&] { ownColours(2, 1, FALSE); }, 2, 1, ownText, ownBk, ownText,
         ownBk},
        {"disabled row, own text colour too", [&] { ownColours(3, 1, FALSE); disable(3); }, 3, 1,
         list.m_clrGrayText, ownBk, list.m_clrGrayText, ownBk},
        {"disabled row, column 0", [&] { disable(3); }, 3, 0, list.m_clrGrayText, kOddBk, list.m_clrGrayText, kOddBk},
        {"selected, list focused", [&] { select(1); focusList(); }, 1, 0, kOddText, kOddBk, list.m_clrHighlightText,
         list.m_clrHighlight},
        {"selected disabled row, focused", [&] { disable(1); select(1); focusList(); }, 1, 0, list.m_clrGrayText,
         kOddBk, list.m_clrHighlightText, list.m_clrHighlight},
        {"selected, unfocused, show-selection-always",
         [&] { list.ModifyStyle(0, LVS_SHOWSELALWAYS); select(1); focusElsewhere(); }, 1, 0, kOddText, kOddBk,
         list.m_clrHighlightText, list.m_clrHighlight},
        {"selected, unfocused, show-selection-always, pale",
         [&] { list.ModifyStyle(0, LVS_SHOWSELALWAYS); list.m_bPaleUnfocusedSelection = TRUE; select(1); focusElsewhere(); },
         1, 0, kOddText, kOddBk, list.m_clrWindowText, list.m_clrBtnFace},
        {"selected, unfocused, no show-selection-always", [&] { select(1); focusElsewhere(); }, 1, 0, kOddText,
         kOddBk, kOddText, kOddBk},
        {"column 1 of a selected row without full-row select", [&] { select(0); focusList(); }, 0, 1, kEvenText,
         kEvenBk, kEvenText, kEvenBk},
        {"column 1 of a selected row with full-row select",
         [&] { list.SetExtendedStyle(LVS_EX_FULLROWSELECT); select(0); focusList(); }, 0, 1, kEvenText, kEvenBk,
         list.m_clrHighlightText, list.m_clrHighlight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to a plain list.
        for (int row = 0; row < 4; ++row) {
            // Whatever the previous case left selected, coloured or disabled would decide the next
            // one. The null text resets the colours while the fixture's texts stay, and the last
            // check needs those texts to find their colour.
            list.SetItemState(row, 0, LVIS_SELECTED);
            for (int column = 0; column < 3; ++column)
                list.SetItemTextDefaultColors(row, column, nullptr);
            list.GetCellData(row, 0)->isEnabled = TRUE;
        }
        list.ModifyStyle(LVS_SHOWSELALWAYS, 0);
        list.SetExtendedStyle(0);
        list.m_bPaleUnfocusedSelection = FALSE;
        c.setUp();
        // Old entries are dropped here, so the lookup below cannot be met by the painting of an
        // earlier case.
        list.announced.clear();

        const auto painted = Paint();
        DibCanvas& canvas = *painted;

        const auto it = list.announced.find({c.row, c.column});
        ASSERT_NE(list.announced.end(), it);
        EXPECT_EQ(c.announcedText, it->second.text);
        EXPECT_EQ(c.announcedBk, it->second.bk);
        const CRect inner = CellInnerRect(Cell(c.row, c.column));
        // Two opposite corners are sampled to show that the background reaches across the cell.
        // Right and bottom are exclusive, so the second point is the last pixel inside.
        EXPECT_EQ(c.shownBk, canvas.Pixel(inner.left + 1, inner.top));
        EXPECT_EQ(c.shownBk, canvas.Pixel(inner.right - 1, inner.bottom - 1));
        EXPECT_TRUE(canvas.Contains(inner, c.shownText)) << "the text is drawn in its colour";
    }
}

TEST_F(DrawTest, ProgressBarFillsItsShareOfTheInnerWidth)
{
    list.m_clrHighlight = RGB(0, 90, 200);
    list.m_clrBtnShadow = RGB(100, 100, 100);
    const COLORREF grey = RGB(224, 224, 224);
    XListCellData* cell = list.GetCellData(0, 1);
    cell->hasProgress = TRUE;
    cell->showProgressText = FALSE;
    const CRect inner = CellInnerRect(CRect(0, 0, 200, 20));

    struct Case {
        int percent;
        std::vector<int> barColumns;   // on row 10
        std::vector<int> barRows;      // at column 50
    };
    const Case cases[] = {
        {50, Range(4, 100), Range(3, 17)},
        {0, {}, {}},
        {100, Range(4, 198), Range(3, 17)},   // over the frame's right edge
        {250, Range(4, 198), Range(3, 17)},   // no further
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        cell->progressPercent = c.percent;
        // The canvas starts in a colour that no part of the bar uses, so untouched pixels can be
        // told from painted ones.
        DibCanvas canvas(220, 30, RGB(1, 2, 3));
        CDC dc;
        // The CDC borrows the canvas's handle. Detach must run before the CDC is destroyed,
        // because its destructor would delete the handle.
        dc.Attach(canvas.Dc());
        list.DrawProgress(0, 1, &dc, RGB(0, 0, 0), RGB(9, 9, 9), inner, list.GetRowCells(0));
        dc.Detach();
        EXPECT_EQ(c.barColumns, canvas.ColumnsOf(list.m_clrHighlight, 10, 0, 220));
        EXPECT_EQ(c.barRows, canvas.RowsOf(list.m_clrHighlight, 50, 0, 30));
        // The unfilled part begins after the bar: at 50 percent the bar ends at column 100 and
        // grey runs from 101 to 197, with the frame at 198. With no bar it begins at 3, next to
        // the frame line at 2. At 100 percent the bar ends at 198, the start becomes 199 and no
        // grey is left to check.
        const int greyFrom = c.barColumns.empty() ? 3 : c.barColumns.back() + 1;
        if (greyFrom < 198) {
            EXPECT_EQ(Range(greyFrom, 197), canvas.ColumnsOf(grey, 10, greyFrom, 220));
            EXPECT_EQ(list.m_clrBtnShadow, canvas.Pixel(198, 10));
        }
        // The frame: black at the top and left, shadow at the bottom.
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(150, 1));
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(2, 10));
        // The bar covers row 17 as well, so the bottom frame line shows at column 150 as long as
        // the bar ends before it: an end at 100 does, one at 198 does not.
        if (c.barColumns.empty() || c.barColumns.back() < 150) {
            EXPECT_EQ(list.m_clrBtnShadow, canvas.Pixel(150, 17));
        }
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(1, 10)) << "left of the frame";
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(150, 18)) << "below the frame";
    }
}

TEST_F(DrawTest, ProgressTextUsesItsFormatAndColour)
{
    XListCellData* cell = list.GetCellData(0, 1);
    cell->hasProgress = TRUE;
    cell->progressPercent = 50;
    cell->progressTextColor = RGB(200, 0, 0);
    const CRect inner = CellInnerRect(CRect(0, 0, 200, 20));
    for (BOOL shown : {TRUE, FALSE}) {
        cell->showProgressText = shown;
        DibCanvas canvas(220, 30);
        CDC dc;
        dc.Attach(canvas.Dc());
        list.DrawProgress(0, 1, &dc, RGB(200, 0, 0), RGB(9, 9, 9), inner, list.GetRowCells(0));
        dc.Detach();
        EXPECT_EQ(shown != FALSE, canvas.Contains(inner, RGB(200, 0, 0))) << shown;
    }
    // Through custom draw the cell's own progress colour wins; selection is ignored.
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // With full-row select and the focus, an ordinary cell in column 1 of a selected row shows the
    // highlight colours. Here the highlight comes from the filled half of the bar, and the grey of
    // the other half shows that no selection was painted over it.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetFocus();
    cell->showProgressText = TRUE;
    const auto painted = Paint();
    DibCanvas& canvas = *painted;
    const CRect drawn = CellInnerRect(Cell(0, 1));
    EXPECT_TRUE(canvas.Contains(drawn, RGB(200, 0, 0)));
    EXPECT_TRUE(canvas.Contains(drawn, list.m_clrHighlight));
    EXPECT_TRUE(canvas.Contains(drawn, RGB(224, 224, 224)));
}

TEST_F(DrawTest, CheckBoxCellsShowTheirStateAndTextAfterTheBox)
{
    list.m_clrGrayText = RGB(128, 128, 127);
    struct Case {
        int state;
        BOOL enabled;
        COLORREF mark;   // CLR_NONE: no mark
    };
    const Case cases[] = {
        {0, TRUE, CLR_NONE},
        {1, TRUE, kCheckMarkColor},
        {1, FALSE, list.m_clrGrayText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.enabled);
        list.GetCellData(0, 1)->checkState = c.state;
        list.GetCellData(0, 0)->isEnabled = c.enabled;
        const auto painted = Paint();
        DibCanvas& canvas = *painted;
        const CRect inner = CellInnerRect(Cell(0, 1));
        const CRect box = CheckBoxRect(inner);
        // The top line of the box is searched across the whole inner width, so equality also
        // proves that the frame colour appears nowhere beside the box on that line.
        EXPECT_EQ(Range(box.left, box.right - 1), canvas.ColumnsOf(kCheckBoxFrameColor, box.top, inner.left, inner.right));
        EXPECT_EQ(c.mark != CLR_NONE, canvas.Contains(box, kCheckMarkColor) || canvas.Contains(box, list.m_clrGrayText));
        if (c.mark != CLR_NONE) {
            EXPECT_TRUE(canvas.Contains(box, c.mark));
        }
        const COLORREF text = c.enabled ? kEvenText : list.m_clrGrayText;
        // The text keeps 4 pixels away from the box. For a box over columns 103 to 122 the gap is
        // 123 to 126, and the text may start at 127.
        EXPECT_FALSE(canvas.Contains(CRect(inner.left, inner.top, box.left, inner.bottom), text));
        EXPECT_FALSE(canvas.Contains(CRect(box.right, inner.top, box.right + 4, inner.bottom), text));
        EXPECT_TRUE(canvas.Contains(CRect(box.right + 4, inner.top, inner.right, inner.bottom), text));
    }
}

TEST_F(DrawTest, CheckMarkWhosePenCannotBeMadeIsLeftOut)
{
    list.GetCellData(0, 1)->checkState = 1;
    const CRect inner = CellInnerRect(Cell(0, 1));
    const CRect box = CheckBoxRect(inner);
    DibCanvas canvas(inner.right + 1, inner.bottom + 1);
    CDC dc;
    dc.Attach(canvas.Dc());
    {
        CGdiHandleHoard hoard;
        ASSERT_TRUE(hoard.Full()) << "pen creation never failed";
        list.DrawCheckbox(0, 1, &dc, kEvenText, kEvenBk, inner, list.GetRowCells(0));
    }
    EXPECT_FALSE(canvas.Contains(box, kCheckMarkColor));
    EXPECT_EQ(kEvenBk, canvas.Pixel(inner.left, inner.top)) << "the cell is still drawn";
    list.DrawCheckbox(0, 1, &dc, kEvenText, kEvenBk, inner, list.GetRowCells(0));
    EXPECT_TRUE(canvas.Contains(box, kCheckMarkColor)) << "with a pen again, the mark";
    dc.Detach();
}

TEST_F(DrawTest, ComboCellShowsAnArrowAtItsRight)
{
    list.GetCellData(1, 2)->hasCombo = TRUE;
    const auto painted = Paint();
    DibCanvas& canvas = *painted;
    const CRect inner = CellInnerRect(Cell(1, 2));
    const CRect arrow = ComboArrowRect(inner);
    EXPECT_FALSE(canvas.Contains(arrow, kOddBk)) << "the arrow box is all control";
    // The text stops 2 pixels before the arrow: with an arrow starting at column 177, columns 175
    // and 176 stay free of it.
    EXPECT_TRUE(canvas.Contains(CRect(inner.left, inner.top, arrow.left - 2, inner.bottom), kOddText));
    EXPECT_FALSE(canvas.Contains(CRect(arrow.left - 2, inner.top, arrow.left, inner.bottom), kOddText));
}

TEST_F(DrawTest, BoldCellsDrawWiderTextAndLeaveTheFontAlone)
{
    CRect client;
    list.GetClientRect(&client);
    auto inkWidth = [&](DibCanvas& canvas, const CRect& r) {
        // The bounds start inside out, so the first matching pixel sets both. With no match the
        // result is negative.
        int left = r.right, right = r.left;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (canvas.Pixel(x, y) == kOddText) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left;
    };
    DibCanvas plain(client.Width(), client.Height());
    dlg.PaintList(plain);
    list.GetCellData(1, 1)->isBold = TRUE;
    DibCanvas bold(client.Width(), client.Height());
    HGDIOBJ fontBefore = ::GetCurrentObject(bold.Dc(), OBJ_FONT);
    dlg.PaintList(bold);
    const CRect inner = CellInnerRect(Cell(1, 1));
    EXPECT_GT(inkWidth(bold, inner), inkWidth(plain, inner));
    // The neighbour in the same row keeps its width, so the bold font does not spill over to it.
    // The handle compared next shows that the canvas has its own font selected again.
    EXPECT_EQ(inkWidth(bold, CellInnerRect(Cell(1, 2))), inkWidth(plain, CellInnerRect(Cell(1, 2))));
    EXPECT_EQ(fontBefore, ::GetCurrentObject(bold.Dc(), OBJ_FONT));
}

TEST_F(DrawTest, CellsUnderTheHeaderStayUnpainted)
{
    // The header grows over row 0 without a new layout of the list.
    CRect header;
    list.m_Header.GetWindowRect(&header);
    const CRect row0 = Cell(0, 1);
    // Resizing the header directly does not make the list move its rows, which the next line
    // confirms. The header starts at the top of the client area, so this height covers the first 2
    // pixels of row 0.
    list.m_Header.SetWindowPos(nullptr, 0, 0, header.Width(), row0.top + 2, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(row0, Cell(0, 1));
    const auto painted = Paint(RGB(1, 2, 3));
    DibCanvas& canvas = *painted;
    // A partial overlap is enough to keep the whole cell from being painted; row 1 lies clear of
    // the header and is painted as usual.
    EXPECT_FALSE(canvas.Contains(CellInnerRect(row0), kEvenBk));
    EXPECT_TRUE(canvas.Contains(CellInnerRect(Cell(1, 1)), kOddBk));
}

}  // namespace
