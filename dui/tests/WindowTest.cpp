// Windows built from a layout file: native controls, notifications, and
// calls made from another thread.
#include "DuiLib.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <atomic>
#include <commctrl.h>
#include <fstream>
#include <richedit.h>
#include <string>
#include <thread>
#include <vector>

using namespace DuiLib;

namespace {

// The tests below depend on this layout's names and counts. The combo starts with two items, "log"
// starts read-only, and "inner" and "bar" sit inside the container "group", so hiding the group
// can be checked through them.
const char kLayout[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Window size=\"400,300\" font=\"Courier New\" fontsize=\"12\"><VerticalLayout>"
    "<Label name=\"title\" text=\"Hello\" height=\"20\"/>"
    "<Button name=\"go\" text=\"Go\" height=\"24\"/>"
    "<Edit name=\"path\" height=\"24\"/>"
    "<Combo name=\"list\" height=\"24\"><ListLabelElement text=\"one\"/><ListLabelElement text=\"two\"/></Combo>"
    "<VerticalLayout name=\"group\" height=\"60\"><Label name=\"inner\" text=\"i\"/>"
    "<Progress name=\"bar\"/></VerticalLayout>"
    "<RichEdit name=\"log\" readonly=\"true\"/>"
    "</VerticalLayout></Window>\n";

// Returns a per-process folder, so test processes running at the same time do not share files.
// CreateDirectoryW makes one level per call, hence the three calls from the outside in; their
// results are ignored, so a folder that already exists is no obstacle.
std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"dui_tests_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\Skin").c_str(), nullptr);
    CreateDirectoryW((folder + L"\\Skin\\Test").c_str(), nullptr);
    return folder;
}

// A page that records what the library calls on it: each notification in order, and what could be
// found when InitWindow ran.
class TestPage : public WindowImplBase {
public:
    explicit TestPage(LPCWSTR file) : m_file(file) {}
    LPCWSTR GetWindowClassName() const override { return L"UIPageTest"; }
    void Notify(TNotifyUI& msg) override
    {
        // Entries read "type:name", for example "click:go"; without a sender the part after the
        // colon is empty.
        seen.push_back(msg.sType.Str() + L":" + (msg.pSender ? msg.pSender->GetName().Str() : L""));
    }

    std::vector<std::wstring> seen;
    bool initialised = false;
    CControlUI* titleAtInit = nullptr;

protected:
    void InitWindow() override
    {
        initialised = true;
        // Looked up here, not later, so that a test can tell whether the controls already existed
        // when InitWindow was called.
        titleAtInit = m_PaintManager.FindControl(L"title");
    }
    CDuiString GetSkinFolder() override { return L"Skin\\Test"; }
    CDuiString GetSkinFile() override { return m_file; }

private:
    CDuiString m_file;
};

class WindowTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the layout file and the parent's window
    // class exist by the time SetUp creates a page.
    static void SetUpTestSuite()
    {
        s_folder = TempFolder();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement. Binary mode keeps the line ends as written.
        std::ofstream(std::wstring(s_folder + L"\\Skin\\Test\\page.xml").c_str(), std::ios::binary) << kLayout;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"DuiTestParent";
        RegisterClassW(&wc);
    }

    void SetUp() override
    {
        CResourceManager::GetInstance()->SetResourcePath(s_folder.c_str());
        m_parent = CreateWindowExW(0, L"DuiTestParent", L"parent", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   0, 0, 500, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_parent);
        // IsWindowVisible is false for a child whose parent is hidden, so the visibility checks
        // need the parent shown. It is shown without being activated.
        ShowWindow(m_parent, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(m_page.Create(m_parent, L"DownloadDlg", 0x56000000, 0x100));
        MoveWindow(m_page.GetHWND(), 0, 0, 400, 300, FALSE);
    }

    void TearDown() override
    {
        // One test destroys the parent itself, hence the check. Destroying the parent also
        // destroys the page's window, and this happens before the fixture's m_page object is
        // destructed.
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
    }

    // The cast is unchecked: T must match the element that the layout declares under this name. An
    // unknown name gives null.
    template <typename T = CControlUI> T* Control(LPCWSTR name)
    {
        return static_cast<T*>(m_page.m_PaintManager.FindControl(name));
    }

    static std::wstring s_folder;
    HWND m_parent = nullptr;
    TestPage m_page{L"page.xml"};
};
std::wstring WindowTest::s_folder;

}  // namespace

TEST_F(WindowTest, CreateBuildsNativeChildrenBeforeInitWindow)
{
    EXPECT_TRUE(m_page.initialised);
    // The same pointer at both times shows that the tree was built before InitWindow and not
    // rebuilt afterwards.
    EXPECT_EQ(m_page.titleAtInit, Control(L"title"));
    wchar_t cls[64];
    GetClassNameW(m_page.GetHWND(), cls, 64);
    EXPECT_STREQ(cls, L"UIPageTest");
    EXPECT_EQ(GetParent(m_page.GetHWND()), m_parent);
    for (LPCWSTR name : {L"title", L"go", L"path", L"list", L"inner", L"bar", L"log"}) {
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(IsWindow(control->GetNativeWindow())) << name;
        // Native windows are flat: "inner" and "bar" are nested in "group" in the layout, yet
        // their windows are direct children of the page window.
        EXPECT_EQ(GetParent(control->GetNativeWindow()), m_page.GetHWND()) << name;
    }
    EXPECT_EQ(Control(L"group")->GetNativeWindow(), nullptr);
    EXPECT_EQ(Control(L"nothing"), nullptr);
    EXPECT_EQ(WindowText(Control(L"title")->GetNativeWindow()), L"Hello");
    EXPECT_EQ(SendMessageW(Control(L"list")->GetNativeWindow(), CB_GETCOUNT, 0, 0), 2);
    LOGFONTW font = {};
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageW(Control(L"go")->GetNativeWindow(), WM_GETFONT, 0, 0));
    ASSERT_TRUE(GetObjectW(hFont, sizeof(font), &font));
    EXPECT_STREQ(font.lfFaceName, L"Courier New");
    HDC screen = GetDC(nullptr);
    // Points become pixels: at 96 dpi, 12 * 96 / 72 = 16, so lfHeight is -16. The negative sign
    // means character height, not cell height.
    EXPECT_EQ(font.lfHeight, -MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);

    m_page.ShowWindow(false, true);
    EXPECT_FALSE(IsWindowVisible(m_page.GetHWND()));
    m_page.ShowWindow(true, true);
    EXPECT_TRUE(IsWindowVisible(m_page.GetHWND()));
}

TEST_F(WindowTest, UserActionsSendNotificationsAndProgramChangesDoNot)
{
    HWND edit = Control(L"path")->GetNativeWindow();
    HWND combo = Control(L"list")->GetNativeWindow();

    SendMessageW(Control(L"go")->GetNativeWindow(), BM_CLICK, 0, 0);
    // Sent straight to the edit control, this acts as typed input, unlike the SetText call after
    // it.
    SendMessageW(edit, WM_CHAR, L'x', 0);
    Control(L"path")->SetText(L"typed by the program");
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
    Control<CComboUI>(L"list")->SelectItem(0);

    // Comparing the whole list checks the order too, and fails if SetText or SelectItem adds an
    // entry. SendMessageW returns only after the message is handled, so no message loop is needed
    // first.
    EXPECT_EQ(m_page.seen, (std::vector<std::wstring>{L"click:go", L"textchanged:path", L"itemselect:list"}));
    EXPECT_EQ(Control<CComboUI>(L"list")->GetCurSel(), 0);
    EXPECT_EQ(Control(L"path")->GetText(), L"typed by the program");
}

TEST_F(WindowTest, ComboSelectionFollowsTheUser)
{
    CComboUI* combo = Control<CComboUI>(L"list");
    EXPECT_EQ(combo->GetCurSel(), -1);
    SendMessageW(combo->GetNativeWindow(), WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_FALSE(m_page.seen.empty());
    // The control's own answer must agree with the native combo box after a keyboard change.
    EXPECT_EQ(combo->GetCurSel(), SendMessageW(combo->GetNativeWindow(), CB_GETCURSEL, 0, 0));
    combo->RemoveAll();
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(SendMessageW(combo->GetNativeWindow(), CB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(combo->SelectItem(0));
}

TEST_F(WindowTest, CallsFromAnotherThreadRunOnTheUIThread)
{
    // The fixture creates the windows on the test's thread, which makes it the UI thread.
    const DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> done{false};
    DWORD invokedOn = 0;
    CControlUI* title = Control(L"title");
    CComboUI* combo = Control<CComboUI>(L"list");
    CProgressUI* bar = Control<CProgressUI>(L"bar");
    CRichEditUI* log = Control<CRichEditUI>(L"log");
    CControlUI* group = Control(L"group");
    int countSeen = -1;
    UINT_PTR tagSeen = 0;

    std::thread worker([&] {
        m_page.m_PaintManager.Invoke([&] { invokedOn = GetCurrentThreadId(); });
        title->SetText(L"from the worker");
        combo->RemoveAll();
        for (int i = 0; i < 3; ++i) {
            CListLabelElementUI* item = new CListLabelElementUI;
            // The texts are App0, App1, App1. With a duplicate text, only the tag tells the last
            // two items apart.
            item->SetText(i == 0 ? L"App0" : L"App1");
            // Tags are 1, 2 and 4, so selecting index 2 must give 4.
            item->SetTag(1u << i);
            combo->Add(item);
        }
        combo->SelectItem(2);
        countSeen = combo->GetCount();
        tagSeen = combo->GetItemAt(combo->GetCurSel())->GetTag();
        bar->SetMaxValue(500);
        bar->SetValue(236);
        log->AppendText(L"line\r\n");
        group->SetVisible(false);
        done = true;
    });
    // This thread has to keep handling messages while the worker runs, because the worker's calls
    // are carried out here.
    const bool finished = PumpUntil([&] { return done.load(); });
    // Joined before the assertion, since a failed ASSERT returns from the test and destroying a
    // joinable std::thread ends the process. The join also makes the worker's plain variables
    // readable here.
    worker.join();
    ASSERT_TRUE(finished);

    EXPECT_EQ(invokedOn, uiThread);
    EXPECT_EQ(WindowText(title->GetNativeWindow()), L"from the worker");
    EXPECT_EQ(countSeen, 3);
    EXPECT_EQ(tagSeen, 4u);
    EXPECT_EQ(SendMessageW(combo->GetNativeWindow(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(combo->GetNativeWindow(), CB_GETCURSEL, 0, 0), 2);
    // With FALSE as wParam, PBM_GETRANGE returns the upper limit.
    EXPECT_EQ(SendMessageW(bar->GetNativeWindow(), PBM_GETRANGE, FALSE, 0), 500);
    EXPECT_EQ(SendMessageW(bar->GetNativeWindow(), PBM_GETPOS, 0, 0), 236);
    EXPECT_EQ(log->GetText().Str(), L"line\r\n");
    EXPECT_FALSE(IsWindowVisible(Control(L"inner")->GetNativeWindow()));
    EXPECT_FALSE(IsWindowVisible(bar->GetNativeWindow()));
}

TEST_F(WindowTest, ACallAfterTheWindowIsGoneDoesNotRunOrHang)
{
    CPaintManagerUI& manager = m_page.m_PaintManager;
    // This destroys the page window as well, but the m_page object lives on, so the manager
    // reference stays valid.
    DestroyWindow(m_parent);
    bool ran = false;
    std::thread worker([&] { manager.Invoke([&] { ran = true; }); });
    // Nothing pumps messages here, so the join returns only if Invoke gives up by itself.
    worker.join();
    EXPECT_FALSE(ran);
}

TEST_F(WindowTest, HidingAContainerHidesItsChildrenAndShowingKeepsTheirOwnState)
{
    CControlUI* group = Control(L"group");
    CControlUI* inner = Control(L"inner");
    CControlUI* bar = Control(L"bar");
    bar->SetVisible(false);
    group->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(inner->GetNativeWindow()));
    // IsVisible reports the effective state: "inner" was never hidden itself, only its container
    // was.
    EXPECT_FALSE(inner->IsVisible());
    group->SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(inner->GetNativeWindow()));
    // "bar" was hidden on its own before the group was, so showing the group must not bring it
    // back.
    EXPECT_FALSE(IsWindowVisible(bar->GetNativeWindow()));
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(WindowTest, ReadOnlyLogAppendsClearsAndScrolls)
{
    CRichEditUI* log = Control<CRichEditUI>(L"log");
    HWND hWnd = log->GetNativeWindow();
    log->AppendText(L"first\r\n");
    log->AppendText(L"second\r\n");
    EXPECT_EQ(log->GetText().Str(), L"first\r\nsecond\r\n");
    // Two terminated lines count as three, because the empty line after the last break is
    // included.
    EXPECT_EQ(log->GetLineCount(), 3);

    log->SetSelAll();
    log->Clear();   // refused while read-only
    EXPECT_EQ(log->GetText().Str(), L"first\r\nsecond\r\n");
    log->SetReadOnly(false);
    log->SetSelAll();
    log->Clear();
    log->SetReadOnly(true);
    EXPECT_EQ(log->GetText().Str(), L"");
    EXPECT_TRUE(log->IsReadOnly());

    // Sixty lines are meant to overflow the control, so that there is something to scroll.
    for (int i = 0; i < 60; ++i)
        log->AppendText(L"a log line\r\n");
    log->LineScroll(-1000, 0);
    EXPECT_EQ(SendMessageW(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    log->LineScroll(log->GetLineCount(), 0);
    EXPECT_GT(SendMessageW(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(WindowTest, ToolTipTextIsRegisteredForTheNativeWindow)
{
    CControlUI* path = Control(L"path");
    path->SetToolTip(L"C:\\fw\\a.bin");
    // The second call must replace the first text, not register a second tool; the text and the
    // tool count below check both.
    path->SetToolTip(L"C:\\fw\\b.bin");
    HWND tip = m_page.m_PaintManager.GetToolTipWindow();
    ASSERT_TRUE(tip);
    wchar_t text[256] = {0};
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = m_page.GetHWND();
    // A tool is identified by the pair hwnd and uId, so both must match the registration: the page
    // window and the control's own window handle.
    ti.uId = reinterpret_cast<UINT_PTR>(path->GetNativeWindow());
    ti.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, L"C:\\fw\\b.bin");
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST(WindowWithoutLayout, AMissingLayoutFileStillCreatesTheWindow)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    // A class of its own, as this test does not use the fixture that registers the other one.
    wc.lpszClassName = L"DuiTestParent2";
    RegisterClassW(&wc);
    HWND parent = CreateWindowExW(0, L"DuiTestParent2", L"p", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    TestPage page(L"missing.xml");
    ASSERT_TRUE(page.Create(parent, L"x", 0x56000000, 0));
    EXPECT_TRUE(page.initialised);
    // Creation succeeds and InitWindow still runs, but there is no control tree, so code in
    // InitWindow must expect null from FindControl.
    EXPECT_EQ(page.titleAtInit, nullptr);
    DestroyWindow(parent);
}
