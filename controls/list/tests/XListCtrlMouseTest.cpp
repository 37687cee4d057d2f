// The mouse on cells: check boxes and the header's box, push buttons and
// their hit areas, combo arrows, and in-cell editing with its commits.
#include "CellLayout.h"
#include "CheckBoxDrawing.h"
#include "ListFixture.h"
#include "RecordingListener.h"

#include <functional>

namespace {

// SetUp gives this value to the list, and the tests compare it with the context an event brings
// back, so a lost or altered one shows.
const UINT_PTR kContext = 0x5A;

// Adds a recording listener to the filled list of the base fixture, with helpers that click on
// cells and on header items. The base SetUp has to run first, since the listener is hooked into
// the list it prepares.
class MouseTest : public ListFixture {
public:
    void SetUp() override
    {
        ListFixture::SetUp();
        list.m_pCellListener = &listener;
        list.m_CellListenerContext = kContext;
    }
    void Click(POINT down, POINT up)
    {
        SendClick(list, WM_LBUTTONDOWN, down);
        SendClick(list, WM_LBUTTONUP, up);
    }
    void Click(POINT p) { Click(p, p); }
    void ClickHeader(int column)
    {
        CRect item;
        list.m_Header.GetItemRect(column, &item);
        list.m_Header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Inside(item).x, Inside(item).y));
        list.m_Header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Inside(item).x, Inside(item).y));
    }
    // One entry per row from the top: -1 for a cell without a box, 0 for an unchecked box, 1 for a
    // checked one.
    std::vector<int> CheckStates(int column)
    {
        std::vector<int> states;
        for (int row = 0; row < list.GetItemCount(); ++row)
            states.push_back(list.GetCellData(row, column)->checkState);
        return states;
    }

    RecordingListener listener;
};

TEST_F(MouseTest, CheckBoxToggleOnReleaseInsideWithoutSelecting)
{
    // Row 2 is left out and stays at -1, which shows that toggling its neighbours gives it no box.
    for (int row : {0, 1, 3})
        list.GetCellData(row, 1)->checkState = 0;
    // The focus is parked on another control first; had the list held it from the start, the check
    // that it stays would prove nothing.
    dlg.GetDlgItem(IDC_OTHER)->SetFocus();
    const CRect box = list.GetCellCheckBoxRect(0, 1);

    // The press lands in the box and the release 3 pixels to its right, so neither the state nor
    // the listener is touched.
    Click(Inside(box), CPoint(box.right + 3, Inside(box).y));
    EXPECT_EQ((std::vector<int>{0, 0, -1, 0}), CheckStates(1)) << "released outside the box";
    EXPECT_TRUE(listener.events.empty());

    Click(Inside(box));
    EXPECT_EQ((std::vector<int>{1, 0, -1, 0}), CheckStates(1));
    ASSERT_EQ(1u, listener.events.size());
    EXPECT_EQ("check", listener.events[0].what);
    EXPECT_EQ(kContext, listener.events[0].context);
    EXPECT_EQ(0, listener.events[0].row);
    EXPECT_EQ(1, listener.events[0].column);
    EXPECT_EQ(0u, list.GetItemState(0, LVIS_SELECTED)) << "the row is not selected";
    EXPECT_EQ(dlg.GetDlgItem(IDC_OTHER)->m_hWnd, ::GetFocus()) << "the focus stays";

    Click(Inside(box));
    EXPECT_EQ((std::vector<int>{0, 0, -1, 0}), CheckStates(1));

    // A disabled row's box does not toggle; the click goes to the list view,
    // which takes the focus.
    list.GetCellData(1, 0)->isEnabled = FALSE;
    Click(Inside(list.GetCellCheckBoxRect(1, 1)));
    EXPECT_EQ(0, list.GetCellData(1, 1)->checkState);
    EXPECT_EQ(list.m_hWnd, ::GetFocus());

    // Without a listener boxes still toggle.
    list.m_pCellListener = nullptr;
    // The box goes from 0 to 1, while the event count stays at the 2 of the earlier toggles.
    Click(Inside(box));
    EXPECT_EQ(1, list.GetCellData(0, 1)->checkState);
    EXPECT_EQ(2u, listener.events.size());
}

TEST_F(MouseTest, HeaderBoxDrivesAndFollowsTheColumnsBoxes)
{
    for (int row : {0, 1, 3})
        list.GetCellData(row, 1)->checkState = 0;
    // Header states are numbered differently from cell states: 0 is no box, 1 an unchecked box, 2
    // a checked one, and -1 answers for a column that does not exist.
    ASSERT_TRUE(list.SetHeaderCheckedState(1, 1));
    ASSERT_EQ(1, list.GetHeaderCheckedState(1));

    ClickHeader(1);
    EXPECT_EQ(2, list.GetHeaderCheckedState(1));
    EXPECT_EQ((std::vector<int>{1, 1, -1, 1}), CheckStates(1)) << "a cell without a box keeps none";
    EXPECT_EQ(1, dlg.columnClicks) << "the dialog still hears of the column click";
    EXPECT_TRUE(listener.events.empty()) << "the cell listener is not told";

    ClickHeader(1);
    EXPECT_EQ(1, list.GetHeaderCheckedState(1));
    EXPECT_EQ((std::vector<int>{0, 0, -1, 0}), CheckStates(1));

    // This click checks rows 0, 1 and 3. Unchecking row 3 takes the header back to 1, and checking
    // it again returns the header to 2; the missing box in row 2 does not count against it.
    ClickHeader(1);
    Click(Inside(list.GetCellCheckBoxRect(3, 1)));
    EXPECT_EQ(1, list.GetHeaderCheckedState(1)) << "one box unchecked";
    Click(Inside(list.GetCellCheckBoxRect(3, 1)));
    EXPECT_EQ(2, list.GetHeaderCheckedState(1)) << "all boxes checked again";

    // A column whose header has no box.
    list.GetCellData(0, 2)->checkState = 0;
    ClickHeader(2);
    EXPECT_EQ(0, list.GetHeaderCheckedState(2));
    EXPECT_EQ(0, list.GetCellData(0, 2)->checkState);
    Click(Inside(list.GetCellCheckBoxRect(0, 2)));
    EXPECT_EQ(0, list.GetHeaderCheckedState(2)) << "a box in the column makes no header box";

    EXPECT_EQ(-1, list.GetHeaderCheckedState(3));
    EXPECT_EQ(-1, list.GetHeaderCheckedState(-1));
    EXPECT_FALSE(list.SetHeaderCheckedState(3, 1));
}

// Plain arithmetic on rectangles, with no window. The cell is 100 by 20 and the button 30 by 10,
// so the centred button spans 135 to 165 and 25 to 35. Right placement leaves 3 pixels to the
// cell's edge, bottom placement 1. An image slot of 22 moves the middle by half of that, 11, hence
// 146.
TEST(CellLayout, ButtonInACell)
{
    const CRect cell(100, 20, 200, 40);
    struct Case {
        int placement;
        int imageWidth;
        CRect expected;
    };
    const Case cases[] = {
        {1, 0, CRect(135, 25, 165, 35)},
        {kButtonPlaceRight, 0, CRect(167, 25, 197, 35)},
        {1, 6 + 16, CRect(146, 25, 176, 35)},   // after a 16-pixel image and its margin
        {kButtonPlaceBottom, 0, CRect(135, 29, 165, 39)},
        {kButtonPlaceRight | kButtonPlaceBottom, 0, CRect(167, 29, 197, 39)},
    };
    for (const Case& c : cases) {
        const CRect text = PlainCellTextRect(CellInnerRect(cell), c.imageWidth);
        EXPECT_EQ(c.expected, CellButtonRect(text, 30, 10, c.placement)) << c.placement << " " << c.imageWidth;
    }
    EXPECT_EQ(CRect(103, 21, 123, 39), CheckBoxRect(CellInnerRect(cell)));
    EXPECT_EQ(CRect(177, 21, 197, 39), ComboArrowRect(CellInnerRect(cell)));
    // The box is as wide as the rectangle, 12 here, up to a limit of 20. It starts 2 pixels in, at
    // 3, and so ends at 15, past the rectangle's right edge at 13.
    EXPECT_EQ(CRect(3, 11, 15, 23), CheckBoxRect(CRect(1, 11, 13, 23))) << "narrower than 20";
}

TEST_F(MouseTest, ButtonIsHitWhereItIsDrawn)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 0));
    {
        CClientDC screen(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 16, 16);
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap* previous = mem.SelectObject(&bitmap);
        mem.FillSolidRect(0, 0, 16, 16, RGB(0, 200, 0));
        mem.SelectObject(previous);
        ASSERT_EQ(0, images.Add(&bitmap, (CBitmap*)nullptr));
    }
    ListImageListGuard imagesGiven(list, images, LVSIL_SMALL);
    list.SetColumnWidth(1, 120);
    const int row = 1, column = 1;
    list.SetItemText(row, column, L"");
    XListCellData* cell = list.GetCellData(row, column);
    cell->hasButton = TRUE;
    cell->buttonWidth = 30;
    cell->buttonHeight = 10;

    struct Case {
        int placement;
        int image;
        BOOL pressed;
    };
    const Case cases[] = {
        {1, -1, FALSE},
        {kButtonPlaceRight, -1, FALSE},
        {1, 0, FALSE},
        {kButtonPlaceRight | kButtonPlaceBottom, 0, FALSE},
        {1, 0, TRUE},
    };
    CRect client;
    list.GetClientRect(&client);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placement << " " << c.image << " " << c.pressed);
        cell->buttonPlacement = c.placement;
        cell->imageIndex = c.image;
        cell->isButtonPressed = c.pressed;
        const CRect hit = list.GetCellButtonRect(row, column);

        // Where the push button's frame is drawn: the hit area shrunk by 1
        // (and moved by 1 while pressed).
        DibCanvas canvas(client.Width(), client.Height());
        dlg.PaintList(canvas);
        const CRect inner = CellInnerRect(Cell(row, column));
        const int slot = c.image < 0 ? 0 : 6 + 16;
        CRect drawn(inner.right, inner.bottom, inner.left, inner.top);
        for (int y = inner.top; y < inner.bottom; ++y)
            for (int x = inner.left + slot; x < inner.right; ++x)
                if (canvas.Pixel(x, y) != RGB(239, 239, 231)) {
                    drawn.left = std::min<LONG>(drawn.left, x);
                    drawn.top = std::min<LONG>(drawn.top, y);
                    drawn.right = std::max<LONG>(drawn.right, x + 1);
                    drawn.bottom = std::max<LONG>(drawn.bottom, y + 1);
                }
        CRect expected(hit);
        expected.DeflateRect(1, 1);
        if (c.pressed)
            expected.OffsetRect(1, 1);
        EXPECT_EQ(expected, drawn);

        // Presses just inside its corners hit it; just outside they do not.
        cell->isButtonPressed = FALSE;
        for (POINT p : {POINT{hit.left, hit.top}, POINT{hit.right - 1, hit.bottom - 1}}) {
            SendClick(list, WM_LBUTTONDOWN, p);
            EXPECT_TRUE(cell->isButtonPressed) << p.x << "," << p.y;
            SendClick(list, WM_LBUTTONUP, p);
            EXPECT_FALSE(cell->isButtonPressed);
        }
        for (POINT p : {POINT{hit.left - 1, hit.top}, POINT{hit.right, hit.bottom - 1}}) {
            SendClick(list, WM_LBUTTONDOWN, p);
            EXPECT_FALSE(cell->isButtonPressed) << p.x << "," << p.y;
            SendClick(list, WM_LBUTTONUP, p);
        }
    }
}

TEST_F(MouseTest, CheckBoxAndComboArrowAreHitWhereTheyAreDrawn)
{
    list.GetCellData(1, 1)->checkState = 0;
    list.GetCellData(2, 2)->hasCombo = TRUE;
    const auto painted = Paint();
    DibCanvas& canvas = *painted;
    // The box's frame colour, and the arrow's control face, bound what is drawn.
    auto bounds = [&](const CRect& area, std::function<bool(COLORREF)> drawn) {
        // If nothing is found the rectangle stays inside out and cannot equal a hit area, so an
        // undrawn box or arrow fails the comparison.
        CRect found(area.right, area.bottom, area.left, area.top);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (drawn(canvas.Pixel(x, y))) {
                    found.left = std::min<LONG>(found.left, x);
                    found.top = std::min<LONG>(found.top, y);
                    found.right = std::max<LONG>(found.right, x + 1);
                    found.bottom = std::max<LONG>(found.bottom, y + 1);
                }
        return found;
    };
    const CRect box = bounds(Cell(1, 1), [](COLORREF c) { return c == kCheckBoxFrameColor; });
    const COLORREF evenBk = RGB(255, 247, 247), evenText = RGB(17, 190, 225);
    // The search is held to the last 24 pixels, enough for a 20-pixel arrow box and the 2 pixels
    // to its right. Row 2 is even, so what is neither even background nor even text in there
    // belongs to the arrow.
    const CRect arrowCell = CellInnerRect(Cell(2, 2));
    const CRect arrow = bounds(CRect(arrowCell.right - 24, arrowCell.top, arrowCell.right, arrowCell.bottom),
                               [&](COLORREF c) { return c != evenBk && c != evenText; });
    EXPECT_EQ(box, list.GetCellCheckBoxRect(1, 1));
    EXPECT_EQ(arrow, list.GetCellComboArrowRect(2, 2));

    struct Probe {
        int row, column;
        POINT point;
        bool hits;
    };
    const Probe probes[] = {
        {1, 1, {box.left, box.top}, true},
        {1, 1, {box.right - 1, box.bottom - 1}, true},
        {1, 1, {box.left - 1, box.top}, false},
        {1, 1, {box.right, box.top}, false},
        {2, 2, {arrow.right - 1, arrow.top}, true},
        {2, 2, {arrow.left, arrow.bottom - 1}, true},
        {2, 2, {arrow.right, arrow.top}, false},
        {2, 2, {arrow.left - 1, arrow.top}, false},
    };
    for (const Probe& p : probes) {
        SendClick(list, WM_LBUTTONDOWN, p.point);
        EXPECT_EQ(p.hits, list.m_nPressedItem == p.row && list.m_nPressedSubItem == p.column)
            << p.point.x << "," << p.point.y;
        // With the fields back at -1, a miss in the next probe cannot inherit this hit.
        list.m_nPressedItem = list.m_nPressedSubItem = -1;   // no release: nothing to act on
        ::ReleaseCapture();
    }
}

TEST_F(MouseTest, ButtonClickReachesTheListenerOnlyOnReleaseInside)
{
    XListCellData* cell = list.GetCellData(2, 2);
    cell->hasButton = TRUE;
    cell->buttonWidth = 30;
    cell->buttonHeight = 10;
    cell->buttonUserData = 0xBEEF;
    const CRect button = list.GetCellButtonRect(2, 2);

    SendClick(list, WM_LBUTTONDOWN, Inside(button));
    EXPECT_TRUE(cell->isButtonPressed) << "the pressed look";
    // The capture brings the release to the list even when the pointer has left the window, so the
    // pressed look can be taken back.
    EXPECT_EQ(list.m_hWnd, ::GetCapture());
    SendClick(list, WM_LBUTTONUP, CPoint(button.left - 2, Inside(button).y));
    EXPECT_FALSE(cell->isButtonPressed);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(listener.events.empty()) << "released outside";

    Click(Inside(button));
    ASSERT_EQ(1u, listener.events.size());
    const CellEvent& e = listener.events[0];
    EXPECT_EQ("button", e.what);
    EXPECT_EQ(kContext, e.context);
    EXPECT_EQ(2, e.row);
    EXPECT_EQ(2, e.column);
    EXPECT_EQ(0xBEEFu, e.data);
    EXPECT_FALSE(cell->isButtonPressed);
    EXPECT_EQ(0u, list.GetItemState(2, LVIS_SELECTED));

    // A disabled row's button does not press.
    list.GetCellData(2, 0)->isEnabled = FALSE;
    Click(Inside(button));
    EXPECT_EQ(1u, listener.events.size());
}

TEST_F(MouseTest, OnlyWhatTheCellsKindDrawsIsHit)
{
    // Every cell also has a push button as large as the cell, over whatever
    // its kind draws; only a plain cell draws it, so only there it is hit.
    const struct {
        const char* name;
        std::function<void(XListCellData&)> make;
        std::function<CRect(int row)> part;
        bool buttonPressed;
        std::vector<std::string> events;
    } cases[] = {
        {"progress", [](XListCellData& c) { c.hasProgress = TRUE; c.progressPercent = 50; },
         [&](int row) { return CellInnerRect(Cell(row, 1)); }, false, {}},
        {"check box", [](XListCellData& c) { c.checkState = 0; },
         [&](int row) { return list.GetCellCheckBoxRect(row, 1); }, false, {"check"}},
        {"combo", [](XListCellData& c) { c.hasCombo = TRUE; },
         [&](int row) { return list.GetCellComboArrowRect(row, 1); }, false, {"begin combo"}},
        {"plain", [](XListCellData&) {}, [&](int row) { return list.GetCellButtonRect(row, 1); }, true, {"button"}},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XListCellData* cell = list.GetCellData(row, 1);
        c.make(*cell);
        cell->hasButton = TRUE;
        cell->buttonWidth = Cell(row, 1).Width();
        cell->buttonHeight = Cell(row, 1).Height();
        listener.events.clear();
        const CPoint at = Inside(c.part(row));
        ASSERT_TRUE(list.GetCellButtonRect(row, 1).PtInRect(at)) << "where the button would be";

        SendClick(list, WM_LBUTTONDOWN, at);
        EXPECT_EQ(c.buttonPressed, cell->isButtonPressed != FALSE);
        SendClick(list, WM_LBUTTONUP, at);
        EXPECT_EQ(c.events, listener.Names());
        EXPECT_FALSE(cell->isButtonPressed);
        list.m_CellCombo.ShowWindow(SW_HIDE);
        ++row;
    }
    EXPECT_EQ(1, list.GetCellData(1, 1)->checkState) << "the box toggled";
}

TEST_F(MouseTest, ComboArrowOpensTheOwnersComboAndCommitsTheSelection)
{
    XListCellData* cell = list.GetCellData(1, 2);
    cell->hasCombo = TRUE;
    const CRect arrow = list.GetCellComboArrowRect(1, 2);

    // The listener's answer decides: with FALSE the begin call is still recorded, but the combo
    // stays hidden.
    listener.answer = FALSE;
    Click(Inside(arrow));
    EXPECT_EQ((std::vector<std::string>{"begin combo"}), listener.Names());
    EXPECT_FALSE(list.m_CellCombo.IsWindowVisible()) << "the owner said no";

    listener.answer = TRUE;
    Click(Inside(arrow));
    ASSERT_TRUE(list.m_CellCombo.IsWindowVisible());
    EXPECT_EQ(L"12.50", listener.events.back().text);
    EXPECT_EQ(2, list.m_CellCombo.GetCount());
    // The cell the combo belongs to is kept in the control's user data, the row in the high word
    // and the column in the low word: row 1, column 2 gives 0x00010002. The cell editor uses the
    // same packing.
    EXPECT_EQ(0x00010002, ::GetWindowLongPtrW(list.m_CellCombo.m_hWnd, GWLP_USERDATA));
    CRect comboRect;
    list.m_CellCombo.GetWindowRect(&comboRect);
    list.ScreenToClient(&comboRect);
    // Just the corner is compared, since a drop-down combo picks its own height.
    EXPECT_EQ(Cell(1, 2).TopLeft(), comboRect.TopLeft());

    // SetCurSel sends no notification, so the CBN_SELCHANGE that a user's choice would cause is
    // sent by hand. The low word is the combo's id, the high word the code.
    list.m_CellCombo.SetCurSel(1);
    list.SendMessage(WM_COMMAND, MAKEWPARAM(2, CBN_SELCHANGE), (LPARAM)list.m_CellCombo.m_hWnd);
    ASSERT_EQ("combo change", listener.events.back().what);
    EXPECT_EQ(1u, listener.events.back().data);
    EXPECT_EQ(L"High", listener.events.back().text);
    EXPECT_EQ(L"High", list.GetItemText(1, 2));
    EXPECT_FALSE(list.m_CellCombo.IsWindowVisible());

    // While the combo is open its arrow goes to the list view; closing it up hides it.
    Click(Inside(arrow));
    ASSERT_TRUE(list.m_CellCombo.IsWindowVisible());
    const size_t calls = listener.events.size();
    Click(Inside(arrow));
    EXPECT_EQ(calls, listener.events.size());
    list.SendMessage(WM_COMMAND, MAKEWPARAM(2, CBN_CLOSEUP), (LPARAM)list.m_CellCombo.m_hWnd);
    EXPECT_FALSE(list.m_CellCombo.IsWindowVisible());
}

TEST_F(MouseTest, EmptyClicksReachTheListViewOnlyWhenAsked)
{
    CRect client;
    list.GetClientRect(&client);
    const CPoint empty(client.left + 5, client.bottom - 5);
    for (BOOL pass : {FALSE, TRUE}) {
        SCOPED_TRACE(pass);
        list.m_bPassEmptyClicks = pass;
        // The selection is put back for both passes: if it survives, the click was kept from the
        // control; if it is cleared, the click got through.
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Click(empty);
        // The list view's own click on nothing clears the selection.
        EXPECT_EQ(pass ? 0u : (UINT)LVIS_SELECTED, list.GetItemState(1, LVIS_SELECTED));
    }
    const int before = dlg.clicks;
    Click(Inside(Cell(2, 1)));
    EXPECT_EQ(before + 1, dlg.clicks) << "the dialog hears of a plain cell's click";
}

TEST_F(MouseTest, EmptyDoubleClicksReachTheListViewOnlyWhenAsked)
{
    CRect client;
    list.GetClientRect(&client);
    const CPoint empty(client.left + 5, client.bottom - 5);
    for (BOOL pass : {FALSE, TRUE}) {
        SCOPED_TRACE(pass);
        list.m_bPassEmptyClicks = pass;
        const int before = dlg.doubleClicks;
        SendClick(list, WM_LBUTTONDBLCLK, empty);
        SendClick(list, WM_LBUTTONUP, empty);
        EXPECT_EQ(before + (pass ? 1 : 0), dlg.doubleClicks);
    }
    list.m_bPassEmptyClicks = FALSE;
    const int before = dlg.doubleClicks;
    SendClick(list, WM_LBUTTONDBLCLK, Inside(Cell(2, 1)));
    SendClick(list, WM_LBUTTONUP, Inside(Cell(2, 1)));
    EXPECT_EQ(before + 1, dlg.doubleClicks) << "a cell that opens no editor: the list view's double-click";
}

TEST_F(MouseTest, EditorAndComboOpenOnlyOnACellInRange)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            list.GetCellData(row, column)->isEditable = list.GetCellData(row, column)->hasCombo = TRUE;
    const POINT outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {65536, 0}};
    for (POINT cell : outside) {
        SCOPED_TRACE(testing::Message() << cell.x << "," << cell.y);
        EXPECT_FALSE(list.BeginEdit(cell.x, cell.y));
        EXPECT_FALSE(list.BeginCombo(cell.x, cell.y));
    }
    EXPECT_TRUE(listener.events.empty()) << "the owner is not asked";
    EXPECT_FALSE(list.m_CellEdit.IsWindowVisible());
    EXPECT_FALSE(list.m_CellCombo.IsWindowVisible());

    EXPECT_TRUE(list.BeginEdit(3, 2)) << "the last cell is in range";
    EXPECT_EQ((std::vector<std::string>{"begin edit"}), listener.Names());
    EXPECT_TRUE(list.BeginCombo(3, 2));
    ASSERT_GE(listener.events.size(), 2u);
    EXPECT_EQ("begin combo", listener.events[1].what) << "then the editor loses the focus to the combo";
}

TEST_F(MouseTest, EditorOpensOverTheCellWithTheCaretAtTheEnd)
{
    list.GetCellData(3, 2)->isEditable = TRUE;
    SendClick(list, WM_LBUTTONDBLCLK, Inside(Cell(3, 2)));
    ASSERT_EQ((std::vector<std::string>{"begin edit"}), listener.Names());
    EXPECT_EQ(L"12.50", listener.events[0].text);
    ASSERT_TRUE(list.m_CellEdit.IsWindowVisible());
    CRect editRect;
    list.m_CellEdit.GetWindowRect(&editRect);
    list.ScreenToClient(&editRect);
    EXPECT_EQ(Cell(3, 2), editRect);
    EXPECT_EQ(list.m_CellEdit.m_hWnd, ::GetFocus());
    int start = -1, end = -1;
    list.m_CellEdit.GetSel(start, end);
    // The text 12.50 has 5 characters, so start and end both at 5 mean a caret behind the last one
    // and nothing selected.
    EXPECT_EQ(5, start);
    EXPECT_EQ(5, end);
    EXPECT_EQ(0x00030002, ::GetWindowLongPtrW(list.m_CellEdit.m_hWnd, GWLP_USERDATA));
}

TEST_F(MouseTest, EditorOpensOnlyWhenTheCellTheRowAndTheOwnerAgree)
{
    struct Case {
        const char* name;
        BOOL editable, enabled, answer;
        bool listener;
        bool opens;
    };
    // The first case has every condition met and each later one takes away a single condition, so
    // the case name tells which one was not honoured.
    const Case cases[] = {
        {"all agree", TRUE, TRUE, TRUE, true, true},
        {"not editable", FALSE, TRUE, TRUE, true, false},
        {"disabled row", TRUE, FALSE, TRUE, true, false},
        {"owner says no", TRUE, TRUE, FALSE, true, false},
        {"no listener", TRUE, TRUE, TRUE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.m_CellEdit.ShowWindow(SW_HIDE);
        list.GetCellData(1, 1)->isEditable = c.editable;
        list.GetCellData(1, 0)->isEnabled = c.enabled;
        listener.answer = c.answer;
        list.m_pCellListener = c.listener ? &listener : nullptr;
        SendClick(list, WM_LBUTTONDBLCLK, Inside(Cell(1, 1)));
        EXPECT_EQ(c.opens, list.m_CellEdit.IsWindowVisible() != FALSE);
    }
}

// Starts each test with the editor open over row 3, column 2, its text selected and no events
// recorded.
class EditCommitTest : public MouseTest {
public:
    void SetUp() override
    {
        MouseTest::SetUp();
        list.GetCellData(3, 2)->isEditable = TRUE;
        // The editor takes whole numbers up to 100; the tests type 250 to go over that limit and
        // 42 to stay under it.
        list.m_CellEdit.m_nNumberType = DIGITAL_EDIT_INT;
        list.m_CellEdit.SetMaxValue(DigitalEditValue::Int(100), 1e-16);
        list.SetFocus();
        SendClick(list, WM_LBUTTONDBLCLK, Inside(Cell(3, 2)));
        ASSERT_TRUE(list.m_CellEdit.IsWindowVisible());
        // With all of 12.50 selected, the first typed character replaces it instead of being added
        // at the end.
        list.m_CellEdit.SetSel(0, -1);
        // Drops the begin event, so the tests can compare the whole list of events with the one
        // commit they expect.
        listener.events.clear();
    }
    // Sent, not posted: each character is handled before the next, so the text is complete when
    // this returns.
    void Type(const wchar_t* text)
    {
        for (const wchar_t* c = text; *c; ++c)
            list.m_CellEdit.SendMessage(WM_CHAR, *c, 1);
    }
    // A key as the user presses it: queued, then through the dialog's loop.
    void Press(UINT key)
    {
        // A posted key passes through the message loop, where a dialog can take Enter for OK and
        // Escape for Cancel before the control sees it. Sending it would skip that step, and the
        // checks on okCount and cancelCount would prove nothing.
        list.m_CellEdit.PostMessage(WM_KEYDOWN, key, 1);
        list.m_CellEdit.PostMessage(WM_KEYUP, key, 0xC0000001);
        PumpLikeTheDialogLoop();
    }
};

TEST_F(EditCommitTest, EnterCommitsTheValidatedTextOnceAndDoesNotEndTheDialog)
{
    Type(L"250");   // above the editor's maximum
    Press(VK_RETURN);
    // Hiding the editor takes the focus away, which by itself is a reason to commit. The single
    // entry shows that the commit by Enter is not followed by a second one for the lost focus.
    EXPECT_EQ((std::vector<std::string>{"edit return"}), listener.Names());
    EXPECT_EQ(L"100", listener.events[0].text) << "the limit, not the typed text";
    EXPECT_EQ(3, listener.events[0].row);
    EXPECT_EQ(2, listener.events[0].column);
    EXPECT_EQ(L"100", list.GetItemText(3, 2));
    EXPECT_FALSE(list.m_CellEdit.IsWindowVisible());
    EXPECT_NE(list.m_CellEdit.m_hWnd, ::GetFocus());
    EXPECT_EQ(0, dlg.okCount) << "Enter belonged to the editor";
    EXPECT_EQ(0, dlg.cancelCount);
}

TEST_F(EditCommitTest, EnterWithAnAcceptedTextCommitsIt)
{
    // 42 lies under the limit of 100, so it reaches the cell as typed.
    Type(L"42");
    Press(VK_RETURN);
    EXPECT_EQ((std::vector<std::string>{"edit return"}), listener.Names());
    EXPECT_EQ(L"42", list.GetItemText(3, 2));
    listener.events.clear();
    listener.answer = FALSE;
    SendClick(list, WM_LBUTTONDBLCLK, Inside(Cell(3, 2)));
    list.m_CellEdit.SetSel(0, -1);
    Type(L"7");
    Press(VK_RETURN);
    EXPECT_EQ(L"42", list.GetItemText(3, 2)) << "the owner refused";
}

TEST_F(EditCommitTest, EscapeCommitsNothing)
{
    Type(L"42");
    Press(VK_ESCAPE);
    // An empty list rules out both kinds of commit: the one for Enter and the one for the focus
    // lost when the editor hides.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(L"12.50", list.GetItemText(3, 2));
    EXPECT_FALSE(list.m_CellEdit.IsWindowVisible());
    EXPECT_EQ(0, dlg.cancelCount) << "Escape belonged to the editor";
    EXPECT_EQ(0, dlg.okCount);
}

TEST_F(EditCommitTest, LeavingTheEditorCommitsOnce)
{
    struct Case {
        const char* name;
        std::function<void(EditCommitTest&)> leave;
    };
    const Case cases[] = {
        {"a click on another row", [](EditCommitTest& t) { t.Click(Inside(t.Cell(0, 1))); }},
        {"a click below the rows", [](EditCommitTest& t) {
             CRect client;
             t.list.GetClientRect(&client);
             t.Click(CPoint(client.left + 5, client.bottom - 5));
         }},
        {"the focus moves to another control", [](EditCommitTest& t) { t.dlg.GetDlgItem(IDC_OTHER)->SetFocus(); }},
    };
    // SetUp has already opened the editor for the first case; the later ones open it again and
    // repeat the same preparation.
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            SendClick(list, WM_LBUTTONDBLCLK, Inside(Cell(3, 2)));
            ASSERT_TRUE(list.m_CellEdit.IsWindowVisible());
            list.m_CellEdit.SetSel(0, -1);
            listener.events.clear();
        }
        first = false;
        Type(L"250");
        c.leave(*this);
        // Lets posted messages run before the checks, so that a second commit arriving late would
        // also be seen.
        PumpLikeTheDialogLoop();
        EXPECT_EQ((std::vector<std::string>{"edit kill focus"}), listener.Names());
        EXPECT_EQ(L"100", list.GetItemText(3, 2)) << "validated on leaving, then committed";
        EXPECT_FALSE(list.m_CellEdit.IsWindowVisible());
        // Puts the old text back; otherwise the cell would already hold 100 and the next case
        // could pass that check without committing.
        list.SetItemText(3, 2, L"12.50");
    }
}

}  // namespace
