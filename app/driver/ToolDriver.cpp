// Drives the running tool from another process of the same Wine prefix, as
// a user's clicks would, for scripts that photograph it. One command a run:
//   tool_driver wait-main [ms]        until the main window is shown
//   tool_driver rect                  its client area on the screen: WxH+X+Y
//   tool_driver choose TEXT           selects the item TEXT of the combo box holding it
//   tool_driver click ID|TEXT         clicks the button of this control id or text (also in
//                                     the shown threshold calculation dialog)
//   tool_driver wait-text TEXT [ms]   until a shown window's text contains TEXT
//   tool_driver wait-no-text TEXT [ms] until no shown window's text contains TEXT
//   tool_driver wait-enabled [ms]     until the main window takes input again
//   tool_driver wait-checked ID [ms]  until the shown button of this control id is checked
//                                     (the realtime page's lamp: a target is present)
//   tool_driver wait-button ID [ms]   until a shown button of this control id is enabled
//                                     (the calculation dialog's OK: its frames are in)
//   tool_driver dialog-rect           the shown threshold calculation dialog on the screen: WxH+X+Y
//   tool_driver maximize [ms]         maximises the main window, until it has laid out
//   tool_driver close [ms]            closes the main window, until it is gone
// Exit status 0 when done; 1 with a reason on stderr otherwise, also when the
// tool shows a message box meanwhile (its text is printed). The threshold
// calculation dialog is the tool's own popup, not a message box.
#include <windows.h>

#include <stdio.h>
#include <string>
#include <vector>

namespace {

const wchar_t kMainWindowClass[] = L"VORN_Parm707KT05_RB37Tool";
const DWORD kDefaultWaitMs = 20000;
const UINT kSendTimeoutMs = 30000;

HWND MainWindow()
{
    HWND main = FindWindowW(kMainWindowClass, nullptr);
    return main && IsWindowVisible(main) ? main : nullptr;
}

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[1024] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
    return text;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    return name;
}

// Every shown window below the main window, pages and their controls too.
std::vector<HWND> ShownDescendants(HWND main)
{
    std::vector<HWND> found;
    EnumChildWindows(
        main,
        [](HWND hwnd, LPARAM list) -> BOOL {
            if (IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The threshold calculation dialog holds the gate list.
const int kCalculationDialogList = 3501;

// A shown dialog of the tool's process other than the main window: the
// calculation dialog (calculation true) or any other, a message box.
HWND ToolPopup(HWND main, bool calculation)
{
    struct Search {
        DWORD process;
        HWND main;
        bool calculation;
        HWND found;
    } search = {0, main, calculation, nullptr};
    GetWindowThreadProcessId(main, &search.process);
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            Search* s = reinterpret_cast<Search*>(param);
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            if (hwnd != s->main && process == s->process && IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770" &&
                (GetDlgItem(hwnd, kCalculationDialogList) != nullptr) == s->calculation) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ToolMessageBox(HWND main) { return ToolPopup(main, false); }

// The shown windows a user can click: the main window's, and the calculation
// dialog's while it is shown.
std::vector<HWND> ClickableWindows(HWND main)
{
    std::vector<HWND> windows = ShownDescendants(main);
    if (HWND dialog = ToolPopup(main, true)) {
        const std::vector<HWND> more = ShownDescendants(dialog);
        windows.insert(windows.end(), more.begin(), more.end());
    }
    return windows;
}

int Fail(const char* what, const std::wstring& detail = std::wstring())
{
    fprintf(stderr, "tool_driver: %s%s%ls\n", what, detail.empty() ? "" : ": ", detail.c_str());
    return 1;
}

// Fails when the tool shows a message box: the road did not go as planned.
bool BoxShown(HWND main, int* status)
{
    HWND box = ToolMessageBox(main);
    if (!box)
        return false;
    std::wstring text = TextOf(box);
    for (HWND child : ShownDescendants(box))
        if (ClassOf(child) == L"Static" && !TextOf(child).empty())
            text += L" | " + TextOf(child);
    *status = Fail("the tool shows a message box", text);
    return true;
}

// Waits for done(); 0 when it came, else the failure status.
template <typename Done>
int WaitFor(HWND main, DWORD timeoutMs, const char* what, const std::wstring& detail, Done done)
{
    const DWORD start = GetTickCount();
    for (;;) {
        int status = 0;
        if (!IsWindow(main))
            return Fail("the tool's main window went away");
        if (BoxShown(main, &status))
            return status;
        if (done())
            return 0;
        if (GetTickCount() - start > timeoutMs)
            return Fail(what, detail);
        Sleep(50);
    }
}

DWORD Milliseconds(int argc, wchar_t** argv, int index)
{
    return argc > index ? static_cast<DWORD>(_wtoi(argv[index])) : kDefaultWaitMs;
}

int WaitMain(DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!MainWindow()) {
        if (GetTickCount() - start > timeoutMs)
            return Fail("no main window");
        Sleep(100);
    }
    return 0;
}

int PrintDialogRect(HWND main)
{
    HWND dialog = ToolPopup(main, true);
    if (!dialog)
        return Fail("no calculation dialog is shown");
    RECT r;
    GetWindowRect(dialog, &r);
    printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    return 0;
}

int PrintClientRect(HWND main)
{
    RECT client;
    GetClientRect(main, &client);
    POINT origin = {0, 0};
    ClientToScreen(main, &origin);
    printf("%ldx%ld+%ld+%ld\n", client.right, client.bottom, origin.x, origin.y);
    return 0;
}

int Choose(HWND main, const std::wstring& item)
{
    for (HWND combo : ShownDescendants(main)) {
        if (ClassOf(combo) != L"ComboBox")
            continue;
        DWORD_PTR index = CB_ERR;
        if (!SendMessageTimeoutW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(item.c_str()),
                                 SMTO_ABORTIFHUNG, kSendTimeoutMs, &index) ||
            static_cast<LRESULT>(index) == CB_ERR)
            continue;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(combo, CB_SETCURSEL, index, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &ignored);
        // What a user's pick sends to the combo box's owner.
        SendMessageTimeoutW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(combo), SMTO_ABORTIFHUNG, kSendTimeoutMs, &ignored);
        return 0;
    }
    return Fail("no combo box holds", item);
}

int Click(HWND main, const std::wstring& which)
{
    wchar_t* end = nullptr;
    const long id = wcstol(which.c_str(), &end, 10);
    const bool byId = end && *end == 0 && !which.empty();
    for (HWND button : ClickableWindows(main)) {
        if (ClassOf(button) != L"Button")
            continue;
        if (byId ? GetDlgCtrlID(button) != id : TextOf(button) != which)
            continue;
        if (!IsWindowEnabled(button) || !IsWindowEnabled(GetAncestor(button, GA_ROOT)))
            return Fail("the button is disabled", which);
        // Sent from a thread of its own: the send returns once the tool has
        // handled the click, and a click that opens a message box holds it
        // while the box is reported here.
        HANDLE sender = CreateThread(
            nullptr, 0,
            [](LPVOID target) -> DWORD {
                SendMessageW(static_cast<HWND>(target), BM_CLICK, 0, 0);
                return 0;
            },
            button, 0, nullptr);
        if (!sender)
            return Fail("no thread for the click");
        const DWORD start = GetTickCount();
        int status = 0;
        while (WaitForSingleObject(sender, 50) == WAIT_TIMEOUT) {
            if (BoxShown(main, &status))
                return status;
            if (GetTickCount() - start > kSendTimeoutMs)
                return Fail("the click was not handled in time", which);
        }
        CloseHandle(sender);
        return BoxShown(main, &status) ? status : 0;
    }
    return Fail("no shown button", which);
}

bool AnyTextContains(HWND main, const std::wstring& part)
{
    for (HWND hwnd : ShownDescendants(main))
        if (TextOf(hwnd).find(part) != std::wstring::npos)
            return true;
    return false;
}

bool ButtonEnabled(HWND main, int id)
{
    for (HWND button : ClickableWindows(main))
        if (ClassOf(button) == L"Button" && GetDlgCtrlID(button) == id && IsWindowEnabled(button))
            return true;
    return false;
}

bool ButtonChecked(HWND main, int id)
{
    for (HWND button : ShownDescendants(main)) {
        if (ClassOf(button) != L"Button" || GetDlgCtrlID(button) != id)
            continue;
        DWORD_PTR state = BST_UNCHECKED;
        SendMessageTimeoutW(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
        if (state == BST_CHECKED)
            return true;
    }
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return Fail("usage: tool_driver wait-main|rect|dialog-rect|choose|click|wait-text|wait-no-text|wait-enabled|"
                    "wait-checked|wait-button|maximize|close ...");
    const std::wstring command = argv[1];
    if (command == L"wait-main")
        return WaitMain(Milliseconds(argc, argv, 2));

    HWND main = MainWindow();
    if (!main)
        return Fail("the tool is not running");
    if (command == L"rect")
        return PrintClientRect(main);
    if (command == L"dialog-rect")
        return PrintDialogRect(main);
    if (command == L"choose" && argc >= 3)
        return Choose(main, argv[2]);
    if (command == L"click" && argc >= 3)
        return Click(main, argv[2]);
    if (command == L"wait-text" && argc >= 3) {
        const std::wstring part = argv[2];
        return WaitFor(main, Milliseconds(argc, argv, 3), "the text never appeared", part,
                       [&] { return AnyTextContains(main, part); });
    }
    if (command == L"wait-no-text" && argc >= 3) {
        const std::wstring part = argv[2];
        return WaitFor(main, Milliseconds(argc, argv, 3), "the text stayed", part,
                       [&] { return !AnyTextContains(main, part); });
    }
    if (command == L"wait-enabled")
        return WaitFor(main, Milliseconds(argc, argv, 2), "the main window stayed disabled", L"",
                       [&] { return IsWindowEnabled(main) != FALSE; });
    if (command == L"wait-checked" && argc >= 3) {
        const int id = _wtoi(argv[2]);
        return WaitFor(main, Milliseconds(argc, argv, 3), "the button never became checked", argv[2],
                       [&] { return ButtonChecked(main, id); });
    }
    if (command == L"wait-button" && argc >= 3) {
        const int id = _wtoi(argv[2]);
        return WaitFor(main, Milliseconds(argc, argv, 3), "the button never became enabled", argv[2],
                       [&] { return ButtonEnabled(main, id); });
    }
    if (command == L"maximize") {
        ShowWindowAsync(main, SW_MAXIMIZE);
        int status = WaitFor(main, Milliseconds(argc, argv, 2), "the main window was not maximised", L"",
                             [&] { return IsZoomed(main) != FALSE; });
        // Returns once the tool has handled the size change and what it sent.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &ignored);
        return status;
    }
    if (command == L"close") {
        PostMessageW(main, WM_CLOSE, 0, 0);
        const DWORD start = GetTickCount();
        while (IsWindow(main)) {
            if (GetTickCount() - start > Milliseconds(argc, argv, 2))
                return Fail("the main window stayed open");
            Sleep(50);
        }
        return 0;
    }
    return Fail("unknown command", command);
}
