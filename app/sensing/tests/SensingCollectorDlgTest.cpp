// The threshold calculation dialog in a window of its own, owned by a
// stand-in main window: template, gate list, values, and the ways it hides.
#include "SensingCollectorDlg.h"
#include "AppStrings_rc.h"
#include "TestLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes each context it is told and looks at both windows during the call itself, because a check
// made after the call could not show whether hiding came first. The two flags start at the
// opposite of what the tests expect, so an untouched default cannot pass for a result.
class CRecordingListener : public ISensingCollectorDlgListener {
public:
    void OnSensingCollectorOK(UINT_PTR context) override
    {
        contexts.push_back(context);
        visibleWhenTold = dialog && ::IsWindowVisible(dialog);
        ownerEnabledWhenTold = owner && ::IsWindowEnabled(owner);
    }
    std::vector<UINT_PTR> contexts;
    HWND dialog = nullptr;
    HWND owner = nullptr;
    bool visibleWhenTold = true;
    bool ownerEnabledWhenTold = false;
};

// The list's client area made 400 x 250 (with its vertical scroll bar)
// before the list is set up.
class CSizedCollectorDlg : public CSensingCollectorDlg {
protected:
    // The resize must precede the base call, since InitList reads the client area in there and
    // computes column widths and row height from it. The list is reached by its control ID because
    // m_listGates is not bound yet at this point.
    BOOL OnInitDialog() override
    {
        HWND list = ::GetDlgItem(m_hWnd, IDC_LIST_GATES);
        ::ShowScrollBar(list, SB_VERT, TRUE);
        RECT window, client;
        ::GetWindowRect(list, &window);
        ::GetClientRect(list, &client);
        // A client rectangle starts at 0, 0, so right and bottom are its width and height. The
        // difference is what borders and the scroll bar take; added to 400 x 250 it gives a window
        // with exactly that client area. The scroll bar has to be shown before measuring, or its
        // width would be missing here.
        const int frameX = (window.right - window.left) - client.right;
        const int frameY = (window.bottom - window.top) - client.bottom;
        ::SetWindowPos(list, nullptr, 0, 0, 400 + frameX, 250 + frameY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return CSensingCollectorDlg::OnInitDialog();
    }
};

// Pumps as the tool's modal loop does: every message is first offered to the
// windows' pre-translation (the dialog's keyboard handling).
void PumpLikeTheTool()
{
    PumpPending([](MSG* msg) { return AfxPreTranslateChain(msg, nullptr) != FALSE; });
}

// Asks the window by message, with the row in wParam and the column in iSubItem. The buffer starts
// zeroed, so a call that fills in nothing reads as an empty string; texts are cut at 63
// characters.
std::wstring ItemText(HWND list, int row, int column)
{
    wchar_t text[64] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, row, (LPARAM)&item);
    return text;
}

std::wstring ColumnHeading(HWND list, int column)
{
    wchar_t text[64] = {};
    LVCOLUMNW col = {};
    // Only the fields named in mask are filled in, so without LVCF_TEXT the heading would stay
    // empty.
    col.mask = LVCF_TEXT;
    col.pszText = text;
    col.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, column, (LPARAM)&col);
    return text;
}

// Sets up the chain the dialog meets in use: a main window, a child of it as the page, and the
// dialog created with that page as parent. m_dlg is declared last and so destroyed first, while
// the listener and the page it points to still exist.
class SensingCollectorDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SensingCollectorTestMain";
        // The class stays registered for the life of the process. From the second test on this
        // call fails and the window is created from the class already there, which is why the
        // result is not checked.
        RegisterClassW(&wc);
        m_main = CreateWindowExW(0, L"SensingCollectorTestMain", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                                 600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_main);
        m_mainWnd.Attach(m_main);
        // A child of the main window stands for the page that creates the dialog.
        m_pageHwnd = CreateWindowExW(0, L"STATIC", L"page", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, m_main, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        m_page.Attach(m_pageHwnd);
    }
    void TearDown() override
    {
        // The dialog goes before its owner, because Windows destroys owned windows along with the
        // owner. The page needs no call of its own: it is a child and goes with m_main.
        if (m_dlg.m_hWnd)
            m_dlg.DestroyWindow();
        m_page.Detach();
        m_mainWnd.Detach();
        if (m_main)
            DestroyWindow(m_main);
        // The language setting outlasts the fixture, so it is put back to keep one test's choice
        // out of the next.
        AfxSetUILanguage(0);
    }
    // A dialog object is created once, as the page creates it.
    void Create(LANGID language = kEnglish) { CreateInto(m_dlg, language); }
    void CreateInto(CSensingCollectorDlg& dlg, LANGID language)
    {
        // Has to come before Create, which loads the template and, through InitList, the column
        // headings.
        AfxSetUILanguage(language);
        ASSERT_TRUE(dlg.Create(IDD_SENSING_COLLECTOR, &m_page));
        m_listener.dialog = dlg.m_hWnd;
        m_listener.owner = m_main;
        dlg.m_pListener = &m_listener;
        // An easily recognised value; the test of the ways of hiding expects exactly this one back
        // from the listener.
        dlg.m_ListenerContext = 0x5a;
        PumpPending();
    }
    HWND Item(int id) const { return ::GetDlgItem(m_dlg.m_hWnd, id); }
    HWND List() const { return Item(IDC_LIST_GATES); }
    // Focus goes into the dialog because the key tests post their keystrokes to the list or to
    // whichever window has the focus.
    void Show()
    {
        m_dlg.ShowWindow(SW_SHOW);
        ::SetFocus(List());
        PumpPending();
    }

    HWND m_main = nullptr;
    HWND m_pageHwnd = nullptr;
    CWnd m_mainWnd;
    CWnd m_page;
    CRecordingListener m_listener;
    CSensingCollectorDlg m_dlg;
};

}  // namespace

TEST_F(SensingCollectorDlgTest, TemplateIsAHiddenPopupOwnedByTheMainWindowInEitherLanguage)
{
    struct Case {
        LANGID language;
        const wchar_t* caption;
        const wchar_t* ok;
        const wchar_t* cancel;
    };
    const Case cases[] = {
        {kEnglish, L"Calculate Threshold", L"OK", L"Cancel"},
        {kChinese, L"门限采集", L"确定", L"取消"},
    };
    for (const Case& c : cases) {
        // A new dialog for each language; its destructor destroys the window at the end of the
        // round.
        CSensingCollectorDlg dlg;
        CreateInto(dlg, c.language);
        EXPECT_EQ(c.caption, WindowText(dlg.m_hWnd));
        EXPECT_EQ(c.ok, WindowText(::GetDlgItem(dlg.m_hWnd, IDOK)));
        EXPECT_EQ(c.cancel, WindowText(::GetDlgItem(dlg.m_hWnd, IDCANCEL)));
        EXPECT_FALSE(::IsWindowVisible(dlg.m_hWnd));
        // Creating the dialog hidden must not disable the main window; only showing it does.
        EXPECT_TRUE(::IsWindowEnabled(m_main));
        const LONG style = ::GetWindowLongW(dlg.m_hWnd, GWL_STYLE);
        EXPECT_TRUE(style & WS_POPUP);
        EXPECT_FALSE(style & WS_CHILD);
        // The parent passed to Create was the page, but a popup cannot be owned by a child window:
        // Windows takes the child's top-level window instead, here m_main.
        EXPECT_EQ(m_main, ::GetWindow(dlg.m_hWnd, GW_OWNER));
        // With FALSE as wParam the message returns the upper limit of the range, the one
        // InitDialog set to 100.
        EXPECT_EQ(100, SendMessageW(::GetDlgItem(dlg.m_hWnd, IDC_PROGRESS_COLLECT), PBM_GETRANGE, FALSE, 0));
        EXPECT_EQ(0, SendMessageW(::GetDlgItem(dlg.m_hWnd, IDC_PROGRESS_COLLECT), PBM_GETPOS, 0, 0));
    }
}

TEST_F(SensingCollectorDlgTest, ListIsSizedFromItsClientAreaWithOneRowPerGate)
{
    struct Case {
        LANGID language;
        const wchar_t* headings[3];
    };
    const Case cases[] = {
        {kEnglish, {L"Range Gate", L"Trigger Energy", L"Hold Energy"}},
        {kChinese, {L"距离门", L"触发能量", L"保持能量"}},
    };
    for (const Case& c : cases) {
        // The fixed client area makes the expected pixel values independent of the template's size
        // and the system's font.
        CSizedCollectorDlg dlg;
        CreateInto(dlg, c.language);
        HWND list = ::GetDlgItem(dlg.m_hWnd, IDC_LIST_GATES);
        // 400 - 3 = 397: 30 % and twice 35 %, truncated; rows 250 / 12 - 1.
        const int widths[3] = {119, 138, 138};
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(widths[column], ListView_GetColumnWidth(list, column)) << column;
            EXPECT_EQ(c.headings[column], ColumnHeading(list, column)) << column;
            LVCOLUMNW col = {};
            col.mask = LVCF_FMT;
            SendMessageW(list, LVM_GETCOLUMNW, column, (LPARAM)&col);
            // fmt can carry other bits besides the alignment, so only the justify bits are
            // compared.
            EXPECT_EQ(LVCFMT_CENTER, col.fmt & LVCFMT_JUSTIFYMASK) << column;
        }
        ASSERT_EQ(16, ListView_GetItemCount(list));
        for (int row = 0; row < 16; ++row) {
            EXPECT_EQ(std::to_wstring(row), ItemText(list, row, 0));
            EXPECT_EQ(L"0.00", ItemText(list, row, 1));
            EXPECT_EQ(L"0.00", ItemText(list, row, 2));
        }
        // Rows as high as the image list (250 / 12 - 1); the list view adds a
        // pixel of its own.
        RECT row0 = {}, row1 = {};
        ASSERT_TRUE(ListView_GetItemRect(list, 0, &row0, LVIR_BOUNDS));
        ASSERT_TRUE(ListView_GetItemRect(list, 1, &row1, LVIR_BOUNDS));
        EXPECT_GE(row1.top - row0.top, 19);
        EXPECT_LE(row1.top - row0.top, 20);
        EXPECT_GE(row0.top, 38) << "rows start below the header";
        RECT header = {};
        ::GetWindowRect(ListView_GetHeader(list), &header);
        // Two rows of 19 pixels, as InitList works it out from the height of 250.
        EXPECT_EQ(38, header.bottom - header.top);
        EXPECT_EQ(38, dlg.m_listGates.m_Header.m_nFixedHeight);
        EXPECT_EQ(0x50021u, ListView_GetExtendedListViewStyle(list) & 0x50021u);
        EXPECT_TRUE(::GetWindowLongW(list, GWL_STYLE) & LVS_SINGLESEL);
        EXPECT_EQ(dlg.m_imageList.GetSafeHandle(), ListView_GetImageList(list, LVSIL_SMALL));
    }
}

TEST_F(SensingCollectorDlgTest, GateValuesShowTwoDecimalsAndGatesWithoutARowChangeNothing)
{
    Create();
    m_dlg.SetGateValue(3, 36.98970004, 35.44068044);
    // Gate 15 is the last row; -0.004 rounds to zero but keeps its minus sign.
    m_dlg.SetGateValue(15, 30.0, -0.004);
    // 16 and -1 lie just outside the rows at either end. The row count checked below shows that
    // neither call added a row.
    m_dlg.SetGateValue(16, 1.0, 1.0);
    m_dlg.SetGateValue(-1, 1.0, 1.0);
    HWND list = List();
    EXPECT_EQ(L"36.99", ItemText(list, 3, 1));
    EXPECT_EQ(L"35.44", ItemText(list, 3, 2));
    EXPECT_EQ(L"30.00", ItemText(list, 15, 1));
    EXPECT_EQ(L"-0.00", ItemText(list, 15, 2));
    EXPECT_EQ(L"0.00", ItemText(list, 0, 1));
    EXPECT_EQ(16, ListView_GetItemCount(list));
    // The cell is back in the list's colours.
    XListCellData* cell = m_dlg.m_listGates.GetCellData(3, 1);
    ASSERT_TRUE(cell);
    // Puts the cell in a state SetGateValue has to undo. The same pointer is read after the call,
    // so the check relies on the cell being updated in place.
    cell->useListTextColor = FALSE;
    m_dlg.SetGateValue(3, 1.0, 2.0);
    EXPECT_TRUE(cell->useListTextColor);
}

TEST_F(SensingCollectorDlgTest, OwnerIsDisabledWhileShownAndEveryWayOfHidingEnablesIt)
{
    enum Way { kOkButton, kEnterKey, kCancelButton, kEscKey, kCloseBox };
    struct Case {
        Way way;
        const char* name;
        bool tellsListener;
    };
    const Case cases[] = {
        {kOkButton, "OK", true},       {kEnterKey, "Enter", true}, {kCancelButton, "Cancel", false},
        {kEscKey, "Esc", false},       {kCloseBox, "close box", false},
    };
    // Created once, outside the loop: each case shows the same window that the case before it hid.
    Create();
    for (const Case& c : cases) {
        // Contexts of an earlier case would otherwise spoil the count of one, or the check for
        // none.
        m_listener.contexts.clear();
        Show();
        ASSERT_TRUE(::IsWindowVisible(m_dlg.m_hWnd)) << c.name;
        EXPECT_FALSE(::IsWindowEnabled(m_main)) << c.name;
        switch (c.way) {
        case kOkButton:
            SendMessageW(m_dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(IDOK));
            break;
        case kCancelButton:
            SendMessageW(m_dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)Item(IDCANCEL));
            break;
        case kEnterKey:
        case kEscKey:
            // Posted, not sent: only messages taken from the queue pass through pre-translation,
            // where the dialog turns Enter into OK and Esc into Cancel.
            PostMessageW(::GetFocus(), WM_KEYDOWN, c.way == kEnterKey ? VK_RETURN : VK_ESCAPE, 0);
            PumpLikeTheTool();
            break;
        case kCloseBox:
            // Default handling turns SC_CLOSE into WM_CLOSE, which reaches OnClose and from there
            // OnCancel.
            SendMessageW(m_dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
        PumpLikeTheTool();
        EXPECT_FALSE(::IsWindowVisible(m_dlg.m_hWnd)) << c.name;
        EXPECT_TRUE(::IsWindow(m_dlg.m_hWnd)) << c.name << ": hidden, not ended";
        EXPECT_TRUE(::IsWindowEnabled(m_main)) << c.name;
        if (c.tellsListener) {
            ASSERT_EQ(1u, m_listener.contexts.size()) << c.name;
            EXPECT_EQ(0x5au, m_listener.contexts[0]);
            EXPECT_FALSE(m_listener.visibleWhenTold) << c.name << ": told after hiding";
            // The owner was enabled by OnShowWindow during the hide, before OnOK called the
            // listener.
            EXPECT_TRUE(m_listener.ownerEnabledWhenTold) << c.name;
        } else {
            EXPECT_TRUE(m_listener.contexts.empty()) << c.name;
        }
    }
}

TEST_F(SensingCollectorDlgTest, EnterDoesNothingWhileOkIsDisabled)
{
    Create();
    Show();
    ::EnableWindow(Item(IDOK), FALSE);
    PostMessageW(List(), WM_KEYDOWN, VK_RETURN, 0);
    PumpLikeTheTool();
    EXPECT_TRUE(::IsWindowVisible(m_dlg.m_hWnd));
    // The owner is still disabled because the dialog was never hidden.
    EXPECT_FALSE(::IsWindowEnabled(m_main));
    EXPECT_TRUE(m_listener.contexts.empty());
}

TEST_F(SensingCollectorDlgTest, OkWithoutAListenerOnlyHides)
{
    Create();
    // Cleared after Create, since CreateInto sets the listener.
    m_dlg.m_pListener = nullptr;
    Show();
    SendMessageW(m_dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(IDOK));
    EXPECT_FALSE(::IsWindowVisible(m_dlg.m_hWnd));
    // Enabling the owner hangs on the hide alone, so it happens without a listener too.
    EXPECT_TRUE(::IsWindowEnabled(m_main));
    EXPECT_TRUE(m_listener.contexts.empty());
}

// The row-height image list belongs to the dialog: the list view's window
// does not take it along when it is destroyed, so the dialog never frees a
// list twice and a new window gets a list of its own.
TEST_F(SensingCollectorDlgTest, ImageListOutlivesNoWindowAndIsFreedOnce)
{
    // The second round creates a window again on the same object, so OnDestroy must have released
    // the first image list by then.
    for (int round = 0; round < 2; ++round) {
        Create();
        HWND list = List();
        HIMAGELIST images = ListView_GetImageList(list, LVSIL_SMALL);
        ASSERT_TRUE(images) << round;
        int cx = 0, cy = 0;
        // Succeeds only for a live image list, which makes it the test for a valid handle here and
        // after the window is gone.
        EXPECT_TRUE(ImageList_GetIconSize(images, &cx, &cy)) << round;
        EXPECT_EQ(1, cx);
        m_dlg.DestroyWindow();
        HIMAGELIST held = m_dlg.m_imageList.GetSafeHandle();
        EXPECT_TRUE(held == nullptr || ImageList_GetIconSize(held, &cx, &cy)) << round << ": a freed list is kept";
    }
}
