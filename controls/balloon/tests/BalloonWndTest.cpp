/*
 * Drives a real balloon window by sending it messages directly, then reads its list, opacity,
 * rectangles and region. Tick sends the timer messages itself, so countdown steps of 500 ms and
 * fade steps of 17 alpha pass without waiting. The fixture builds owner, field and balloon in that
 * order before each test, since the balloon is created against the field. ProbeBalloon exposes the
 * state, and a window hook records the end of a window.
 */
#include "BalloonWnd.h"
#include "BalloonWndClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Reads the balloon's state that the tests judge.
class ProbeBalloon : public CBalloonWnd {
public:
    int Count() const { return m_listEntries.GetCount(); }
    BalloonEntry* Entry(int i) const { return static_cast<BalloonEntry*>(m_listEntries.GetAt(i)); }
    int Alpha() const { return m_nAlpha; }
    CRect CloseRect() const { return m_rcClose; }
    BOOL MouseInside() const { return m_bMouseInside; }
    BOOL CloseHot() const { return m_bCloseHot; }

    // How deep position changes of the window have nested.
    int positionDepth = 0;
    int deepestPositionChange = 0;
    // The depth goes up before the base class handles the message and down after it, so a position
    // change made inside that handling is seen at depth 2.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_WINDOWPOSCHANGING)
            return CBalloonWnd::WindowProc(message, wParam, lParam);
        deepestPositionChange = std::max(deepestPositionChange, ++positionDepth);
        LRESULT result = CBalloonWnd::WindowProc(message, wParam, lParam);
        --positionDepth;
        return result;
    }
};

// Gives -1, outside the 0 to 255 of a real alpha, when the window has no layered attributes or its
// alpha is not in use, so a comparison with an expected opacity fails.
int LayeredAlpha(HWND hWnd)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!::GetLayeredWindowAttributes(hWnd, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA))
        return -1;
    return alpha;
}

// What the balloon's user data held when its window got WM_NCDESTROY.
HWND g_watched = nullptr;
// Starts at -1 so that a WM_NCDESTROY that was never seen differs from user data cleared to 0.
LONG_PTR g_userDataAtEnd = -1;

// A WH_CALLWNDPROC hook runs before the window procedure gets the message, so the value read here
// is what the earlier steps of the destruction left.
LRESULT CALLBACK WatchDestruction(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && msg->hwnd == g_watched && msg->message == WM_NCDESTROY)
        g_userDataAtEnd = ::GetWindowLongPtrW(msg->hwnd, GWLP_USERDATA);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class BalloonWndTest : public testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on three existing
    // windows. The focus goes to the field before the balloon exists, which lets a test see
    // whether showing the balloon moves it.
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                   nullptr));
        ASSERT_TRUE(field.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20, owner,
                                   (HMENU)100));
        ::SetForegroundWindow(owner);
        ::SetFocus(field);
        ASSERT_TRUE(CreateBalloonWindow(&balloon, field));
    }

    // SendMessage returns after the window procedure has handled the tick, so its effect can be
    // checked on the next line.
    void Tick(UINT_PTR timer, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            balloon.SendMessage(WM_TIMER, timer, 0);
    }

    void Show(LPCWSTR title, LPCWSTR text, int icon = TTI_ERROR)
    {
        balloon.ShowMessage(CPoint(150, 160), title, text, icon);
    }

    CRect WindowRect() const
    {
        CRect rc;
        balloon.GetWindowRect(rc);
        return rc;
    }

    CWnd owner;
    CWnd field;
    ProbeBalloon balloon;
};

}  // namespace

TEST_F(BalloonWndTest, ShowsShapedAtTheAnchorWithoutTakingTheFocus)
{
    Show(L"Data Invalid", L"MinValue Must >= 1");

    EXPECT_TRUE(balloon.IsWindowVisible());
    EXPECT_EQ(::GetFocus(), field.m_hWnd);
    EXPECT_NE(::GetActiveWindow(), balloon.m_hWnd);
    EXPECT_EQ(LayeredAlpha(balloon), 255);
    EXPECT_EQ(::GetWindow(balloon, GW_OWNER), owner.m_hWnd);

    const CRect rc = WindowRect();
    EXPECT_EQ(rc.TopLeft(), CPoint(150, 160));
    EXPECT_EQ(rc.Width() % 4, 0);
    EXPECT_EQ(balloon.CloseRect(), CRect(rc.Width() - 30, 32, rc.Width() - 10, 52));
    ASSERT_EQ(balloon.Count(), 1);
    EXPECT_GT(balloon.Entry(0)->m_nTextWidth, 0);
    // The 14 pixels follow the text because title and text together reach below the icon; with a
    // shorter text the icon's bottom would set the height.
    EXPECT_EQ(rc.Height(), balloon.Entry(0)->m_rcText.bottom + 8 + 6);

    // The shape: the key-coloured corners are cut away, the tail and body stay.
    HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(balloon, rgn), ERROR);
    EXPECT_FALSE(::PtInRegion(rgn, 0, 0));                  // above the body, left of the tail
    EXPECT_FALSE(::PtInRegion(rgn, 34, 5));                 // right of the tail's slope
    EXPECT_TRUE(::PtInRegion(rgn, 22, 10));                 // inside the tail
    EXPECT_TRUE(::PtInRegion(rgn, rc.Width() / 2, rc.Height() / 2));
    EXPECT_FALSE(::PtInRegion(rgn, 0, rc.Height() - 1));    // round corner
    ::DeleteObject(rgn);
}

TEST_F(BalloonWndTest, SameTitleAndTextRefreshesOthersStackNewestFirst)
{
    Show(L"Input Error", L"Invalid character 'a'", TTI_WARNING);
    Tick(CBalloonWnd::kCountdownTimer, 3);
    Show(L"Data Invalid", L"MaxValue Must <= 90");
    ASSERT_EQ(balloon.Count(), 2);
    EXPECT_EQ(balloon.Entry(0)->m_strTitle, L"Data Invalid");
    EXPECT_EQ(balloon.Entry(1)->m_nRemaining, 3500u);

    // Same title and text with another icon: the entry moves to the front, takes the new icon and
    // gets its full 5000 ms back instead of being added again.
    Show(L"Input Error", L"Invalid character 'a'", TTI_ERROR);
    ASSERT_EQ(balloon.Count(), 2);
    EXPECT_EQ(balloon.Entry(0)->m_strText, L"Invalid character 'a'");
    EXPECT_EQ(balloon.Entry(0)->m_nIcon, TTI_ERROR);
    EXPECT_EQ(balloon.Entry(0)->m_nRemaining, 5000u);

    Show(L"Input Error", L"Invalid character 'A'");   // case matters
    EXPECT_EQ(balloon.Count(), 3);
    EXPECT_EQ(balloon.Entry(0)->m_strText, L"Invalid character 'A'");
}

TEST_F(BalloonWndTest, MessageLastsTenTicksThenFadesInFifteenSteps)
{
    Show(L"Data Invalid", L"MinValue Must >= 10");
    Tick(CBalloonWnd::kCountdownTimer, 9);
    EXPECT_EQ(balloon.Entry(0)->m_nRemaining, 500u);
    EXPECT_EQ(LayeredAlpha(balloon), 255);

    Tick(CBalloonWnd::kCountdownTimer);   // expired: the fade begins
    // The spent entry stays in the list during the fade and goes when the balloon hides.
    EXPECT_EQ(balloon.Entry(0)->m_nRemaining, 0u);
    EXPECT_TRUE(balloon.IsWindowVisible());

    struct Step { int tick; int alpha; };
    // A tick takes 17 off 255: after 7 ticks 255 - 119 = 136 is left, after 14 it is 17, and the
    // fifteenth reaches 0. The ticks are totals, so the loop sends the differences 1, 1, 5 and 7.
    const Step steps[] = {{1, 238}, {2, 221}, {7, 136}, {14, 17}};
    int done = 0;
    for (const Step& s : steps) {
        Tick(CBalloonWnd::kFadeTimer, s.tick - done);
        done = s.tick;
        EXPECT_EQ(LayeredAlpha(balloon), s.alpha) << "fade tick " << s.tick;
        EXPECT_TRUE(balloon.IsWindowVisible()) << "fade tick " << s.tick;
    }
    Tick(CBalloonWnd::kFadeTimer);
    EXPECT_FALSE(balloon.IsWindowVisible());
    EXPECT_EQ(balloon.Count(), 0);
}

TEST_F(BalloonWndTest, ShrinksToTheNewerMessageWhenTheOlderExpires)
{
    Show(L"Data Invalid", L"A much longer message that makes the balloon wide");
    Tick(CBalloonWnd::kCountdownTimer, 4);   // 2 s later
    Show(L"Input Error", L"'x'");
    const CRect both = WindowRect();

    // The older message has now had ten ticks, 5000 - 5000 = 0, and the newer one six, 5000 - 3000
    // = 2000. The spent entry still counts in the list but no longer takes room in the window.
    Tick(CBalloonWnd::kCountdownTimer, 6);   // the older one runs out
    const CRect newer = WindowRect();
    EXPECT_TRUE(balloon.IsWindowVisible());
    EXPECT_LT(newer.Width(), both.Width());
    EXPECT_LT(newer.Height(), both.Height());
    EXPECT_EQ(newer.TopLeft(), both.TopLeft());
    ASSERT_EQ(balloon.Count(), 2);
    EXPECT_EQ(balloon.Entry(0)->m_nRemaining, 2000u);
    EXPECT_EQ(balloon.Entry(1)->m_nRemaining, 0u);
}

TEST_F(BalloonWndTest, PointerHoldsAFadingBalloonAndLeavingGivesTwoSecondsMore)
{
    Show(L"Data Invalid", L"MinValue Must >= 1");
    Show(L"Data Invalid", L"MaxValue Must <= 90");
    balloon.Entry(0)->m_nRemaining = 4000;
    balloon.Entry(1)->m_nRemaining = 500;
    Tick(CBalloonWnd::kFadeTimer, 3);
    EXPECT_EQ(LayeredAlpha(balloon), 204);

    balloon.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 40));
    EXPECT_TRUE(balloon.MouseInside());
    EXPECT_EQ(LayeredAlpha(balloon), 255);
    EXPECT_EQ(balloon.Alpha(), 255);

    balloon.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(balloon.MouseInside());
    EXPECT_EQ(balloon.Entry(0)->m_nRemaining, 4000u);
    // Leaving raises a shorter remaining time to 2000 ms and keeps a longer one: 500 becomes 2000,
    // 4000 stays. Four ticks then use up this entry, while the other has 2000 left and keeps the
    // balloon up.
    EXPECT_EQ(balloon.Entry(1)->m_nRemaining, 2000u);
    Tick(CBalloonWnd::kCountdownTimer, 4);
    EXPECT_EQ(balloon.Entry(1)->m_nRemaining, 0u);
    EXPECT_TRUE(balloon.IsWindowVisible());
}

TEST_F(BalloonWndTest, CloseButtonTracksThePointerAndHidesOnRelease)
{
    Show(L"Data Invalid", L"MinValue Must >= 1");
    Show(L"Input Error", L"Invalid character '.'");
    const CPoint inside = balloon.CloseRect().CenterPoint();

    balloon.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
    EXPECT_TRUE(balloon.CloseHot());
    balloon.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 40));
    EXPECT_FALSE(balloon.CloseHot());

    // No button-down is sent: the release alone counts, and its position decides. A release over
    // the close button drops both messages at once.
    balloon.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 40));
    EXPECT_TRUE(balloon.IsWindowVisible());
    balloon.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    EXPECT_FALSE(balloon.IsWindowVisible());
    EXPECT_EQ(balloon.Count(), 0);

    Show(L"Input Error", L"Invalid character '-'");
    EXPECT_TRUE(balloon.IsWindowVisible());
    EXPECT_EQ(balloon.Count(), 1);
}

TEST_F(BalloonWndTest, FocusLossFadesOnlyWhenSwitchedOn)
{
    // The order matters: the TRUE round leaves a fade running, which the ticks after the loop
    // finish. In that round the list empties at once, while the window stays visible until its
    // alpha runs out.
    for (BOOL fade : {FALSE, TRUE}) {
        SCOPED_TRACE(fade ? "fade on focus loss" : "kept on focus loss");
        balloon.m_bFadeOnFocusLoss = fade;
        Show(L"Data Invalid", L"MinValue Must >= 1");
        balloon.SendMessage(WM_KILLFOCUS, (WPARAM)field.m_hWnd);
        EXPECT_EQ(balloon.Count(), fade ? 0 : 1);
        EXPECT_TRUE(balloon.IsWindowVisible());
    }
    Tick(CBalloonWnd::kFadeTimer, 15);
    EXPECT_FALSE(balloon.IsWindowVisible());
}

TEST_F(BalloonWndTest, HiddenOwnerHidesTheBalloonOnItsNextMove)
{
    Show(L"Data Invalid", L"MinValue Must >= 1");
    // Hiding an owner with ShowWindow leaves the windows it owns visible, so the balloon has to
    // notice by itself when it handles a position change.
    owner.ShowWindow(SW_HIDE);
    balloon.deepestPositionChange = 0;
    balloon.SetWindowPos(nullptr, 200, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(balloon.IsWindowVisible());
    EXPECT_EQ(balloon.Count(), 0);
    // The hide inside the move changes the position once more, and only once.
    EXPECT_EQ(balloon.deepestPositionChange, 2);
}

TEST_F(BalloonWndTest, WindowAndObjectMayEndInEitherOrder)
{
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, WatchDestruction, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);

    // The object goes first, while its window is up and its owner hidden
    // (so the destruction's position change asks the object to hide): the
    // window goes with it and no longer points at it.
    auto early = std::make_unique<ProbeBalloon>();
    ASSERT_TRUE(CreateBalloonWindow(early.get(), field));
    early->ShowMessage(CPoint(10, 10), L"Data Invalid", L"MinValue Must >= 1", TTI_ERROR);
    g_watched = early->m_hWnd;
    g_userDataAtEnd = -1;
    owner.ShowWindow(SW_HIDE);
    early.reset();
    EXPECT_FALSE(::IsWindow(g_watched));
    EXPECT_EQ(g_userDataAtEnd, 0);
    // The owner must be visible again, or the next message would be hidden as soon as the
    // balloon's position changes.
    owner.ShowWindow(SW_SHOWNOACTIVATE);

    // The owner goes first: the balloon's window goes with it, and the
    // object makes a new one when asked again.
    Show(L"Data Invalid", L"MinValue Must >= 1");
    g_watched = balloon.m_hWnd;
    g_userDataAtEnd = -1;
    // Destroying the owner makes Windows destroy the balloon's window, which it owns, without a
    // call on the balloon object.
    field.DestroyWindow();
    owner.DestroyWindow();
    EXPECT_FALSE(::IsWindow(g_watched));
    EXPECT_EQ(g_userDataAtEnd, 0);
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(balloon.m_hWnd, nullptr);
    EXPECT_EQ(balloon.Count(), 0);
    Show(L"Data Invalid", L"ignored without a window");
    EXPECT_EQ(balloon.Count(), 0);

    ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(field.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner, (HMENU)100));
    ASSERT_TRUE(CreateBalloonWindow(&balloon, field));
    Show(L"Data Invalid", L"MaxValue Must <= 90");
    EXPECT_TRUE(balloon.IsWindowVisible());
    ASSERT_EQ(balloon.Count(), 1);
}
