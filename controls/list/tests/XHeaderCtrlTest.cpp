// The header paints itself: items in display order, dividers, frame, check
// boxes, bitmaps and blue titles; it forces its height and reports clicks.
#include "XHeaderCtrl.h"

#include "CheckBoxDrawing.h"
#include "GdiHandleHoard.h"
#include "ListFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Colours set on the header so that each part of the drawing can be told apart.
const COLORREF kFace = RGB(230, 230, 220);
const COLORREF kHighlight = RGB(255, 255, 250);
const COLORREF kShadow = RGB(120, 110, 100);
// The colour titles are expected in. Unlike the three above, it is not set on the header.
const COLORREF kBlue = RGB(0, 0, 255);
// Used only by the tests themselves, for bitmaps and for pre-filling the screen, so a red pixel
// was not drawn from the header's colours.
const COLORREF kRed = RGB(255, 0, 0);

// Holds a header on a plain static window, without a list. Most tests call DrawHeader on a canvas
// of the header's size, 300 by 30, which keeps the window's own painting and its invalid region
// out of the result.
class HeaderDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 320, 60, nullptr, nullptr));
        // Creation by name yields null if the class is not registered with the framework, hence
        // the assertion that follows.
        header.reset(static_cast<CXHeaderCtrl*>(CRuntimeClass::CreateObject("CXHeaderCtrl")));
        ASSERT_TRUE(header);
        ASSERT_TRUE(header->Create(WS_VISIBLE | HDS_HORZ | HDS_BUTTONS, CRect(0, 0, 300, 30), &frame, 7));
        header->SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // Written straight into the members; a WM_SYSCOLORCHANGE would replace them with the
        // system's colours.
        header->m_clrBtnFace = kFace;
        header->m_clrBtnHighlight = kHighlight;
        header->m_clrBtnShadow = kShadow;
    }

    void AddItem(int width, LPCWSTR text, int image = 0, HBITMAP bitmap = nullptr)
    {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
        item.cxy = width;
        item.pszText = const_cast<LPWSTR>(text);
        item.fmt = HDF_STRING | HDF_LEFT;
        item.iImage = image;
        // The title stays set beside the bitmap, so the header has something to show when the
        // bitmap does not fit.
        if (bitmap) {
            item.mask |= HDI_BITMAP;
            item.fmt |= HDF_BITMAP;
            item.hbm = bitmap;
        }
        // Inserting at the current count appends the item.
        Header_InsertItem(header->m_hWnd, header->GetItemCount(), &item);
    }

    void Draw(DibCanvas& canvas)
    {
        CDC dc;
        dc.Attach(canvas.Dc());
        header->DrawHeader(&dc);
        // The canvas owns the DC. Without the detach, the CDC destructor would delete it.
        dc.Detach();
    }

    // A solid red bitmap compatible with the canvas.
    HBITMAP RedBitmap(DibCanvas& canvas, int width, int height)
    {
        // Made from the canvas's DC to get its colour format; a fresh memory DC holds a monochrome
        // bitmap and would yield a monochrome copy.
        HBITMAP bitmap = ::CreateCompatibleBitmap(canvas.Dc(), width, height);
        HDC dc = ::CreateCompatibleDC(canvas.Dc());
        HGDIOBJ previous = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, width, height};
        HBRUSH red = ::CreateSolidBrush(kRed);
        ::FillRect(dc, &all, red);
        ::DeleteObject(red);
        ::SelectObject(dc, previous);
        ::DeleteDC(dc);
        // The header item only refers to the bitmap, so the fixture keeps the handle and deletes
        // it in TearDown.
        bitmaps.push_back(bitmap);
        return bitmap;
    }

    void TearDown() override
    {
        // The header goes before the bitmaps its items refer to, and before frame, its parent
        // window.
        header.reset();
        for (HBITMAP b : bitmaps)
            ::DeleteObject(b);
    }

    CWnd frame;
    std::unique_ptr<CXHeaderCtrl> header;
    std::vector<HBITMAP> bitmaps;
};

TEST_F(HeaderDrawing, IsCreatableByNameAsAHeader)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("CXHeaderCtrl");
    ASSERT_NE(nullptr, cls);
    EXPECT_EQ(RUNTIME_CLASS(CHeaderCtrl), cls->m_pBaseClass);
    EXPECT_TRUE(header->IsKindOf(RUNTIME_CLASS(CXHeaderCtrl)));
    EXPECT_TRUE(header->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
}

TEST_F(HeaderDrawing, EmptyHeaderIsOnlyButtonFace)
{
    // The canvas starts out in a colour other than the face colour, so a pixel the header failed
    // to paint would be missing from the ranges below.
    DibCanvas canvas(300, 30);
    Draw(canvas);
    for (int y : {0, 15, 29})
        EXPECT_EQ(Range(0, 299), canvas.ColumnsOf(kFace, y, 0, 300)) << y;
}

TEST_F(HeaderDrawing, DividersBetweenItemsAndAFrameAroundThem)
{
    AddItem(100, L"A");
    AddItem(80, L"B");
    AddItem(60, L"C");
    DibCanvas canvas(300, 30);
    Draw(canvas);

    // The widths 100, 80 and 60 put the item ends at 100, 180 and 240. A divider is a shadow line
    // at the end and a highlight line next to it, both in rows 2 to 27 of 30. The scan leaves out
    // rows 0 and 29, which belong to the frame.
    for (int x : {100, 180}) {
        EXPECT_EQ(Range(2, 27), canvas.RowsOf(kShadow, x, 1, 29)) << x;
        EXPECT_EQ(Range(2, 27), canvas.RowsOf(kHighlight, x + 1, 1, 29)) << x + 1;
    }
    EXPECT_TRUE(canvas.RowsOf(kHighlight, 241, 0, 30).empty()) << "no divider after the last item";
    // Highlight runs along the top and left, shadow along the right and bottom. Where they meet,
    // at (240, 0) and (0, 29), the shadow wins.
    EXPECT_EQ(Range(0, 239), canvas.ColumnsOf(kHighlight, 0, 0, 300));
    EXPECT_EQ(Range(0, 28), canvas.RowsOf(kHighlight, 0, 0, 30));
    EXPECT_EQ(Range(0, 29), canvas.RowsOf(kShadow, 240, 0, 30));
    EXPECT_EQ(Range(0, 240), canvas.ColumnsOf(kShadow, 29, 0, 300));
    EXPECT_EQ(Range(241, 299), canvas.ColumnsOf(kFace, 15, 241, 300)) << "beyond the items: face only";
}

TEST_F(HeaderDrawing, DividersFollowTheDisplayOrder)
{
    AddItem(100, L"A");
    AddItem(80, L"B");
    AddItem(60, L"C");
    int order[] = {2, 0, 1};   // displayed: C 0..60, A 60..160, B 160..240
    ASSERT_TRUE(Header_SetOrderArray(header->m_hWnd, 3, order));
    DibCanvas canvas(300, 30);
    Draw(canvas);
    for (int x : {60, 160})
        EXPECT_EQ(Range(2, 27), canvas.RowsOf(kShadow, x, 1, 29)) << x;
    // These are the item ends in index order, which must stay bare once the display order differs.
    for (int x : {100, 180})
        EXPECT_TRUE(canvas.RowsOf(kShadow, x, 1, 29).empty()) << x;
}

TEST_F(HeaderDrawing, CheckBoxFollowsTheImageIndex)
{
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    struct Case {
        int image;
        bool box;
        COLORREF markPixel;   // at (22, 12), on the mark's long stroke; CLR_NONE: the title is there
        int textFrom;         // no title pixel left of it
    };
    // Image 2 is a checked box, 1 an unchecked one and 0 no box. The box covers columns 8 to 27
    // and rows 5 to 24: 20 pixels square and centred in the height of 30. A title after a box
    // starts 6 pixels beyond column 28, otherwise 6 pixels into the item.
    const Case cases[] = {
        {2, true, kCheckMarkColor, 28 + 6},
        {1, true, window, 28 + 6},
        {0, false, CLR_NONE, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        // In the first round there is no item yet and the call merely fails.
        Header_DeleteItem(header->m_hWnd, 0);
        AddItem(100, L"Range", c.image);
        DibCanvas canvas(300, 30);
        Draw(canvas);
        if (c.box) {
            EXPECT_EQ(Range(8, 27), canvas.ColumnsOf(kCheckBoxFrameColor, 5, 0, 100));
            EXPECT_EQ(Range(8, 27), canvas.ColumnsOf(kCheckBoxFrameColor, 24, 0, 100));
            EXPECT_EQ(Range(5, 24), canvas.RowsOf(kCheckBoxFrameColor, 8, 0, 30));
            EXPECT_EQ(Range(5, 24), canvas.RowsOf(kCheckBoxFrameColor, 27, 0, 30));
            // This point lies inside the frame but off the mark, so it has the window colour in
            // both states.
            EXPECT_EQ(window, canvas.Pixel(10, 7)) << "box inside";
        } else {
            EXPECT_FALSE(canvas.Contains(CRect(0, 0, 100, 30), kCheckBoxFrameColor));
        }
        if (c.markPixel != CLR_NONE) {
            EXPECT_EQ(c.markPixel, canvas.Pixel(22, 12));
        }
        EXPECT_FALSE(canvas.Contains(CRect(0, 1, c.textFrom, 29), kBlue));
        // A letter may leave a pixel or so free on its left, so a strip four pixels wide is
        // searched, not a single column.
        EXPECT_TRUE(canvas.Contains(CRect(c.textFrom, 1, c.textFrom + 4, 29), kBlue)) << "the title starts here";
    }
}

TEST_F(HeaderDrawing, NarrowItemGetsABoxAsWideAsItsRoom)
{
    AddItem(26, L"", 1);   // room 26 - 2 * 6 = 14
    DibCanvas canvas(300, 30);
    Draw(canvas);
    // The left edge stays at 8 and the width drops from 20 to 14, so the last column is 8 + 14 - 1
    // = 21.
    EXPECT_EQ(Range(8, 21), canvas.ColumnsOf(kCheckBoxFrameColor, 5, 0, 26));
}

TEST_F(HeaderDrawing, BitmapIsDrawnOnlyWhenItFitsTheRoom)
{
    // 100 - 2 * 6 = 88, so the two widths lie on either side of the limit.
    for (int width : {88, 89}) {   // the room of a 100-pixel item is 88
        SCOPED_TRACE(width);
        DibCanvas canvas(300, 30);
        Header_DeleteItem(header->m_hWnd, 0);
        AddItem(100, L"Range", 0, RedBitmap(canvas, width, 10));
        Draw(canvas);
        const bool fits = width == 88;
        // The two points are opposite corners of the drawn bitmap: it starts at x = 6 and ends at
        // 6 + 88 - 1 = 93, and its 10 rows are centred in 30, from 10 to 19.
        EXPECT_EQ(fits, canvas.Pixel(6, 10) == kRed);
        EXPECT_EQ(fits, canvas.Pixel(93, 19) == kRed);
        // A drawn bitmap takes the room from the title; one that is not keeps it.
        EXPECT_EQ(!fits, canvas.Contains(CRect(0, 1, 100, 29), kBlue));
    }
}

TEST_F(HeaderDrawing, TitlesAreBlueWhateverTheTextColour)
{
    // Green appears nowhere else in the drawing, so a single green pixel would show that this
    // colour was used.
    header->m_clrBtnText = RGB(0, 128, 0);
    AddItem(100, L"Range Gate");
    AddItem(80, L"Trigger");
    DibCanvas canvas(300, 30);
    Draw(canvas);
    EXPECT_TRUE(canvas.Contains(CRect(0, 1, 100, 29), kBlue));
    EXPECT_TRUE(canvas.Contains(CRect(100, 1, 180, 29), kBlue));
    EXPECT_FALSE(canvas.Contains(CRect(0, 0, 300, 30), RGB(0, 128, 0)));
}

TEST_F(HeaderDrawing, AlignmentFollowsTheFormatRightWinning)
{
    struct Case {
        int fmt;
        int expectLeftmost;   // where the title's leftmost pixel lies, roughly
    };
    auto leftmostBlue = [](DibCanvas& canvas) {
        // The outer loop runs over the columns, so the first hit is the leftmost title pixel.
        for (int x = 0; x < 200; ++x)
            for (int y = 1; y < 29; ++y)
                if (canvas.Pixel(x, y) == kBlue)
                    return x;
        return -1;
    };
    int positions[3] = {};
    // The two alignment flags are separate bits and can both be set; the last case checks which
    // one counts.
    const int formats[] = {HDF_LEFT, HDF_CENTER, HDF_RIGHT | HDF_CENTER};
    for (int i = 0; i < 3; ++i) {
        Header_DeleteItem(header->m_hWnd, 0);
        AddItem(200, L"Gate");
        HDITEMW item{};
        // With HDI_FORMAT alone the item keeps its text and width; only the left alignment given
        // by AddItem changes.
        item.mask = HDI_FORMAT;
        item.fmt = HDF_STRING | formats[i];
        Header_SetItem(header->m_hWnd, 0, &item);
        DibCanvas canvas(300, 30);
        Draw(canvas);
        positions[i] = leftmostBlue(canvas);
    }
    // The limits are loose because the width of the title depends on the font. In an item 200
    // wide, a centred title starts somewhat left of 100 and a right-aligned one near the end.
    EXPECT_LT(positions[0], 12);
    EXPECT_GT(positions[1], 60);
    EXPECT_LT(positions[1], 120);
    EXPECT_GT(positions[2], 140) << "right beats centre";
}

TEST_F(HeaderDrawing, PensThatCannotBeMadeLeaveOutOnlyTheLines)
{
    AddItem(100, L"Range", 2);
    AddItem(80, L"Trigger");
    AddItem(60, L"Hold");
    DibCanvas canvas(300, 30);
    {
        CGdiHandleHoard hoard;
        ASSERT_TRUE(hoard.Full()) << "pen creation never failed";
        Draw(canvas);
    }
    EXPECT_TRUE(canvas.Contains(CRect(100, 1, 180, 29), kBlue)) << "the titles are drawn";
    EXPECT_EQ(kFace, canvas.Pixel(270, 15));
    EXPECT_NE(kShadow, canvas.Pixel(100, 10)) << "no divider";
    EXPECT_NE(kCheckMarkColor, canvas.Pixel(22, 12)) << "no check mark";

    Draw(canvas);
    EXPECT_EQ(kShadow, canvas.Pixel(100, 10)) << "with pens again, the dividers";
    EXPECT_EQ(kCheckMarkColor, canvas.Pixel(22, 12)) << "and the mark";
}

TEST_F(HeaderDrawing, SystemColoursAreReadAgainOnAChange)
{
    header->m_clrBtnText = RGB(1, 2, 3);   // the other three are set apart by the fixture
    header->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), header->m_clrBtnFace);
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), header->m_clrBtnHighlight);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), header->m_clrBtnShadow);
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), header->m_clrBtnText);
}

TEST_F(HeaderDrawing, PaintsItsWindowOnlyWhereItIsInvalid)
{
    AddItem(100, L"A");
    AddItem(80, L"B");
    AddItem(60, L"C");
    // The same pixels are expected with and without the off-screen buffer.
    for (BOOL buffered : {TRUE, FALSE}) {
        SCOPED_TRACE(buffered);
        header->m_bDoubleBuffer = buffered;
        // Finishes any pending paint first; otherwise it would cover the red fill later and hide
        // what the partial paint did.
        header->UpdateWindow();
        HDC screen = ::GetDC(header->m_hWnd);
        RECT all = {0, 0, 300, 30};
        HBRUSH red = ::CreateSolidBrush(kRed);
        ::FillRect(screen, &all, red);
        ::DeleteObject(red);

        RECT right = {150, 0, 300, 30};
        // Only x from 150 on is invalid, and FALSE asks for no background erase. Red left of 150
        // must survive, while everything to the right is drawn anew.
        header->InvalidateRect(&right, FALSE);
        header->UpdateWindow();
        EXPECT_EQ(kRed, ::GetPixel(screen, 100, 10)) << "outside the invalid part: kept";
        EXPECT_EQ(kRed, ::GetPixel(screen, 149, 10));
        EXPECT_EQ(kShadow, ::GetPixel(screen, 180, 10)) << "the divider of item B";
        EXPECT_EQ(kHighlight, ::GetPixel(screen, 181, 10));
        EXPECT_EQ(kShadow, ::GetPixel(screen, 240, 10)) << "the frame";
        EXPECT_EQ(kFace, ::GetPixel(screen, 270, 10));
        // The first invalid column, one row below the frame line, shows that painting begins
        // exactly at the edge.
        EXPECT_EQ(kFace, ::GetPixel(screen, 150, 1));
        ::ReleaseDC(header->m_hWnd, screen);
    }
}

// Records the header's item clicks.
class ClickRecorder : public IXHeaderCtrlListener {
public:
    std::vector<std::pair<UINT_PTR, int>> clicks, doubleClicks;
    void OnItemClick(UINT_PTR context, int item) override { clicks.push_back({context, item}); }
    void OnItemDblClick(UINT_PTR context, int item) override { doubleClicks.push_back({context, item}); }
};

using HeaderClicks = ListFixture;

TEST_F(HeaderClicks, ReachTheListenerAndStillTheList)
{
    CRect item;
    list.m_Header.GetItemRect(1, &item);
    // The messages go to the header's own window, so the point is in its client coordinates.
    const LPARAM at = MAKELPARAM(Inside(item).x, Inside(item).y);
    auto click = [&] {
        list.m_Header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        list.m_Header.SendMessage(WM_LBUTTONUP, 0, at);
    };

    click();
    EXPECT_EQ(1, dlg.columnClicks) << "without a listener the list still reports the column click";

    ClickRecorder recorder;
    list.m_Header.m_pClickListener = &recorder;
    // An arbitrary value: finding it in the recorded pair shows that the context is handed back
    // unchanged.
    list.m_Header.m_ClickListenerContext = 0x77;
    click();
    // Once, although the list view passes the notification on to the dialog too.
    EXPECT_EQ((std::vector<std::pair<UINT_PTR, int>>{{0x77, 1}}), recorder.clicks);
    // One click before the listener was set and one after: the listener does not keep the click
    // from the dialog.
    EXPECT_EQ(2, dlg.columnClicks);

    list.m_Header.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    list.m_Header.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ((std::vector<std::pair<UINT_PTR, int>>{{0x77, 1}}), recorder.doubleClicks);
    // The recorder dies at the end of this test body, but TearDown destroys the window only
    // afterwards, so the header must not keep the pointer.
    list.m_Header.m_pClickListener = nullptr;
}

}  // namespace
