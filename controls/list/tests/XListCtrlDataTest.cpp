// Filling the list, cell geometry, the header's fixed height, the refusals,
// and what attaching or creating the list gives it.
#include "ListFixture.h"

namespace {

using DataTest = ListFixture;

// A list view forces column 0 to left alignment when it is inserted, so a centred first column
// needs its format set again after the insertion.
TEST_F(DataTest, ColumnsAreCentredTheFirstToo)
{
    for (int column = 0; column < 3; ++column) {
        LVCOLUMNW col{};
        col.mask = LVCF_FMT;
        ASSERT_TRUE(list.GetColumn(column, &col));
        EXPECT_EQ(LVCFMT_CENTER, col.fmt & LVCFMT_JUSTIFYMASK) << column;
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ASSERT_TRUE(list.m_Header.GetItem(column, &item));
        EXPECT_EQ(HDF_CENTER, item.fmt & HDF_JUSTIFYMASK) << column;
    }
    EXPECT_EQ(90, list.GetColumnWidth(1));
}

TEST_F(DataTest, CellRectangles)
{
    CRect rect;
    // For subitem 0 the list view's own call reports the bounds of the whole row, so column 0
    // needs its right edge cut where column 1 starts.
    EXPECT_EQ(Cell(0, 1).left, Cell(0, 0).right) << "column 0 ends where column 1 begins";
    EXPECT_EQ(Cell(0, 1).right, Cell(0, 2).left);
    EXPECT_EQ(Cell(0, 0).bottom, Cell(1, 0).top);
    // x carries the row and y the column. The four points lie one step outside the grid of 4 rows
    // and 3 columns: rows -1 and 4, columns -1 and 3.
    for (POINT cell : {POINT{-1, 0}, POINT{4, 0}, POINT{0, -1}, POINT{0, 3}})
        EXPECT_FALSE(list.GetCellRect(cell.x, cell.y, &rect)) << cell.x << "," << cell.y;

    // In a one-column list column 0 spans the row.
    list.DeleteColumn(2);
    list.DeleteColumn(1);
    CRect bounds;
    ASSERT_TRUE(list.GetItemRect(0, &bounds, LVIR_BOUNDS));
    EXPECT_EQ(bounds, Cell(0, 0));
}

TEST_F(DataTest, SettingTextsAndDefaultColours)
{
    XListCellData* cell = list.GetCellData(2, 1);
    ASSERT_NE(nullptr, cell);
    // Both flags and both colours are moved off their defaults first, so the checks below fail
    // unless the call itself restores them.
    cell->useListTextColor = cell->useListBkColor = FALSE;
    cell->textColor = cell->bkColor = RGB(1, 1, 1);

    EXPECT_TRUE(list.SetItemTextDefaultColors(2, 1, nullptr));
    EXPECT_EQ(L"30.00", list.GetItemText(2, 1)) << "a null text keeps the text";
    EXPECT_TRUE(cell->useListTextColor);
    EXPECT_TRUE(cell->useListBkColor);
    EXPECT_EQ(list.m_clrWindowText, cell->textColor);
    EXPECT_EQ(list.m_clrWindow, cell->bkColor);

    EXPECT_TRUE(list.SetItemTextDefaultColors(2, 1, L"31.25"));
    EXPECT_EQ(L"31.25", list.GetItemText(2, 1));
    EXPECT_TRUE(list.SetItemText(2, 2, L"7.00"));
    EXPECT_EQ(L"7.00", list.GetItemText(2, 2));

    for (POINT c : {POINT{4, 1}, POINT{-1, 1}, POINT{1, 3}, POINT{1, -1}}) {
        EXPECT_FALSE(list.SetItemText(c.x, c.y, L"x"));
        EXPECT_FALSE(list.SetItemTextDefaultColors(c.x, c.y, L"x"));
    }
    EXPECT_EQ(4, list.GetItemCount());
}

TEST_F(DataTest, ChangingACellRepaintsOnlyThatCell)
{
    // A paint still pending would merge into the update region and make it larger than one cell,
    // so it is flushed and the window validated before the change.
    list.UpdateWindow();
    ::ValidateRect(list.m_hWnd, nullptr);
    ASSERT_TRUE(list.SetItemText(1, 2, L"1.00"));
    CRect update;
    ASSERT_TRUE(list.GetUpdateRect(&update));
    EXPECT_EQ(Cell(1, 2), update);
    ::ValidateRect(list.m_hWnd, nullptr);
    list.UpdateSubItem(9, 0);
    EXPECT_FALSE(list.GetUpdateRect(&update)) << "out of range: nothing";
}

TEST_F(DataTest, FixedHeaderHeight)
{
    // A size change makes the list view lay out its header again. The window grows by one pixel
    // and shrinks back, because a move to the same size would change nothing. MoveWindow takes the
    // parent's client coordinates for a child, hence the conversion.
    auto relayout = [&] {
        CRect r;
        list.GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        list.MoveWindow(r.left, r.top, r.Width() + 1, r.Height());
        list.MoveWindow(r.left, r.top, r.Width(), r.Height());
    };
    auto headerHeight = [&] {
        CRect r;
        list.m_Header.GetWindowRect(&r);
        return (int)r.Height();
    };
    relayout();
    // The natural height depends on the font and theme, so it is measured instead of written down.
    // It must differ from 30, or the first case could pass with the fixed height ignored.
    const int natural = headerHeight();
    ASSERT_GT(natural, 0);
    ASSERT_NE(30, natural);

    struct Case {
        int fixed;
        int expected;
    };
    // Positive values are taken as pixels, while 0 and -1 give back the natural height. They come
    // after 30 and 45, which shows that an earlier fixed height does not stick.
    for (Case c : {Case{30, 30}, Case{0, natural}, Case{45, 45}, Case{-1, natural}}) {
        SCOPED_TRACE(c.fixed);
        list.m_Header.m_nFixedHeight = c.fixed;
        relayout();
        EXPECT_EQ(c.expected, headerHeight());
        EXPECT_EQ(c.expected, Cell(0, 0).top) << "row 0 starts right below the header";
    }
}

TEST_F(DataTest, LayoutCanWidenTheItemArea)
{
    CRect rest(0, 0, 200, 100);
    WINDOWPOS pos{};
    HDLAYOUT layout = {&rest, &pos};
    list.m_Header.m_bWidenItemArea = TRUE;
    list.m_Header.m_nFixedHeight = 24;
    list.m_Header.SendMessage(HDM_LAYOUT, 0, (LPARAM)&layout);
    // The header writes its results through the two pointers in layout. With a border 1 pixel wide
    // the right edge goes from 200 to 202, and the top moves from 0 to 24, the header's height.
    EXPECT_EQ(200 + 2 * ::GetSystemMetrics(SM_CXBORDER), rest.right);
    EXPECT_EQ(24, rest.top);
    EXPECT_EQ(24, pos.cy);
}

TEST_F(DataTest, SelectionCanBeRefused)
{
    list.m_bAllowSelection = FALSE;
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(0u, list.GetItemState(1, LVIS_SELECTED));
    SendClick(list, WM_LBUTTONDOWN, Inside(Cell(2, 1)));
    SendClick(list, WM_LBUTTONUP, Inside(Cell(2, 1)));
    EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED)) << "a click selects nothing";

    list.m_bAllowSelection = TRUE;
    // The same kind of call now succeeds, which ties the refusal above to the flag. It also leaves
    // row 1 selected for the deselection that follows.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ((UINT)LVIS_SELECTED, list.GetItemState(1, LVIS_SELECTED));
    list.m_bAllowSelection = FALSE;
    list.SetItemState(1, 0, LVIS_SELECTED);
    EXPECT_EQ(0u, list.GetItemState(1, LVIS_SELECTED)) << "deselection passes";
}

TEST_F(DataTest, ColumnResizingCanBeRefused)
{
    const int y = 5;
    // The divider between columns 1 and 2, in header coordinates too.
    auto divider = [&] { return (int)Cell(0, 1).right; };
    auto drag = [&] {
        const int x = divider();
        list.m_Header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        list.m_Header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 25, y));
        list.m_Header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 25, y));
    };
    auto fitByDoubleClick = [&] {
        const int x = divider();
        list.m_Header.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        list.m_Header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    };
    // The refusals are tried first, while column 1 still has its starting width of 90. The same
    // gestures are then repeated with resizing allowed, because a gesture that missed the divider
    // would leave the width at 90 as well.
    list.m_bAllowColumnResize = FALSE;
    drag();
    EXPECT_EQ(90, list.GetColumnWidth(1));
    fitByDoubleClick();
    EXPECT_EQ(90, list.GetColumnWidth(1));

    list.m_bAllowColumnResize = TRUE;
    fitByDoubleClick();
    const int fitted = list.GetColumnWidth(1);
    EXPECT_NE(90, fitted) << "the double-click itself works";
    drag();
    EXPECT_EQ(fitted + 25, list.GetColumnWidth(1)) << "the drag itself works";
}

TEST_F(DataTest, SystemColoursAreReadAgainOnAChange)
{
    list.m_clrHighlight = list.m_clrGrayText = list.m_clrWindow = RGB(1, 2, 3);
    list.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), list.m_clrHighlight);
    EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), list.m_clrGrayText);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), list.m_clrWindow);
    EXPECT_EQ(RGB(255, 247, 247), list.m_clrEvenRowBk) << "the row colours never change";
}

TEST(ListSetUp, BuiltTheWayTheThresholdDialogBuildsIt)
{
    // The image list outlives the dialog; the list lets go of it first.
    CImageList rowHeight;
    ListDialog dlg;
    ASSERT_TRUE(dlg.Open());
    ProbeList& list = dlg.list;
    list.ShowScrollBar(SB_VERT, TRUE);
    CRect client;
    list.GetClientRect(&client);
    const int w = client.Width() - 3;
    const int r = client.Height() / 12 - 1;
    list.m_Header.m_nFixedHeight = 2 * r;
    ASSERT_TRUE(rowHeight.Create(1, r, ILC_COLOR32 | ILC_MASK, 1, 0));
    ListImageListGuard rowHeightGiven(list, rowHeight, LVSIL_SMALL);
    list.ModifyStyle(0, LVS_SINGLESEL);
    list.SetExtendedStyle(list.GetExtendedStyle() | 0x50021);
    ASSERT_EQ(0, list.InsertColumn(0, L"Range Gate", (int)(w * 0.3)));
    ASSERT_EQ(1, list.InsertColumn(1, L"Trigger Energy", (int)(w * 0.35)));
    ASSERT_EQ(2, list.InsertColumn(2, L"Hold Energy", (int)(w * 0.35)));
    for (int gate = 0; gate < 16; ++gate) {
        CString text;
        text.Format(L"%d", gate);
        ASSERT_EQ(gate, list.InsertItem(gate, text));
        for (int column = 1; column < 3; ++column)
            ASSERT_TRUE(list.SetItemTextDefaultColors(gate, column, L"0.00"));
    }
    ASSERT_TRUE(list.SetItemTextDefaultColors(4, 1, L"31.25"));

    CRect header;
    list.m_Header.GetWindowRect(&header);
    EXPECT_EQ(2 * r, header.Height());
    CRect row0, row1;
    ASSERT_TRUE(list.GetItemRect(0, &row0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &row1, LVIR_BOUNDS));
    // The rows start below the header and are (about) as high as the image
    // list makes them; the list view adds its own pixel or two.
    EXPECT_GE(row0.top, 2 * r);
    EXPECT_LE(row0.top, 2 * r + 2);
    EXPECT_GE(row1.top - row0.top, r);
    EXPECT_LE(row1.top - row0.top, r + 2);

    DibCanvas canvas(client.Width(), client.Height());
    dlg.PaintList(canvas);
    for (int gate = 0; gate < 2; ++gate) {
        for (int column = 0; column < 3; ++column) {
            const auto it = list.announced.find({gate, column});
            ASSERT_NE(list.announced.end(), it);
            EXPECT_EQ(gate % 2 ? RGB(186, 16, 197) : RGB(17, 190, 225), it->second.text);
            EXPECT_EQ(gate % 2 ? RGB(239, 239, 231) : RGB(255, 247, 247), it->second.bk);
        }
    }
    EXPECT_EQ(L"31.25", list.GetItemText(4, 1));
    EXPECT_EQ(16, list.GetItemCount());
}

// What the list sets up for itself, whether attached to a dialog's list view
// or created.
void ExpectSetUp(CXListCtrl& list)
{
    EXPECT_TRUE(list.m_bHeaderSubclassed);
    EXPECT_EQ(ListView_GetHeader(list.m_hWnd), list.m_Header.m_hWnd);
    EXPECT_TRUE(list.ToolTipsEnabled());
    // A failed ASSERT in here leaves just this function, and the calling test carries on with its
    // own checks. The casts let an edit and a combo share one loop.
    for (CWnd* child : {(CWnd*)&list.m_CellEdit, (CWnd*)&list.m_CellCombo}) {
        ASSERT_NE(nullptr, child->m_hWnd);
        EXPECT_EQ(list.m_hWnd, ::GetParent(child->m_hWnd));
        EXPECT_FALSE(child->IsWindowVisible());
        EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), (HGDIOBJ)child->SendMessage(WM_GETFONT));
    }
    // These ids form the low word of the WM_COMMAND messages the two children send to the list;
    // the mouse tests use 2 when they send a combo notification by hand.
    EXPECT_EQ(1, list.m_CellEdit.GetDlgCtrlID());
    EXPECT_EQ(2, list.m_CellCombo.GetDlgCtrlID());
    EXPECT_EQ((DWORD)CBS_DROPDOWNLIST, list.m_CellCombo.GetStyle() & 0x3);
}

TEST(ListSetUp, AttachedToADialogsListView)
{
    ListDialog dlg;
    // The font is made before Open, so it is already there when the list is attached. The size is
    // in tenths of a point, so 120 means 12 points.
    dlg.list.m_fontList.CreatePointFont(120, L"Tahoma");
    ASSERT_TRUE(dlg.Open());
    ExpectSetUp(dlg.list);
    EXPECT_EQ(dlg.list.m_fontList.m_hObject, (HGDIOBJ)dlg.list.SendMessage(WM_GETFONT));
}

TEST(ListSetUp, ASecondWindowGetsItsHeaderSubclassedToo)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CXListCtrl list;
    list.m_Header.m_nFixedHeight = 40;
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        HWND listView = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 280, 180,
                                          frame.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_TRUE(listView);
        ASSERT_TRUE(list.SubclassWindow(listView));
        ExpectSetUp(list);
        list.InsertColumn(0, L"Gate", 60);
        list.MoveWindow(0, 0, 281, 180);   // a new layout
        CRect header;
        ::GetWindowRect(ListView_GetHeader(listView), &header);
        EXPECT_EQ(40, header.Height()) << "the fixed height";
        list.DestroyWindow();
    }
}

TEST(ListSetUp, Created)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CXListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 280, 180), &frame, 5));
    ExpectSetUp(list);
    EXPECT_EQ(0, list.InsertColumn(0, L"Gate", 60));
    EXPECT_EQ(0, list.InsertItem(0, L"0"));
    EXPECT_NE(nullptr, list.GetCellData(0, 0));
}

}  // namespace
