// The resize tool on real windows under Wine: a 200 x 100 client holding
// A (10,10,110,60) with a -12 font and its child B (5,5,25,15), C without a
// font, and D (3,3,12,12) with a -13 font.
#include "WndResizeTool.h"

#include "GdiHandleHoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A child window that keeps the font it is given, and counts the times the
// font it held was already deleted when a new one arrived.
const wchar_t kProbeClass[] = L"ResizeToolProbe";
// Lives at file scope because the window procedure has no access to the fixture; SetUp sets it
// back to 0, so it counts within one test.
int g_deadFontsReplaced = 0;

LRESULT CALLBACK ProbeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT: {
        // A new window's GWLP_USERDATA is 0, so its first WM_SETFONT has no held font to check.
        // The check has to come before the store below, which overwrites the old handle.
        HGDIOBJ held = reinterpret_cast<HGDIOBJ>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        LOGFONTW font;
        // GetObjectW returns 0 for a handle that no longer names a GDI object, which is how a
        // deleted font shows.
        if (held && !::GetObjectW(held, sizeof(font), &font))
            ++g_deadFontsReplaced;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        return 0;
    }
    case WM_GETFONT:
        return ::GetWindowLongPtrW(hWnd, GWLP_USERDATA);
    default:
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

// Runs before each test. After the first call the class exists already and registering it fails;
// the result is ignored because the first registration serves the whole process.
void RegisterProbeClass()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kProbeClass;
    ::RegisterClassW(&wc);
}

// Reads the records the tool keeps.
class ProbeTool : public CWndResizeTool {
public:
    // Null when the tool has no record for the window. The tests dereference the result at once,
    // so ask only for windows that were attached.
    const ResizeChildInfo* Record(HWND hWnd) const
    {
        for (int i = 0; i < m_Children.GetCount(); ++i) {
            auto* record = static_cast<const ResizeChildInfo*>(m_Children.GetAt(i));
            if (record->hWnd == hWnd)
                return record;
        }
        return nullptr;
    }
    int Count() const { return m_Children.GetCount(); }
    HWND At(int i) const { return static_cast<const ResizeChildInfo*>(m_Children.GetAt(i))->hWnd; }
};

// The refused window is denied its font in both modes; refuseMove adds the refusal to move it.
// Both callbacks note the context, so a test can see that the tool passes it on.
class RefusingListener : public IWndResizeToolListener {
public:
    HWND refused = nullptr;
    bool refuseMove = false;
    UINT_PTR contextSeen = 0;
    BOOL CanMoveWindow(HWND window, UINT_PTR context) override
    {
        contextSeen = context;
        return !(refuseMove && window == refused);
    }
    BOOL CanScaleFont(HWND window, UINT_PTR context) override
    {
        contextSeen = context;
        return window != refused;
    }
};

RECT Rect(int left, int top, int right, int bottom)
{
    RECT r = {left, top, right, bottom};
    return r;
}

// RECT has no comparison operator, so rectangles are compared as text, which also puts the
// coordinates into a failure message.
std::string Show(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// The window's rectangle in its parent's client coordinates.
std::string Placed(HWND hWnd)
{
    // GetWindowRect answers in screen coordinates, and the mapping treats the RECT as two points.
    // With the parent at (50,50), A's corner goes from (60,60) back to (10,10).
    RECT r;
    ::GetWindowRect(hWnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&r), 2);
    return Show(r);
}

HFONT FontOf(HWND hWnd)
{
    return reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
}

// The height of the window's font; "none" without one, "deleted" when the
// handle no longer names a font.
std::string FontHeight(HWND hWnd)
{
    HFONT font = FontOf(hWnd);
    if (!font)
        return "none";
    LOGFONTW lf;
    if (!::GetObjectW(font, sizeof(lf), &lf))
        return "deleted";
    return std::to_string(lf.lfHeight);
}

class WndResizeToolTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterProbeClass();
        g_deadFontsReplaced = 0;
        parent = ::CreateWindowExW(0, kProbeClass, L"managed", WS_POPUP, 50, 50, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(parent, nullptr) << "CreateWindowExW failed with error " << ::GetLastError();
        a = Child(parent, 10, 10, 100, 50);
        b = Child(a, 5, 5, 20, 10);
        c = Child(parent, 120, 10, 70, 80);
        d = Child(parent, 3, 3, 9, 9);
        fontA = MakeFont(-12);
        fontD = MakeFont(-13);
        ::SendMessageW(a, WM_SETFONT, reinterpret_cast<WPARAM>(fontA), FALSE);
        ::SendMessageW(d, WM_SETFONT, reinterpret_cast<WPARAM>(fontD), FALSE);
    }
    void TearDown() override
    {
        ::DestroyWindow(parent);
        tool.reset();   // after the windows, which hold its fonts
        ::DeleteObject(fontA);
        ::DeleteObject(fontD);
    }
    static HWND Child(HWND owner, int x, int y, int w, int h)
    {
        return ::CreateWindowExW(0, kProbeClass, L"", WS_CHILD | WS_VISIBLE, x, y, w, h, owner, nullptr, nullptr,
                                 nullptr);
    }
    static HFONT MakeFont(int height)
    {
        LOGFONTW lf = {};
        lf.lfHeight = height;
        lstrcpyW(lf.lfFaceName, L"Tahoma");
        return ::CreateFontIndirectW(&lf);
    }

    std::unique_ptr<ProbeTool> tool = std::make_unique<ProbeTool>();
    HWND parent = nullptr, a = nullptr, b = nullptr, c = nullptr, d = nullptr;
    HFONT fontA = nullptr, fontD = nullptr;
};

TEST_F(WndResizeToolTest, LaysOutEveryWindowFromTheSizeAtAttachment)
{
    struct Step {
        const char* name;
        // Set in the second row only: the first one checks Resize without a parent, and the later
        // ones must keep working from that single attachment.
        bool attachFirst;
        int keepAspect;
        int cx, cy;
        BOOL result;
        // Keeping the aspect applies the smaller factor to both axes: 400 x 100 gives 2.0 and 1.0,
        // and both are expected as 1.0.
        double sx, sy;
        // Edges are scaled and truncated one by one, not the width: at half size D's 3 and 12
        // become 1 and 6, so it is 5 wide although half of 9 is 4.5. Returning to 200 x 100 must
        // give 3 again; scaling from the current 1 would give 2.
        RECT a, b, d;
        // Doubling the width alone leaves the fonts as they were. At half size -13 becomes -6.5,
        // truncated towards zero to -6.
        const char* fontA;
        const char* fontD;
    };
    // Each step starts from where the one before left the windows.
    const Step steps[] = {
        {"before Attach", false, 0, 400, 100, FALSE, 1.0, 1.0,
         Rect(10, 10, 110, 60), Rect(5, 5, 25, 15), Rect(3, 3, 12, 12), "-12", "-13"},
        {"twice as wide", true, 0, 400, 100, TRUE, 2.0, 1.0,
         Rect(20, 10, 220, 60), Rect(10, 5, 50, 15), Rect(6, 3, 24, 12), "-12", "-13"},
        {"half size, truncated", false, 0, 100, 50, TRUE, 0.5, 0.5,
         Rect(5, 5, 55, 30), Rect(2, 2, 12, 7), Rect(1, 1, 6, 6), "-6", "-6"},
        {"back to the first size", false, 0, 200, 100, TRUE, 1.0, 1.0,
         Rect(10, 10, 110, 60), Rect(5, 5, 25, 15), Rect(3, 3, 12, 12), "-12", "-13"},
        {"keep aspect", false, 1, 400, 100, TRUE, 1.0, 1.0,
         Rect(10, 10, 110, 60), Rect(5, 5, 25, 15), Rect(3, 3, 12, 12), "-12", "-13"},
        {"no height", false, 0, 200, 0, TRUE, 1.0, 0.0,
         Rect(10, 0, 110, 0), Rect(5, 0, 25, 0), Rect(3, 0, 12, 0), "0", "0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.attachFirst)
            tool->Attach(parent);
        tool->m_bKeepAspect = s.keepAspect;
        // Starts at -1, a value no step expects, so the comparison fails if Resize leaves the
        // factors unwritten, even where it returns FALSE.
        double sx = -1, sy = -1;
        EXPECT_EQ(tool->Resize(s.cx, s.cy, &sx, &sy), s.result);
        // Exact comparison works because 0.0, 0.5, 1.0 and 2.0 have exact binary forms.
        EXPECT_EQ(sx, s.sx);
        EXPECT_EQ(sy, s.sy);
        EXPECT_EQ(Placed(a), Show(s.a));
        EXPECT_EQ(Placed(b), Show(s.b));
        EXPECT_EQ(Placed(d), Show(s.d));
        EXPECT_EQ(FontHeight(a), s.fontA);
        EXPECT_EQ(FontHeight(d), s.fontD);
        EXPECT_EQ(FontOf(c), nullptr) << "a window without a font keeps none";
        EXPECT_EQ(FontOf(b), nullptr);
    }
    // Stays 0 only if a window receives its new font before the tool deletes the one it held.
    EXPECT_EQ(g_deadFontsReplaced, 0) << "a window held a deleted font when it got its next one";
    EXPECT_EQ(tool->Resize(200, 100, nullptr, nullptr), TRUE) << "the factors are optional";
}

TEST_F(WndResizeToolTest, NegativeCoordinatesAreTruncatedTowardZero)
{
    HWND e = Child(parent, -5, -3, 20, 10);   // (-5,-3,15,7), partly outside the client area
    tool->Attach(parent);
    ASSERT_TRUE(tool->Resize(100, 50, nullptr, nullptr));
    EXPECT_EQ(Placed(e), "(-2,-1,7,3)") << "rounding down would give (-3,-2,7,3)";
}

TEST_F(WndResizeToolTest, RecordsDepthFirstInChildOrder)
{
    tool->Attach(parent);
    ASSERT_EQ(tool->Count(), 4);
    const HWND expected[] = {a, b, c, d};   // B, A's child, right after A
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tool->At(i), expected[i]) << "record " << i;
    EXPECT_EQ(Show(tool->Record(b)->rcOriginal), "(5,5,25,15)") << "relative to its own parent";
    EXPECT_EQ(tool->Record(a)->lfOriginal.lfHeight, -12);
    EXPECT_EQ(tool->Record(c)->lfOriginal.lfHeight, 0);
    EXPECT_EQ(tool->Record(c)->lfOriginal.lfFaceName[0], 0) << "all zeros without a font";
    // A scaled font does not exist until a resize makes one.
    EXPECT_EQ(tool->Record(a)->hScaledFont, nullptr);
}

TEST_F(WndResizeToolTest, DestroyedWindowIsSkippedAndTheOthersMove)
{
    tool->Attach(parent);
    ::DestroyWindow(b);
    // B's record still holds a handle that names no window; this must neither fail the call nor
    // stop the records after it.
    EXPECT_TRUE(tool->Resize(400, 100, nullptr, nullptr));
    EXPECT_EQ(Placed(a), "(20,10,220,60)");
    EXPECT_EQ(Placed(d), "(6,3,24,12)");
}

TEST_F(WndResizeToolTest, ListenerKeepsAWindowOrItsFont)
{
    struct Case {
        const char* name;
        bool refuseMove;
        const char* a;
        const char* b;
    };
    // Factor 0.5 on both axes. B's rectangle is relative to A, so it shrinks to (2,2,12,7) whether
    // or not A moves.
    const Case cases[] = {
        {"refuses the move", true, "(10,10,110,60)", "(2,2,12,7)"},
        {"refuses the font only", false, "(5,5,55,30)", "(2,2,12,7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingListener listener;
        listener.refused = a;
        listener.refuseMove = c.refuseMove;
        tool->Attach(parent);
        tool->m_pListener = &listener;
        tool->m_ListenerContext = 77;
        EXPECT_TRUE(tool->Resize(100, 50, nullptr, nullptr));
        EXPECT_EQ(Placed(a), c.a);
        EXPECT_EQ(Placed(b), c.b) << "its children are asked on their own";
        // Compares handles, not heights: a copy of the font with the same height would fail here.
        EXPECT_EQ(FontOf(a), fontA) << "A keeps its own font";
        EXPECT_EQ(FontHeight(d), "-6");
        EXPECT_EQ(listener.contextSeen, 77u);
        // The listener dies at the end of this round, so the tool must let go of it first. Without
        // it the next call can also put A back.
        tool->m_pListener = nullptr;
        // Brings the rectangles back to full size for the next round. The fixture's own fonts are
        // then handed back, since the next round compares A's font with fontA by handle.
        EXPECT_TRUE(tool->Resize(200, 100, nullptr, nullptr));
        ::SendMessageW(a, WM_SETFONT, reinterpret_cast<WPARAM>(fontA), FALSE);
        ::SendMessageW(d, WM_SETFONT, reinterpret_cast<WPARAM>(fontD), FALSE);
    }
}

TEST_F(WndResizeToolTest, AttachingAgainKeepsTheFontsTheWindowsHold)
{
    tool->Attach(parent);
    ASSERT_TRUE(tool->Resize(100, 50, nullptr, nullptr));
    ::SetWindowPos(parent, nullptr, 0, 0, 100, 50, SWP_NOMOVE | SWP_NOZORDER);
    // The parent was shrunk first because the base size is taken from it here: 100 x 50 now counts
    // as factor 1.
    tool->Attach(parent);
    EXPECT_EQ(FontHeight(a), "-6") << "the font A holds is still alive";
    EXPECT_EQ(FontHeight(d), "-6");
    EXPECT_EQ(tool->Record(a)->lfOriginal.lfHeight, -6);
    EXPECT_EQ(tool->Record(d)->lfOriginal.lfHeight, -6);

    double sx = 0, sy = 0;
    ASSERT_TRUE(tool->Resize(200, 100, &sx, &sy));
    EXPECT_EQ(sx, 2.0);
    EXPECT_EQ(FontHeight(a), "-12");
    // D went from -13 to -6 and then to -12; the unit lost to truncation does not come back,
    // because the second attachment recorded -6.
    EXPECT_EQ(FontHeight(d), "-12") << "made from the new record: -6 doubled";
    // B was recorded as (2,2,12,7), and each edge is doubled.
    EXPECT_EQ(Placed(b), "(4,4,24,14)") << "from the rectangles recorded at 100 x 50";
    EXPECT_EQ(g_deadFontsReplaced, 0);
}

TEST_F(WndResizeToolTest, RepaintsEveryWindowOnceMoved)
{
    // A window that clips its children stops a plain invalidation on its way
    // down: its children, moved without redrawing, would stay unpainted.
    ::SetWindowLongW(a, GWL_STYLE, ::GetWindowLongW(a, GWL_STYLE) | WS_CLIPCHILDREN);
    ::ShowWindow(parent, SW_SHOWNOACTIVATE);
    tool->Attach(parent);
    ::RedrawWindow(parent, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    ::SetWindowPos(parent, nullptr, 0, 0, 400, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(parent, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    // Growing the parent invalidates it, hence the second validation above. B has to start without
    // an update region, or the check after Resize would prove nothing.
    ASSERT_FALSE(::GetUpdateRect(b, nullptr, FALSE));

    ASSERT_TRUE(tool->Resize(400, 100, nullptr, nullptr));
    for (HWND w : {parent, a, b, c, d})
        EXPECT_TRUE(::GetUpdateRect(w, nullptr, FALSE)) << "window " << w << " waits to be painted";
    // WM_SETREDRAW with FALSE clears the visible style in the default window procedure, so a
    // window left that way would report itself hidden.
    EXPECT_TRUE(::IsWindowVisible(parent)) << "drawing is switched back on";
}

TEST_F(WndResizeToolTest, ZeroBaseSizeKeepsFactorOne)
{
    ::SetWindowPos(parent, nullptr, 0, 0, 0, 100, SWP_NOMOVE | SWP_NOZORDER);
    tool->Attach(parent);
    double sx = 0, sy = 0;
    // The base width is 0, so 300 / 0 is never used and the horizontal factor stays 1.0; the
    // height still gives 50 / 100.
    ASSERT_TRUE(tool->Resize(300, 50, &sx, &sy));
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 0.5);
    EXPECT_EQ(Placed(a), "(10,5,110,30)");
    EXPECT_EQ(FontHeight(a), "-6");
}

TEST_F(WndResizeToolTest, FontThatCannotBeMadeLeavesTheCurrentOne)
{
    tool->Attach(parent);
    ASSERT_TRUE(tool->Resize(100, 50, nullptr, nullptr));
    HFONT halfA = FontOf(a);
    bool resized, full;
    HFONT afterA;
    {
        // No further font can be made while it lives.
        CGdiHandleHoard hoard;
        full = hoard.Full();
        resized = tool->Resize(400, 100, nullptr, nullptr);
        afterA = FontOf(a);
    }
    ASSERT_TRUE(full) << "font creation never failed";
    EXPECT_TRUE(resized);
    EXPECT_EQ(Placed(a), "(20,10,220,60)") << "the windows still move";
    EXPECT_EQ(afterA, halfA) << "A keeps the font it had";
    EXPECT_EQ(FontHeight(a), "-6") << "and that font is still alive";

    ASSERT_TRUE(tool->Resize(200, 100, nullptr, nullptr));
    EXPECT_EQ(FontHeight(a), "-12") << "the next resize makes its font again";
}

} // namespace
