// The process entry: InitInstance decides whether a message loop runs.
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

// Logs the order of the entry's calls. ExitInstance returns 0 in both cases, so the expected exit
// code 7 can only come from the quit message.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(BOOL runLoop) : CWinApp(L"Radar Tool"), m_runLoop(runLoop) {}
    EventLog log;
    BOOL InitInstance() override
    {
        log.Add(AfxGetApp() == this ? L"init" : L"init, not the app");
        // Posted before the loop starts, so the loop finds WM_QUIT waiting and ends instead of
        // blocking the test.
        if (m_runLoop)
            ::PostQuitMessage(7);
        return m_runLoop;
    }
    int ExitInstance() override { log.Add(L"exit"); return 0; }
private:
    BOOL m_runLoop;
};

TEST(WinApp, EntryRunsInitInstanceAndTheLoopOnlyWhenAsked)
{
    struct Case {
        BOOL runLoop;
        int exitCode;
    };
    const Case cases[] = { { FALSE, 0 }, { TRUE, 7 } };
    for (const Case& c : cases) {
        // Lives for one pass only: the next case starts with a new application object, and after
        // the last pass AfxGetApp must return null.
        CTestApp app(c.runLoop);
        EXPECT_STREQ(L"Radar Tool", AfxGetAppName());
        EXPECT_EQ(c.exitCode, AfxWinMain(::GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW)) << c.runLoop;
        std::vector<std::wstring> expected = { L"init", L"exit" };
        EXPECT_EQ(expected, app.log.events) << c.runLoop;
        EXPECT_EQ(::GetModuleHandleW(nullptr), app.m_hInstance);
    }
    EXPECT_EQ(nullptr, AfxGetApp());
}

}  // namespace

TEST(VisualManager, TheChosenManagerLivesUntilTheCleanUp)
{
    // A class unrelated to visual managers must be refused; the valid choice after it must still
    // succeed.
    EXPECT_FALSE(CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CShellManager)));
    ASSERT_TRUE(CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows)));
    ASSERT_NE(nullptr, CMFCVisualManager::GetInstance());
    EXPECT_TRUE(CMFCVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerWindows)));
    ControlBarCleanUp();
    EXPECT_EQ(nullptr, CMFCVisualManager::GetInstance());
}
