// Notifications offered to the child control first: consumed or passed on to
// the parent, with the result reaching the sender; and Default() inside a
// handler that itself causes nested messages.
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

const UINT kChildId = 50;

// consume is what the two _EX handlers return, so a test decides per message whether the parent
// gets it. The plain click handler has no such say. Its results 11 and 22 differ from the parent's
// 99 and 33, so the value that reaches the sender tells who answered last.
class CReflectingChild : public CWnd {
public:
    EventLog log;
    BOOL consume = FALSE;
protected:
    afx_msg BOOL OnChangeReflect() { log.Add(L"change"); return consume; }
    afx_msg void OnClickReflect(NMHDR*, LRESULT* result) { log.Add(L"click"); *result = 11; }
    afx_msg BOOL OnDblClkReflect(NMHDR*, LRESULT* result) { log.Add(L"dblclk"); *result = 22; return consume; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CReflectingChild::OnChangeReflect)
    ON_NOTIFY_REFLECT(NM_CLICK, &CReflectingChild::OnClickReflect)
    ON_NOTIFY_REFLECT_EX(NM_DBLCLK, &CReflectingChild::OnDblClkReflect)
END_MESSAGE_MAP()

class CParentFrame : public CWnd {
public:
    EventLog log;
    int changes = 0;
protected:
    afx_msg void OnChange() { ++changes; log.Add(L"change"); }
    afx_msg void OnClick(NMHDR*, LRESULT* result) { log.Add(L"click"); *result = 99; }
    afx_msg void OnDblClk(NMHDR*, LRESULT* result) { log.Add(L"dblclk"); *result = 33; }
    DECLARE_MESSAGE_MAP()
};

// The parent maps the same three codes for this child's id, so a silent parent means the child
// consumed the message and not that an entry was lacking.
BEGIN_MESSAGE_MAP(CParentFrame, CWnd)
    ON_EN_CHANGE(kChildId, &CParentFrame::OnChange)
    ON_NOTIFY(NM_CLICK, kChildId, &CParentFrame::OnClick)
    ON_NOTIFY(NM_DBLCLK, kChildId, &CParentFrame::OnDblClk)
END_MESSAGE_MAP()

TEST(Reflection, ChildSeesItFirstAndExDecidesWhetherTheParentDoes)
{
    CParentFrame parent;
    ASSERT_TRUE(CreateTestFrame(parent));
    CReflectingChild child;
    ASSERT_TRUE(child.CreateEx(0, TestFrameClass(), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent, kChildId));

    struct Case {
        const char* what;
        UINT code;       // EN_CHANGE goes as WM_COMMAND, the others as WM_NOTIFY
        BOOL consume;
        bool parentSees;
        LRESULT result;  // WM_NOTIFY only
    };
    // In the last row the child writes 22 and returns FALSE, then the parent runs and overwrites
    // it with 33. In the click row the parent's 99 must never appear, although consume is FALSE.
    const Case cases[] = {
        { "EX command consumed", EN_CHANGE, TRUE, false, 0 },
        { "EX command passed on", EN_CHANGE, FALSE, true, 0 },
        { "plain notify always consumed", (UINT)NM_CLICK, FALSE, false, 11 },
        { "EX notify consumed", (UINT)NM_DBLCLK, TRUE, false, 22 },
        { "EX notify passed on", (UINT)NM_DBLCLK, FALSE, true, 33 },
    };
    for (const Case& c : cases) {
        child.log.events.clear();
        parent.log.events.clear();
        child.consume = c.consume;
        LRESULT result;
        if (c.code == EN_CHANGE) {
            // The message goes to the parent, as a real control would send it. The child is found
            // through the handle in lParam, or through the one in the header for WM_NOTIFY.
            result = parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, EN_CHANGE), (LPARAM)child.m_hWnd);
        } else {
            NMHDR nm = { child.m_hWnd, kChildId, c.code };
            result = parent.SendMessage(WM_NOTIFY, kChildId, (LPARAM)&nm);
            EXPECT_EQ(c.result, result) << c.what;
        }
        // The child sees the message once in every row, whether or not it is passed on.
        EXPECT_EQ(1u, child.log.events.size()) << c.what;
        EXPECT_EQ(c.parentSees, !parent.log.events.empty()) << c.what;
    }
}

// An edit whose character handler runs the default processing in between
// other work, as a filtering numeric field does.
class CFilteringEdit : public CEdit {
public:
    // Each mode is one order of Default() and SetWindowText inside the same handler. swallow is
    // raised around the changes the parent should not hear about.
    enum Mode { kSwallowTyping, kRejectAndRestore, kSetTextThenDefault };
    Mode mode = kSwallowTyping;
    BOOL swallow = FALSE;
protected:
    afx_msg void OnChar(UINT, UINT, UINT)
    {
        CString old;
        // Read before Default() inserts the character, so kRejectAndRestore has the text to go
        // back to.
        GetWindowText(old);
        switch (mode) {
        case kSwallowTyping:
            // The edit control sends EN_CHANGE before Default() returns, so the flag has to be up
            // beforehand and may come down right after.
            swallow = TRUE;
            Default();            // EN_CHANGE arrives, reflected, inside this call
            swallow = FALSE;
            break;
        case kRejectAndRestore:
            swallow = TRUE;
            Default();
            // With "12" in the field, the typed A is first inserted and then replaced by "12"
            // again. Setting the text raises a second EN_CHANGE, so swallow stays TRUE until after
            // this call.
            SetWindowText(old);   // a nested WM_SETTEXT through the same procedure
            swallow = FALSE;
            break;
        case kSetTextThenDefault:
            // swallow is FALSE in this mode, so both the set text and the typed character reach
            // the parent, which makes the 2 changes the table expects.
            SetWindowText(L"x");
            Default();            // must still be this WM_CHAR, not the WM_SETTEXT
            break;
        }
    }
    // TRUE ends the notification at the edit; FALSE lets it go on to CParentFrame::OnChange.
    afx_msg BOOL OnChangeReflect() { return swallow; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilteringEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CFilteringEdit::OnChangeReflect)
END_MESSAGE_MAP()

TEST(NestedDefault, RunsTheMessageBeingHandledAtEveryDepth)
{
    struct Case {
        const char* what;
        CFilteringEdit::Mode mode;
        const wchar_t* before;
        const wchar_t* after;   // null: "x" and "A" in some order
        int parentChanges;
    };
    const Case cases[] = {
        { "typing swallowed", CFilteringEdit::kSwallowTyping, L"", L"A", 0 },
        { "rejected and restored", CFilteringEdit::kRejectAndRestore, L"12", L"12", 0 },
        { "nested set, then default", CFilteringEdit::kSetTextThenDefault, L"", nullptr, 2 },
    };
    for (const Case& c : cases) {
        // New windows for each row keep text, mode and counts from carrying over. The edit is
        // declared after its parent and is therefore destroyed before it.
        CParentFrame parent;
        ASSERT_TRUE(CreateTestFrame(parent));
        CFilteringEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &parent, kChildId));
        edit.SetWindowText(c.before);
        // Setting the starting text can itself raise EN_CHANGE, and with swallow still FALSE the
        // parent counts it. The count starts again here so that it covers the typed character
        // alone.
        parent.changes = 0;
        edit.mode = c.mode;
        // Sent straight to the edit, so it needs no keyboard focus, and all nested messages are
        // done when the call returns.
        edit.SendMessage(WM_CHAR, L'A', 1);
        CString text;
        edit.GetWindowText(text);
        if (c.after) {
            EXPECT_EQ(CString(c.after), text) << c.what;
        } else {
            // If Default() had repeated the nested WM_SETTEXT, the text would be just "x", with
            // length 1 and no A.
            EXPECT_EQ(2, text.GetLength()) << c.what;
            EXPECT_NE(-1, text.Find(L'A')) << c.what;
            EXPECT_NE(-1, text.Find(L'x')) << c.what;
        }
        EXPECT_EQ(c.parentChanges, parent.changes) << c.what;
    }
}

}  // namespace
