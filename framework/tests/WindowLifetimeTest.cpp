// The lifetime rule: a class that owns a window destroys it in its own
// destructor; ~CWnd reports a window still bound and keeps its messages away
// from the half-destroyed object.
#include "TestWindows.h"

#include "DbgOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DebugLines {
    std::vector<std::pair<UINT_PTR, std::string>> lines;

    static void Collect(void* user, UINT_PTR level, const char* text, int length)
    {
        static_cast<DebugLines*>(user)->lines.emplace_back(level, std::string(text, length));
    }
    DebugLines() { DbgOutputAddCallback(&Collect, this); }
    ~DebugLines() { DbgOutputDelCallback(&Collect); }

    int StillBoundReports() const
    {
        int n = 0;
        for (const auto& line : lines)
            if (line.second.find("still bound") != std::string::npos)
                ++n;
        return n;
    }
};

// What the handlers saw; a handler reached after the derived part is gone
// would read a destroyed member.
std::vector<std::wstring> g_seen;

class CFrameWithMember : public CWnd {
public:
    explicit CFrameWithMember(bool followsRule) : m_followsRule(followsRule) {}
    ~CFrameWithMember() override
    {
        if (m_followsRule && m_hWnd)
            DestroyWindow();
        m_name.clear();
    }

protected:
    afx_msg void OnDestroy()
    {
        g_seen.push_back(L"destroy " + m_name);
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool m_followsRule;
    std::wstring m_name = L"whole";
};

BEGIN_MESSAGE_MAP(CFrameWithMember, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

}  // namespace

TEST(WindowLifetimeRule, AClassThatDestroysItsWindowIsNotReported)
{
    DebugLines debug;
    g_seen.clear();
    HWND hWnd;
    {
        CFrameWithMember frame(true);
        ASSERT_TRUE(CreateTestFrame(frame));
        hWnd = frame.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    ASSERT_EQ(1u, g_seen.size());
    EXPECT_EQ(L"destroy whole", g_seen[0]);   // its handler ran with its members alive
    EXPECT_EQ(0, debug.StillBoundReports());
}

TEST(WindowLifetimeRule, AClassThatForgetsIsReportedAndHearsNothingMore)
{
    DebugLines debug;
    g_seen.clear();
    HWND hWnd;
    {
        CFrameWithMember frame(false);
        ASSERT_TRUE(CreateTestFrame(frame, L"forgetful"));
        hWnd = frame.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_TRUE(g_seen.empty()) << "a message reached the half-destroyed object";
    ASSERT_EQ(1, debug.StillBoundReports());
    for (const auto& line : debug.lines) {
        if (line.second.find("still bound") == std::string::npos)
            continue;
        EXPECT_EQ(2u, line.first);
        EXPECT_NE(std::string::npos, line.second.find("CWnd: window"));
        EXPECT_NE(std::string::npos, line.second.find("class \"FrameworkTestFrame\""))
            << line.second;
    }
}

TEST(WindowLifetimeRule, AnUnboundOrDetachedObjectIsNotReported)
{
    DebugLines debug;
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, frame.m_hWnd, (HMENU)1, nullptr, nullptr);
    {
        CEdit wrapper;
        ASSERT_TRUE(wrapper.SubclassWindow(edit));
        wrapper.UnsubclassWindow();
    }
    {
        CEdit wrapper;
        ASSERT_TRUE(wrapper.SubclassWindow(edit));
        wrapper.Detach();
    }
    EXPECT_TRUE(::IsWindow(edit));
    frame.DestroyWindow();   // the child's binding ended with its window
    EXPECT_EQ(0, debug.StillBoundReports());
}

namespace {

class COwnHeader : public CHeaderCtrl {
};

}  // namespace

TEST(ListHeader, GetHeaderCtrlGivesAHeaderWrapper)
{
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &frame, 5));
    list.InsertColumn(0, L"first", LVCFMT_LEFT, 60);
    list.InsertColumn(1, L"second", LVCFMT_LEFT, 60);

    // Unbound: a temporary that is a real CHeaderCtrl, so its own virtual
    // operations and run-time class are those of a header.
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(nullptr, header);
    EXPECT_TRUE(header->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
    EXPECT_EQ(ListView_GetHeader(list.m_hWnd), header->m_hWnd);
    EXPECT_EQ(2, header->GetItemCount());
    DRAWITEMSTRUCT dis{};
    header->DrawItem(&dis);   // the header's own slot, not past a CWnd's table

    // A plain CWnd wrapper of the same handle asked for first does not stand in.
    CWnd::FromHandle(header->m_hWnd);
    EXPECT_TRUE(list.GetHeaderCtrl()->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));

    // Subclassed: that object itself.
    COwnHeader own;
    ASSERT_TRUE(own.SubclassWindow(ListView_GetHeader(list.m_hWnd)));
    EXPECT_EQ(&own, list.GetHeaderCtrl());
    own.UnsubclassWindow();
    list.DestroyWindow();
    frame.DestroyWindow();
}
