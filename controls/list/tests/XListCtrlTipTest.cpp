// One tooltip per cell: its tool id, its text from the record or the cell,
// and the copy into the notification's fixed buffer, wide and narrow.
#include "ListFixture.h"
#include "TipTextCopy.h"

#include <string>

namespace {

// The tests reach the list's tip code by a direct hit test, by a hand-made text request, or by
// mouse messages that bring up a real tooltip. The expected tool ids follow row * 1000 + column +
// 1: cell (2, 1) is 2002 and cell (0, 0) is 1, so no cell has id 0.
class TipTest : public ListFixture {
public:
    void SetUp() override
    {
        ListFixture::SetUp();
        ASSERT_TRUE(tip.Create(&dlg));
    }

    // Puts the cursor over the cell and lets the thread see it, as the
    // message that asks for a tip would.
    void PointAt(int row, int column)
    {
        CPoint p = Inside(Cell(row, column));
        list.ClientToScreen(&p);
        ASSERT_TRUE(::SetCursorPos(p.x, p.y));
        // GetMessagePos reports where the cursor was for the last message retrieved, so moving the
        // cursor alone does not change it. The empty message gives the loop below something to
        // fetch at the new position.
        list.PostMessage(WM_NULL);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        const DWORD pos = ::GetMessagePos();
        // The halves are cast to short because screen coordinates are negative on a monitor left
        // of or above the primary one.
        ASSERT_EQ(p, CPoint((short)LOWORD(pos), (short)HIWORD(pos)));
    }

    // TTN_NEEDTEXTW from the tooltip control for the tool of the cell under the cursor.
    BOOL AskWide(NMTTDISPINFOW& info, UINT_PTR id)
    {
        // Clearing the whole structure leaves szText empty, so text found there afterwards was
        // written by the handler during this request.
        info = NMTTDISPINFOW{};
        info.hdr.hwndFrom = tip.m_hWnd;
        info.hdr.idFrom = id;
        info.hdr.code = TTN_NEEDTEXTW;
        return (BOOL)list.SendMessage(WM_NOTIFY, id, (LPARAM)&info);
    }

    CToolTipCtrl tip;
};

TEST_F(TipTest, OneToolPerCell)
{
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(2002, list.OnToolHitTest(Inside(Cell(2, 1)), &ti));
    EXPECT_EQ(list.m_hWnd, ti.hwnd);
    EXPECT_EQ(2002u, ti.uId);
    EXPECT_EQ(LPSTR_TEXTCALLBACKW, ti.lpszText);
    CRect client;
    list.GetClientRect(&client);
    // The tool's rectangle is the whole client area, not the cell, so only the id tells one cell's
    // tool from another's.
    EXPECT_EQ(client, CRect(ti.rect));
    EXPECT_EQ(1, list.OnToolHitTest(Inside(Cell(0, 0)), &ti));
    EXPECT_EQ(3003, list.OnToolHitTest(Inside(Cell(3, 2)), &ti));
    EXPECT_EQ(-1, list.OnToolHitTest(CPoint(client.right - 3, client.bottom - 3), &ti)) << "no cell";
}

TEST_F(TipTest, TextComesFromTheRecordOrTheCell)
{
    struct Case {
        const char* name;
        CString cellText, tipText;
        CString expected;   // empty: no text filled
    };
    const CString hundred(L'7', 100);
    const Case cases[] = {
        {"the cell's text", L"30.00", L"", L"30.00"},
        {"the record's tip first", L"30.00", L"Trigger threshold", L"Trigger threshold"},
        {"cut to 79", L"x", hundred, CString(L'7', 79)},
        {"line breaks kept", L"x", L"one\r\ntwo", L"one\r\ntwo"},
        {"nothing", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.SetItemText(2, 1, c.cellText);
        list.GetCellData(2, 1)->tipText = c.tipText;
        PointAt(2, 1);
        // Back to no maximum width before each request, so a width left by the previous case
        // cannot pass for one set now. A tooltip needs a maximum width to show line breaks; the
        // handler sets 5000 when it fills text and leaves -1 when it has none.
        tip.SetMaxTipWidth(-1);
        NMTTDISPINFOW info;
        EXPECT_FALSE(AskWide(info, 2002)) << "others may still see it";
        EXPECT_EQ(c.expected, CString(info.szText));
        EXPECT_EQ(c.expected.IsEmpty() ? -1 : 5000, (int)tip.SendMessage(TTM_GETMAXTIPWIDTH));
    }
}

TEST_F(TipTest, TheListViewsOwnTooltipGetsNoText)
{
    PointAt(2, 1);   // a cell with text
    NMTTDISPINFOW info;
    // Id 0 matches no cell, so the request stays empty although the cursor is over a cell that has
    // text.
    AskWide(info, 0);
    EXPECT_EQ(CString(), CString(info.szText));
}

TEST_F(TipTest, NarrowTipIsConvertedWithinTheBuffer)
{
    // The narrow conversion is expected to follow the thread's locale, which outlives the test
    // unless it is put back. The code page check below is an EXPECT, so a mismatch still reaches
    // the restore.
    const LCID previous = ::GetThreadLocale();
    ASSERT_TRUE(::SetThreadLocale(MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT)));
    CPINFOEXW cp{};
    ::GetCPInfoExW(CP_THREAD_ACP, 0, &cp);
    EXPECT_EQ(936u, cp.CodePage);

    const CString chinese(L'\u95e8', 79);   // two bytes each in code page 936
    list.GetCellData(1, 2)->tipText = chinese;
    PointAt(1, 2);
    NMTTDISPINFOA info{};
    // With no zero byte in the buffer beforehand, strlen can stop at 78 only if the handler wrote
    // the terminator there. Of the 80 bytes one is for the terminator; 39 characters take 78 of
    // the other 79, and the odd byte cannot hold half a character.
    memset(info.szText, 'X', sizeof(info.szText));
    info.hdr.hwndFrom = tip.m_hWnd;
    info.hdr.idFrom = 1003;
    info.hdr.code = TTN_NEEDTEXTA;
    list.SendMessage(WM_NOTIFY, 1003, (LPARAM)&info);
    ::SetThreadLocale(previous);

    EXPECT_EQ(78u, strlen(info.szText)) << "39 whole characters and the terminator";
    wchar_t back[80] = {};
    EXPECT_EQ(39, ::MultiByteToWideChar(936, 0, info.szText, 78, back, 80));
    EXPECT_EQ(CString(L'\u95e8', 39), CString(back));
}

// The tooltip control of this thread that holds the given tool, if any.
HWND FindTipWithTool(HWND owner, UINT_PTR id)
{
    // Carries the arguments and the result through the LPARAM, since a lambda used as a Windows
    // callback cannot capture.
    struct Search {
        HWND owner;
        UINT_PTR id;
        HWND found;
    } search = {owner, id, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        wchar_t name[32] = {};
        ::GetClassNameW(hWnd, name, 32);
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = s->owner;
        ti.uId = s->id;
        // The class name is tested first because messages in the WM_USER range mean something
        // different to each window class.
        if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0 && ::SendMessageW(hWnd, TTM_GETTOOLINFOW, 0, (LPARAM)&ti)) {
            s->found = hWnd;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&search);
    return search.found;
}

TEST_F(TipTest, MovingOverACellGivesItsTipThroughTheFrameworksTooltip)
{
    list.GetCellData(2, 1)->tipText = L"Trigger of gate 2";
    PointAt(2, 1);
    const CPoint at = Inside(Cell(2, 1));
    // Posted after PointAt, whose own loop would otherwise dispatch it directly and leave nothing
    // for the dialog-style loop to process.
    list.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    PumpLikeTheDialogLoop();
    HWND tipWnd = FindTipWithTool(list.m_hWnd, 2002);
    ASSERT_NE(nullptr, tipWnd) << "the cell's tool is in place";
    wchar_t text[100] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = list.m_hWnd;
    ti.uId = 2002;
    ti.lpszText = text;
    ::SendMessageW(tipWnd, TTM_GETTEXTW, 100, (LPARAM)&ti);
    EXPECT_EQ(CString(L"Trigger of gate 2"), CString(text));

    // Another cell: another tool.
    PointAt(3, 2);
    const CPoint next = Inside(Cell(3, 2));
    list.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(next.x, next.y));
    PumpLikeTheDialogLoop();
    EXPECT_EQ(tipWnd, FindTipWithTool(list.m_hWnd, 3003));
    // The same tooltip window now holds the new cell's tool, and the tool of the cell left behind
    // is gone.
    EXPECT_EQ(nullptr, FindTipWithTool(list.m_hWnd, 2002));
}

TEST(TipTextCopy, WholeCharactersAlwaysTerminated)
{
    char narrow[8];
    EXPECT_EQ(7, CopyTipTextNarrow(1252, L"abcdefghij", 10, narrow, 8));
    EXPECT_STREQ("abcdefg", narrow);
    EXPECT_EQ(6, CopyTipTextNarrow(936, L"\u95e8\u95e8\u95e8\u95e8", 4, narrow, 8));
    // The call before left 'g' at this index, so the zero was written by this one. Four characters
    // need 8 bytes and only 7 are free, so three are copied.
    EXPECT_EQ(0, narrow[6]);
    EXPECT_EQ(4, CopyTipTextNarrow(936, L"a\u95e8b", 3, narrow, 8));
    EXPECT_STREQ("", (CopyTipTextNarrow(936, L"\u95e8", 1, narrow, 2), narrow)) << "no room for one character";

    wchar_t wide[4];
    // wchar_t has 16 bits on Windows, so this is four units. A buffer of 4 has room for three and
    // the terminator, which would cut the pair in half; the copy stops at 2.
    const wchar_t pair[] = L"ab\U0001F600";   // a surrogate pair at the end
    EXPECT_EQ(2, CopyTipText(pair, 4, wide, 4)) << "the pair does not fit and is not split";
    EXPECT_EQ(std::wstring(L"ab"), std::wstring(wide));
    EXPECT_EQ(3, CopyTipText(L"abcdef", 6, wide, 4));
    EXPECT_EQ(std::wstring(L"abc"), std::wstring(wide));
}

}  // namespace
