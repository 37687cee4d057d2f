// Device contexts and GDI wrappers: the point-font height, selections that
// hand back the previous object, and the tooltip tool that covers a window.
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(Drawing, PointFontHeightFollowsTheScreenResolution)
{
    CClientDC screen(nullptr);
    const int dpi = screen.GetDeviceCaps(LOGPIXELSY);
    for (int tenths : { 80, 90, 120, 145 }) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(tenths, L"Tahoma"));
        LOGFONTW lf;
        ASSERT_TRUE(font.GetLogFont(&lf));
        // Tenths of a point against 720, which is 72 points to the inch times ten: at 96 dpi, 80
        // gives 80 * 96 / 720 = 10.67, rounded by MulDiv to 11. The minus sign asks for character
        // height instead of cell height.
        EXPECT_EQ(-::MulDiv(tenths, dpi, 720), lf.lfHeight) << tenths;
        EXPECT_STREQ(L"Tahoma", lf.lfFaceName);
    }
}

TEST(Drawing, MemoryDcSelectionGivesBackThePreviousBitmap)
{
    CClientDC screen(nullptr);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 8, 4));
    CBitmap* previous = mem.SelectObject(&bitmap);
    ASSERT_NE(nullptr, previous);
    EXPECT_EQ(bitmap.m_hObject, ::GetCurrentObject(mem.m_hDC, OBJ_BITMAP));
    mem.FillSolidRect(0, 0, 8, 4, RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), mem.GetPixel(3, 2));
    // bitmap is declared after mem, so it is destroyed first, and GDI does not delete a bitmap
    // that is still selected into a DC. The old one has to go back before the scope ends.
    mem.SelectObject(previous);
    EXPECT_EQ(previous->m_hObject, ::GetCurrentObject(mem.m_hDC, OBJ_BITMAP));
    BITMAP bm;
    ASSERT_TRUE(bitmap.GetBitmap(&bm));   // still ours, not deleted by the temporary wrapper
    EXPECT_EQ(8, bm.bmWidth);
}

TEST(Drawing, WholeWindowToolKeepsCoveringAfterAResize)
{
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    CStatic chart;
    ASSERT_TRUE(chart.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 40), &frame, 10));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&chart));
    ASSERT_TRUE(tip.AddTool(&chart, L"first"));
    // The tool was added while the window was 50x40. A rectangle copied at that moment would now
    // be too small.
    chart.MoveWindow(0, 0, 200, 120);

    TOOLINFOW ti;
    ASSERT_TRUE(tip.GetToolInfo(&ti, &chart, 0));
    EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
    // With TTF_IDISHWND set, uId holds the window handle and not a number chosen by the caller.
    EXPECT_EQ((UINT_PTR)chart.m_hWnd, ti.uId);

    TTHITTESTINFOW hit{};
    hit.hwnd = chart.m_hWnd;
    hit.pt = { 150, 100 };          // only inside after the resize
    // The tooltip control needs the size of the embedded structure before it can fill it in on a
    // hit.
    hit.ti.cbSize = sizeof(TOOLINFOW);
    EXPECT_TRUE(tip.SendMessage(TTM_HITTESTW, 0, (LPARAM)&hit));

    tip.UpdateTipText(L"Wave:2, Sample:15, Value:-3.5", &chart);
    CString text;
    tip.GetText(text, &chart);
    EXPECT_EQ(CString(L"Wave:2, Sample:15, Value:-3.5"), text);
}

}  // namespace
