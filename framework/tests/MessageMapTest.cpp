// Message-map dispatch: window messages, commands by id and range, notifications,
// the _EX fall-through, base/derived maps and system-colour forwarding.
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

// Each handler writes its name and arguments into log as one short string. The tests compare that
// text exactly, so a changed format here needs the same change in the expected events.
class CMapBase : public CWnd {
public:
    EventLog log;
protected:
    afx_msg void OnSize(UINT type, int cx, int cy) { CString s; s.Format(L"size %u %dx%d", type, cx, cy); log.Add(s); }
    // The text and the return value 1 both differ from the derived handler's, so a WM_APP that
    // lands here by mistake shows up twice.
    afx_msg LRESULT OnApp(WPARAM w, LPARAM) { CString s; s.Format(L"app-base %d", (int)w); log.Add(s); return 1; }
    afx_msg void OnGo() { log.Add(L"go"); }
    afx_msg void OnPick(UINT id) { CString s; s.Format(L"pick %u", id); log.Add(s); }
    // The value put in *result becomes the return value of the WM_NOTIFY that was sent, which is
    // how the table can expect 5.
    afx_msg void OnListClick(NMHDR* nm, LRESULT* result) { CString s; s.Format(L"click %d", (int)nm->idFrom); log.Add(s); *result = 5; }
    // FALSE means "not handled" and lets the search go on to the next matching entry; TRUE ends
    // it. Id 3 is logged here with result 1, while id 4 leaves no trace here and goes on to
    // OnAnyTip, which gives 2.
    afx_msg BOOL OnOddTip(UINT id, NMHDR*, LRESULT* result)
    {
        if (id % 2 == 0)
            return FALSE;
        CString s; s.Format(L"odd-tip %u", id); log.Add(s); *result = 1; return TRUE;
    }
    afx_msg BOOL OnAnyTip(UINT id, NMHDR*, LRESULT* result) { CString s; s.Format(L"any-tip %u", id); log.Add(s); *result = 2; return TRUE; }
    // The base call is what passes the message on from a top-level window to its descendants.
    // Without it the child in the system-colour test would log nothing.
    afx_msg void OnSysColorChange() { log.Add(L"syscolor"); CWnd::OnSysColorChange(); }
    DECLARE_MESSAGE_MAP()
};

// Entries are tried in the order they stand. Both tip entries cover the same ids, so OnOddTip has
// to come first: the other way round, OnAnyTip would take each id and the odd handler would never
// run. The command range includes both ends, 20 and 29.
BEGIN_MESSAGE_MAP(CMapBase, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP, &CMapBase::OnApp)
    ON_BN_CLICKED(10, &CMapBase::OnGo)
    ON_CONTROL_RANGE(BN_CLICKED, 20, 29, &CMapBase::OnPick)
    ON_NOTIFY(NM_CLICK, 30, &CMapBase::OnListClick)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CMapBase::OnOddTip)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CMapBase::OnAnyTip)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

// A derived map is searched first: its WM_APP entry hides the base's.
class CMapDerived : public CMapBase {
protected:
    afx_msg LRESULT OnAppDerived(WPARAM w, LPARAM) { CString s; s.Format(L"app-derived %d", (int)w); log.Add(s); return 70; }
    DECLARE_MESSAGE_MAP()
};

// Naming CMapBase as the second argument links the two maps. Messages without an entry here, such
// as WM_SIZE, are then looked up in the base map.
BEGIN_MESSAGE_MAP(CMapDerived, CMapBase)
    ON_MESSAGE(WM_APP, &CMapDerived::OnAppDerived)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(CreateTestFrame(frame));
        // For a child window the menu argument carries the control id, here 10. The button gives
        // the messages below a real sender handle; the tests send the notifications themselves and
        // never click it.
        button = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, (HMENU)10, nullptr, nullptr);
    }
    // WM_COMMAND carries the control id in the low word and the notification code in the high
    // word.
    LRESULT Command(UINT id, UINT code) { return frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)button); }
    LRESULT Notify(UINT code, UINT_PTR id)
    {
        // The id travels twice, in the header and in wParam, and the two must agree as they do for
        // a real control.
        NMHDR nm = { button, id, code };
        return frame.SendMessage(WM_NOTIFY, id, (LPARAM)&nm);
    }
    CMapDerived frame;
    HWND button = nullptr;
};

TEST_F(MessageMapTest, EachMessageReachesItsHandlerWithItsArguments)
{
    // The lambdas capture nothing, so they convert to plain function pointers; the fixture comes
    // in as the argument.
    struct Case {
        const char* what;
        LRESULT (*send)(MessageMapTest&);
        const wchar_t* expectedEvent;   // null: no handler runs
        LRESULT expectedResult;
    };
    // The rows without an event come close to an entry on purpose: 30 is one past the range and is
    // mapped for NM_CLICK but not for BN_CLICKED, and 25 is in the range but sent with another
    // code.
    const Case cases[] = {
        { "size", [](MessageMapTest& t) { return t.frame.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(40, 30)); }, L"size 0 40x30", 0 },
        { "derived hides base", [](MessageMapTest& t) { return t.frame.SendMessage(WM_APP, 7); }, L"app-derived 7", 70 },
        { "command by id", [](MessageMapTest& t) { return t.Command(10, BN_CLICKED); }, L"go", 0 },
        { "command in range", [](MessageMapTest& t) { return t.Command(25, BN_CLICKED); }, L"pick 25", 0 },
        { "range lower end", [](MessageMapTest& t) { return t.Command(20, BN_CLICKED); }, L"pick 20", 0 },
        { "outside range", [](MessageMapTest& t) { return t.Command(30, BN_CLICKED); }, nullptr, 0 },
        { "other code", [](MessageMapTest& t) { return t.Command(25, BN_SETFOCUS); }, nullptr, 0 },
        { "notify", [](MessageMapTest& t) { return t.Notify(NM_CLICK, 30); }, L"click 30", 5 },
        { "notify other id", [](MessageMapTest& t) { return t.Notify(NM_CLICK, 31); }, nullptr, 0 },
        { "EX handles", [](MessageMapTest& t) { return t.Notify(TTN_NEEDTEXTW, 3); }, L"odd-tip 3", 1 },
        { "EX declines, next entry", [](MessageMapTest& t) { return t.Notify(TTN_NEEDTEXTW, 4); }, L"any-tip 4", 2 },
    };
    for (const Case& c : cases) {
        // Creating and showing the frame can already have logged a size, and earlier rows leave
        // their events behind, so the log is emptied before each send.
        frame.log.events.clear();
        LRESULT result = c.send(*this);
        if (c.expectedEvent) {
            // Exactly one event also proves that the base handler did not run in addition to the
            // derived one.
            ASSERT_EQ(1u, frame.log.events.size()) << c.what;
            EXPECT_EQ(std::wstring(c.expectedEvent), frame.log.events[0]) << c.what;
        } else {
            EXPECT_TRUE(frame.log.events.empty()) << c.what;
        }
        EXPECT_EQ(c.expectedResult, result) << c.what;
    }
}

TEST_F(MessageMapTest, TopLevelPassesSysColorChangeToDescendants)
{
    CMapBase child;
    ASSERT_TRUE(child.CreateEx(0, TestFrameClass(), L"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 77));
    // The message goes to the frame alone, so a log entry in child can come only from forwarding.
    frame.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_TRUE(frame.log.Has(L"syscolor"));
    EXPECT_TRUE(child.log.Has(L"syscolor"));
}

TEST(RuntimeClass, KindsAndCreationByName)
{
    CWnd wnd;
    // No window is created from this dialog, so the template id is not looked up.
    CDialog dialog(1);
    CListCtrl list;
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(wnd.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
    EXPECT_STREQ("CListCtrl", list.GetRuntimeClass()->m_lpszClassName);

    // The object comes from the heap and belongs to the caller, who deletes it through the CObject
    // pointer.
    CObject* made = CRuntimeClass::CreateObject("CWnd");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(RUNTIME_CLASS(CWnd), made->GetRuntimeClass());
    delete made;
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CDialog"));   // dynamic, not creatable
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("NoSuchClass"));
}

}  // namespace
