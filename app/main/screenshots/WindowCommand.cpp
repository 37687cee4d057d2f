// Drives the running tool's main window from outside, for the screenshot
// script: one command per run, on the Wine desktop named by --desktop (the
// caller's own desktop without it).
//   window_command.exe wait               waits (up to 20 s) for the window
//   window_command.exe maximize|restore   shows it maximised or restored
//   window_command.exe click <id>         clicks the button with that id
//   window_command.exe rect               prints its window rectangle
//   window_command.exe close              closes it
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

namespace {

HWND FindMainWindow()
{
    return ::FindWindowW(L"VORN_Parm707KT05_RB37Tool", nullptr);
}

bool UseDesktop(const wchar_t* name)
{
    HDESK desktop = ::OpenDesktopW(name, 0, FALSE, GENERIC_ALL);
    return desktop && ::SetThreadDesktop(desktop);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* desktop = nullptr;
    if (argc > 2 && wcscmp(argv[1], L"--desktop") == 0) {
        desktop = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: window_command [--desktop NAME] wait|maximize|restore|click <id>|rect|close\n");
        return 2;
    }
    const wchar_t* command = argv[1];
    // "wait" also waits for the desktop to be made.
    const int attempts = wcscmp(command, L"wait") == 0 ? 200 : 1;
    bool onDesktop = !desktop;
    HWND main = nullptr;
    for (int i = 0; i < attempts && !main; ++i) {
        if (i > 0)
            ::Sleep(100);
        if (!onDesktop)
            onDesktop = UseDesktop(desktop);
        if (onDesktop)
            main = FindMainWindow();
    }
    if (!onDesktop) {
        fprintf(stderr, "window_command: cannot use desktop %ls\n", desktop);
        return 1;
    }
    if (!main) {
        fprintf(stderr, "window_command: the tool's main window is not open\n");
        return 1;
    }
    if (wcscmp(command, L"maximize") == 0 || wcscmp(command, L"restore") == 0) {
        ::ShowWindowAsync(main, wcscmp(command, L"maximize") == 0 ? SW_MAXIMIZE : SW_RESTORE);
    } else if (wcscmp(command, L"click") == 0 && argc > 2) {
        int id = _wtoi(argv[2]);
        HWND button = ::GetDlgItem(main, id);
        if (!button) {
            fprintf(stderr, "window_command: no control %d\n", id);
            return 1;
        }
        ::SendMessageW(button, BM_CLICK, 0, 0);
    } else if (wcscmp(command, L"close") == 0) {
        ::PostMessageW(main, WM_CLOSE, 0, 0);
    } else if (wcscmp(command, L"rect") == 0) {
        RECT r;
        ::GetWindowRect(main, &r);
        printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    } else if (wcscmp(command, L"wait") != 0) {
        fprintf(stderr, "window_command: unknown command\n");
        return 2;
    }
    return 0;
}
