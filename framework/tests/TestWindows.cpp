/*
 * Supplies the plain windows and the log search that the tests share. Creating a frame registers
 * its class first, and the class name is a static array, so the returned pointer stays valid.
 */
#include "TestWindows.h"

#include <algorithm>

LPCWSTR TestFrameClass()
{
    static const wchar_t name[] = L"FrameworkTestFrame";
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    AfxRegisterClass(&wc);
    return name;
}

bool CreateTestFrame(CWnd& wnd, LPCWSTR title)
{
    return wnd.CreateEx(0, TestFrameClass(), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                        nullptr, nullptr) != FALSE;
}

bool EventLog::Has(const wchar_t* s) const
{
    return std::find(events.begin(), events.end(), std::wstring(s)) != events.end();
}
