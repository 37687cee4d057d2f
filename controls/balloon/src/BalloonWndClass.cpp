/*
 * Registers the window class, creates the hidden popup and ties it to its CBalloonWnd through
 * GWLP_USERDATA. The class procedure uses that pointer to hide the balloon once its owner is
 * invisible.
 */
#include "BalloonWndClass.h"

#include "DbgOutput.h"

const wchar_t kBalloonWndClassName[] = L"BALLOONWND";

LRESULT CALLBACK BalloonWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGING) {
        auto* balloon = reinterpret_cast<CBalloonWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        HWND owner = ::GetWindow(hWnd, GW_OWNER);
        // The pointer is null while CreateEx is still running and again after OnDestroy, so
        // position changes at those times are passed over.
        if (balloon && owner && ::IsWindow(owner) && !::IsWindowVisible(owner))
            balloon->HideBalloon();
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

BOOL RegisterBalloonWndClass()
{
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{sizeof(existing)};
    if (::GetClassInfoExW(instance, kBalloonWndClassName, &existing))
        return TRUE;

    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BalloonWndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kBalloonWndClassName;
    if (::RegisterClassExW(&wc))
        return TRUE;
    const DWORD error = ::GetLastError();
    // Covers a registration made between the check above and this call.
    if (error == ERROR_CLASS_ALREADY_EXISTS)
        return TRUE;
    DbgOutputA(2, "BALLOONWND: RegisterClassEx Failed: %d\r\n", (int)error);
    return FALSE;
}

BOOL CreateBalloonWindow(CBalloonWnd* balloon, HWND control)
{
    if (!balloon || !RegisterBalloonWndClass())
        return FALSE;
    HWND owner = control ? ::GetParent(control) : nullptr;
    // For a control in a child dialog, this climbs past the dialog to the top-level window. A null
    // control leaves the balloon without an owner.
    while (owner && (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetParent(owner);
    // Created with no size and without WS_VISIBLE; ShowMessage later positions, sizes and shows
    // it.
    if (!balloon->CreateEx(WS_EX_NOACTIVATE | WS_EX_LAYERED, kBalloonWndClassName, nullptr, WS_POPUP | 0x100,
                           0, 0, 0, 0, owner, nullptr))
        return FALSE;
    ::SetWindowLongPtrW(balloon->m_hWnd, GWLP_USERDATA, (LONG_PTR)balloon);
    return TRUE;
}
