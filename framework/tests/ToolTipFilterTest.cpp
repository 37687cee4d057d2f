// EnableToolTips: pre-translated mouse messages ask OnToolHitTest for the
// tool under the pointer, and its text comes back through TTN_NEEDTEXT.
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

// Test window that divides its left half into rows 10 pixels high, each a tool of its own. It
// records the points it is asked about and counts text requests, so the test can tell a hit test
// from a text lookup.
class CCellWnd : public CWnd {
public:
    mutable std::vector<CPoint> asked;
    int textRequests = 0;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* ti) const override
    {
        asked.push_back(point);
        if (point.x >= 50)
            return -1;   // no tool on the right half
        // Integer division picks the row: y = 25 gives 2 * 1000 + 1 = 2001 and y = 45 gives 4001.
        // The added 1 keeps row 0 from producing id 0.
        INT_PTR id = point.y / 10 * 1000 + 1;
        ti->hwnd = m_hWnd;
        ti->uId = id;
        GetClientRect(&ti->rect);
        // No text is stored with the tool; the tooltip has to ask through TTN_NEEDTEXTW, which
        // ends up in OnToolTipText.
        ti->lpszText = LPSTR_TEXTCALLBACKW;
        return id;
    }
protected:
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* nm, LRESULT* result)
    {
        ++textRequests;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(nm);
        swprintf(info->szText, 80, L"cell %u", id);
        *result = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCellWnd, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CCellWnd::OnToolTipText)
END_MESSAGE_MAP()

struct FoundTip {
    HWND owner;
    HWND tip;
};

BOOL CALLBACK FindTip(HWND hWnd, LPARAM param)
{
    auto* found = reinterpret_cast<FoundTip*>(param);
    wchar_t cls[64];
    ::GetClassNameW(hWnd, cls, 64);
    // A thread can have several tooltip windows, so the owner is compared too. The owner is the
    // top-level frame, not the child that has the tools.
    if (_wcsicmp(cls, TOOLTIPS_CLASSW) == 0 && ::GetWindow(hWnd, GW_OWNER) == found->owner) {
        found->tip = hWnd;
        return FALSE;
    }
    return TRUE;
}

TEST(ToolTipFilter, HitTestNamesTheToolAndTheWindowSuppliesItsText)
{
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    CCellWnd cells;
    ASSERT_TRUE(cells.CreateEx(0, TestFrameClass(), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &frame, 5));
    cells.EnableToolTips(TRUE);

    auto moveTo = [&](int x, int y) {
        MSG msg{};
        msg.hwnd = cells.m_hWnd;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(x, y);
        // As in a real queued message, lParam holds client coordinates while pt holds screen
        // coordinates, hence the conversion below.
        msg.pt = { x, y };
        ::ClientToScreen(cells.m_hWnd, &msg.pt);
        return AfxPreTranslateChain(&msg, frame.m_hWnd);
    };

    EXPECT_FALSE(moveTo(10, 25));   // never consumed
    ASSERT_EQ(1u, cells.asked.size());
    EXPECT_EQ(CPoint(10, 25), cells.asked[0]);

    FoundTip found = { frame.m_hWnd, nullptr };
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindTip, (LPARAM)&found);
    ASSERT_NE(nullptr, found.tip);
    ASSERT_EQ(1, (int)::SendMessageW(found.tip, TTM_GETTOOLCOUNT, 0, 0));
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // Fills in the hwnd and uId of the single tool, which the TTM_GETTEXTW request below uses to
    // identify it.
    ASSERT_TRUE(::SendMessageW(found.tip, TTM_ENUMTOOLSW, 0, (LPARAM)&ti));
    EXPECT_EQ(2001u, ti.uId);
    EXPECT_EQ(cells.m_hWnd, ti.hwnd);

    wchar_t text[80] = {};
    ti.lpszText = text;
    ::SendMessageW(found.tip, TTM_GETTEXTW, 80, (LPARAM)&ti);
    EXPECT_STREQ(L"cell 2001", text);
    EXPECT_GE(cells.textRequests, 1);

    moveTo(10, 45);                 // another cell: the tool is replaced
    ASSERT_TRUE(::SendMessageW(found.tip, TTM_ENUMTOOLSW, 0, (LPARAM)&ti));
    EXPECT_EQ(4001u, ti.uId);
    EXPECT_EQ(1, (int)::SendMessageW(found.tip, TTM_GETTOOLCOUNT, 0, 0));

    moveTo(70, 45);                 // no tool there
    EXPECT_EQ(0, (int)::SendMessageW(found.tip, TTM_GETTOOLCOUNT, 0, 0));
}

}  // namespace
