// Dialogs: data exchange and subclassing, modeless children and popups, the
// modal loop's pre-translation order, notify results, object lifetime.
#include "FrameworkTestResources.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

// An edit control that records what reaches it: calls to PreSubclassWindow, the handle seen there,
// key messages in pre-translation, and characters in its own map. log may stay null, and key
// messages are then not recorded.
class CRecordingEdit : public CEdit {
public:
    EventLog* log = nullptr;
    const wchar_t* name = L"edit";
    BOOL consumeEscape = FALSE;
    int presubclassCalls = 0;
    HWND hwndAtPresubclass = nullptr;
    int chars = 0;

    void PreSubclassWindow() override
    {
        ++presubclassCalls;
        hwndAtPresubclass = m_hWnd;
        // Works because Bind stores the handle before it calls PreSubclassWindow.
        ModifyStyle(0, ES_UPPERCASE);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && log)
            log->Add(CString(name) + L" pretranslate");
        // TRUE ends the chain here: neither the dialog's PreTranslateMessage nor IsDialogMessage
        // sees the key.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && consumeEscape)
            return TRUE;
        return CEdit::PreTranslateMessage(msg);
    }
protected:
    // Default hands the character to the edit's original procedure; without it the text would not
    // change.
    afx_msg void OnChar(UINT, UINT, UINT) { ++chars; Default(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CPageDlg : public CDialog {
public:
    CPageDlg() : CDialog(IDD_CHILD_PAGE) {}
    CRecordingEdit m_edit;
    EventLog log;
    int initCalls = 0;
protected:
    // Runs on each data exchange, so binding the control has to tolerate being repeated.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_EDIT_FIRST, m_edit); }
    BOOL OnInitDialog() override { ++initCalls; return CDialog::OnInitDialog(); }
    afx_msg void OnGo() { log.Add(L"page go"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPageDlg, CDialog)
    ON_BN_CLICKED(IDC_BUTTON, &CPageDlg::OnGo)
END_MESSAGE_MAP()

TEST(DataExchange, SubclassesTheTemplateControlOnce)
{
    // Declared before page, so it is destroyed after it.
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    CPageDlg page;
    ASSERT_TRUE(page.Create(IDD_CHILD_PAGE, &frame));
    HWND item = ::GetDlgItem(page.m_hWnd, IDC_EDIT_FIRST);
    EXPECT_EQ(item, page.m_edit.m_hWnd);
    EXPECT_EQ(item, page.m_edit.hwndAtPresubclass);
    EXPECT_EQ(&page.m_edit, CWnd::FromHandlePermanent(item));
    EXPECT_TRUE(page.m_edit.GetStyle() & ES_UPPERCASE);   // changed in PreSubclassWindow

    // Runs the exchange a second time; a count still at 1 proves the control was not subclassed
    // again.
    page.UpdateData(FALSE);
    EXPECT_EQ(1, page.m_edit.presubclassCalls);

    ::SendMessageW(item, WM_CHAR, L'a', 1);   // reaches the control's own map
    EXPECT_EQ(1, page.m_edit.chars);
    CString text;
    page.m_edit.GetWindowText(text);
    EXPECT_EQ(CString(L"A"), text);           // and then the edit's own processing
}

// Logs the steps of a window's life in the order they happen. PostNcDestroy does not delete the
// object, because the tests keep it on the stack.
class CCreateOrder : public CWnd {
public:
    EventLog log;
    void PreSubclassWindow() override { log.Add(L"presubclass"); }
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { log.Add(L"create"); return CWnd::OnCreate(cs); }
    afx_msg void OnDestroy() { log.Add(L"destroy"); CWnd::OnDestroy(); }
    void PostNcDestroy() override { log.Add(L"postncdestroy"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreateOrder, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(WindowLifetime, CreationAndDestructionSteps)
{
    CCreateOrder wnd;
    ASSERT_TRUE(CreateTestFrame(wnd));
    HWND hWnd = wnd.m_hWnd;
    // The hook binds the object before WM_CREATE is sent, hence this order and no other entries so
    // far.
    ASSERT_EQ(2u, wnd.log.events.size());
    EXPECT_EQ(L"presubclass", wnd.log.events[0]);
    EXPECT_EQ(L"create", wnd.log.events[1]);

    EXPECT_TRUE(wnd.DestroyWindow());
    // The object outlives its window here; UnbindAfterNcDestroy cleared the handle and the
    // property.
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_TRUE(wnd.log.Has(L"destroy"));
    EXPECT_EQ(L"postncdestroy", wnd.log.events.back());
}

TEST(WindowLifetime, DestroyingTheObjectDestroysItsWindow)
{
    // Kept outside the block so the handle can be tested after the object has gone.
    HWND hWnd;
    {
        CCreateOrder wnd;
        ASSERT_TRUE(CreateTestFrame(wnd));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));

    // A subclassed window outlives an object that was unsubclassed from it.
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    // Made with the plain system call, so no object is bound to it yet.
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, frame.m_hWnd, (HMENU)1, nullptr, nullptr);
    {
        CEdit wrapper;
        ASSERT_TRUE(wrapper.SubclassWindow(edit));
        // With its handle given back, the wrapper's destructor has nothing to destroy.
        EXPECT_EQ(edit, wrapper.UnsubclassWindow());
    }
    EXPECT_TRUE(::IsWindow(edit));
    ::SetWindowTextW(edit, L"still works");
    wchar_t buffer[32];
    ::GetWindowTextW(edit, buffer, 32);
    EXPECT_STREQ(L"still works", buffer);

    // A window let go of by Detach keeps the framework's procedure; a new
    // object that subclasses it gets the edit's own procedure as its default.
    {
        CEdit first;
        ASSERT_TRUE(first.SubclassWindow(edit));
        EXPECT_EQ(edit, first.Detach());
        // first is still alive but holds no handle, so it does not get in the way of second.
        CEdit second;
        ASSERT_TRUE(second.SubclassWindow(edit));
        // Runs through AfxWndProc to second's default procedure. Had Bind stored AfxWndProc as
        // that default, the call would never come back.
        second.SetWindowText(L"second");
        CString text;
        second.GetWindowText(text);
        EXPECT_EQ(L"second", text);
        EXPECT_EQ(edit, second.UnsubclassWindow());
    }
    ::SetWindowTextW(edit, L"again");
    ::GetWindowTextW(edit, buffer, 32);
    EXPECT_STREQ(L"again", buffer);
}

class CPopupDlg : public CDialog {
public:
    CPopupDlg() : CDialog(IDD_POPUP) {}
};

// Listens for the same button id as the page inside it, so a click that wrongly travelled up to
// the frame would show in its log.
class CClickFrame : public CWnd {
public:
    EventLog log;
protected:
    afx_msg void OnGo() { log.Add(L"frame go"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickFrame, CWnd)
    ON_BN_CLICKED(IDC_BUTTON, &CClickFrame::OnGo)
END_MESSAGE_MAP()

TEST(ModelessDialog, ChildPageInsideItsParentAndPopupOwnedByTheTopLevel)
{
    CClickFrame frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    CPageDlg page;
    ASSERT_TRUE(page.Create(IDD_CHILD_PAGE, &frame));
    EXPECT_EQ(1, page.initCalls);
    EXPECT_TRUE(page.GetStyle() & WS_CHILD);
    EXPECT_EQ(frame.m_hWnd, ::GetParent(page.m_hWnd));
    EXPECT_EQ(&frame, page.GetParent());

    ::SendMessageW(::GetDlgItem(page.m_hWnd, IDC_BUTTON), BM_CLICK, 0, 0);
    EXPECT_TRUE(page.log.Has(L"page go"));
    // The button notifies its direct parent, the page, whose handler ends the matter there.
    EXPECT_TRUE(frame.log.events.empty());

    CPopupDlg popup;
    // The page is a child window and cannot own a popup, so the system takes its top-level
    // ancestor as the owner.
    ASSERT_TRUE(popup.Create(IDD_POPUP, &page));
    EXPECT_FALSE(popup.GetStyle() & WS_CHILD);
    EXPECT_EQ(&frame, popup.GetParent());   // a popup's parent is its owner, the top level

    // Modeless: OK hides the popup and keeps it.
    popup.ShowWindow(SW_SHOW);
    ::SendMessageW(popup.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(popup.m_hWnd, IDOK));
    EXPECT_TRUE(::IsWindow(popup.m_hWnd));
    EXPECT_FALSE(popup.IsWindowVisible());

    // Destroying the frame takes its child page and its owned popup along; each gets WM_NCDESTROY
    // and so loses its handle.
    frame.DestroyWindow();
    EXPECT_EQ(nullptr, page.m_hWnd);
    EXPECT_EQ(nullptr, popup.m_hWnd);
}

const UINT WM_TEST_FINISH = WM_APP + 1;

// Modal dialog whose two edits and own handlers write into one log, so the order of entries shows
// the path of a key. It posts its own input from OnInitDialog and therefore ends without a user.
class CModalDlg : public CDialog {
public:
    explicit CModalDlg(CWnd* parent) : CDialog(IDD_MODAL_EDITS, parent)
    {
        // The constructor body runs after the members are built, so the address of log is already
        // valid.
        m_first.log = m_second.log = &log;
        m_first.name = L"first";
        m_second.name = L"second";
    }
    CRecordingEdit m_first;
    CRecordingEdit m_second;
    EventLog log;
    BOOL ownerEnabledWhileRunning = TRUE;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            log.Add(L"dialog pretranslate");
        return CDialog::PreTranslateMessage(msg);
    }
protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_EDIT_FIRST, m_first);
        DDX_Control(dx, IDC_EDIT_SECOND, m_second);
    }
    BOOL OnInitDialog() override
    {
        // Comes first because m_first must be bound to its control before a message can be posted
        // to it.
        CDialog::OnInitDialog();
        // Queued, as a user's key would be; the loop must pre-translate it.
        // (Esc, not Tab: IsDialogMessage answers it without needing the
        // focus, which other programs on the same desktop may hold.)
        m_first.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        // Posted messages keep their order, so Esc is dealt with first. If nobody cancels the
        // dialog, this message closes it and DoModal cannot hang.
        PostMessage(WM_TEST_FINISH);
        return TRUE;
    }
    void OnCancel() override
    {
        log.Add(L"cancel");
        CDialog::OnCancel();
    }
    afx_msg LRESULT OnFinish(WPARAM, LPARAM)
    {
        // Read while the modal loop is running, the time at which the owner has to be disabled.
        ownerEnabledWhileRunning = m_pParentWnd && m_pParentWnd->IsWindowEnabled();
        EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalDlg, CDialog)
    ON_MESSAGE(WM_TEST_FINISH, &CModalDlg::OnFinish)
END_MESSAGE_MAP()

TEST(ModalDialog, PreTranslatesFromTheTargetUpToTheDialogBeforeIsDialogMessage)
{
    // Each case sets whether the first edit swallows Esc and lists the exact log that must result.
    struct Case {
        const char* what;
        BOOL editConsumesEscape;
        std::vector<std::wstring> order;
        INT_PTR result;   // IDCANCEL: IsDialogMessage saw the Esc
    };
    const Case cases[] = {
        { "edit lets it pass", FALSE, { L"first pretranslate", L"dialog pretranslate", L"cancel" }, IDCANCEL },
        { "edit consumes it", TRUE, { L"first pretranslate" }, IDOK },
    };
    for (const Case& c : cases) {
        CWnd owner;
        ASSERT_TRUE(CreateTestFrame(owner, L"owner"));
        CModalDlg dlg(&owner);
        dlg.m_first.consumeEscape = c.editConsumesEscape;
        // Passed on, Esc is logged by the edit and the dialog and then cancels with IDCANCEL.
        // Swallowed, it leaves one entry, and the posted finish message ends the dialog with IDOK.
        EXPECT_EQ(c.result, dlg.DoModal()) << c.what;
        EXPECT_EQ(c.order, dlg.log.events) << c.what;
        // In the other case OnFinish did not set the flag, which still has its initial TRUE.
        if (c.result == IDOK) {
            EXPECT_FALSE(dlg.ownerEnabledWhileRunning) << c.what;
        }
        EXPECT_TRUE(owner.IsWindowEnabled()) << c.what;
        EXPECT_EQ(nullptr, dlg.m_hWnd) << c.what;
    }
}

// A list that can refuse selection through its own reflected handler. The handler's return value
// tells whether the notification is finished or goes on to the dialog.
class CSelectionGuard : public CListCtrl {
public:
    BOOL refuse = FALSE;
protected:
    afx_msg BOOL OnItemChanging(NMHDR* nm, LRESULT* result)
    {
        auto* change = reinterpret_cast<NMLISTVIEW*>(nm);
        // Limited to changes that turn selection on, so deselecting and other state changes pass
        // even while refusing.
        if (refuse && (change->uNewState & LVIS_SELECTED)) {
            *result = TRUE;
            return TRUE;
        }
        // Lets the dialog's handler have its say; the third test case depends on this.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelectionGuard, CListCtrl)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGING, &CSelectionGuard::OnItemChanging)
END_MESSAGE_MAP()

class CListDlg : public CDialog {
public:
    CListDlg() : CDialog(IDD_LIST) {}
    CSelectionGuard m_list;
    BOOL refuseInDialog = FALSE;
protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LIST, m_list); }
    afx_msg void OnItemChanging(NMHDR* nm, LRESULT* result)
    {
        auto* change = reinterpret_cast<NMLISTVIEW*>(nm);
        *result = refuseInDialog && (change->uNewState & LVIS_SELECTED);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDlg, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_LIST, &CListDlg::OnItemChanging)
END_MESSAGE_MAP()

TEST(DialogNotify, ResultReachesTheListViewThatAsked)
{
    // Varies who refuses, the control or its dialog. In both places a TRUE result must travel back
    // to the list view and stop the selection.
    struct Case {
        const char* what;
        BOOL refuseInControl;
        BOOL refuseInDialog;
        bool selected;
    };
    const Case cases[] = {
        { "nobody refuses", FALSE, FALSE, true },
        { "reflected handler refuses", TRUE, FALSE, false },
        { "dialog handler refuses", FALSE, TRUE, false },
    };
    for (const Case& c : cases) {
        CListDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_LIST));
        dlg.m_list.InsertColumn(0, L"Gate", LVCFMT_LEFT, 80);
        ASSERT_EQ(0, dlg.m_list.InsertItem(0, L"0"));
        // Switched on after the row is inserted, so the refusals apply to the selection below and
        // not to the set-up.
        dlg.m_list.refuse = c.refuseInControl;
        dlg.refuseInDialog = c.refuseInDialog;
        dlg.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(c.selected, dlg.m_list.GetItemState(0, LVIS_SELECTED) == LVIS_SELECTED) << c.what;
        if (!c.selected) {
            // A dialog procedure's return value mostly says just whether a message was handled, so
            // the real result is handed over in DWLP_MSGRESULT.
            EXPECT_EQ(TRUE, ::GetWindowLongPtrW(dlg.m_hWnd, DWLP_MSGRESULT)) << c.what;
        }
    }
}

}  // namespace

namespace {

// The flag shows that dialog initialisation reached the object although the window's class is not
// the standard dialog class.
class CInitFlagDlg : public CDialog {
public:
    explicit CInitFlagDlg(UINT id) : CDialog(id) {}
    bool initialised = false;
protected:
    BOOL OnInitDialog() override { initialised = true; return CDialog::OnInitDialog(); }
};

TEST(DialogClass, TemplateNamingACopyOfTheDialogClass)
{
    WNDCLASSW wc{};
    // #32770 is the system's dialog class. Starting from its data gives the copy the same
    // procedure and extra window bytes, which dialog handling relies on.
    ASSERT_TRUE(::GetClassInfoW(nullptr, L"#32770", &wc));
    wc.lpszClassName = L"" TEST_DIALOG_CLASS;   // instance as GetClassInfoW gave it
    EXPECT_TRUE(AfxRegisterClass(&wc));
    // The lookup in AfxRegisterClass finds the class and reports success without registering
    // again.
    EXPECT_TRUE(AfxRegisterClass(&wc));   // already there: still fine

    CInitFlagDlg dlg(IDD_CUSTOM_CLASS);
    ASSERT_TRUE(dlg.Create(IDD_CUSTOM_CLASS));
    wchar_t name[64];
    ::GetClassNameW(dlg.m_hWnd, name, 64);
    EXPECT_STREQ(L"" TEST_DIALOG_CLASS, name);
    EXPECT_TRUE(dlg.initialised);

    struct Case { int value; BOOL isSigned; UINT expected; };
    // The getter returns UINT even for signed values, so -5 comes back as 4294967291.
    const Case cases[] = { { -5, TRUE, (UINT)-5 }, { 115200, TRUE, 115200u }, { 0, TRUE, 0u } };
    for (const Case& c : cases) {
        dlg.SetDlgItemInt(IDC_EDIT_FIRST, (UINT)c.value, c.isSigned);
        EXPECT_EQ(c.expected, dlg.GetDlgItemInt(IDC_EDIT_FIRST, nullptr, c.isSigned)) << c.value;
    }
    dlg.SetDlgItemText(IDC_EDIT_FIRST, L"abc");
    // Starts TRUE, so the FALSE expected below must have been written by the call. It tells
    // unreadable text from a real 0, which also returns 0.
    BOOL translated = TRUE;
    EXPECT_EQ(0u, dlg.GetDlgItemInt(IDC_EDIT_FIRST, &translated));
    EXPECT_FALSE(translated);
}

}  // namespace
