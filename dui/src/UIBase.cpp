/*
 * Ties a native window to its C++ object through the window's GWLP_USERDATA slot. Create passes
 * the object as the creation parameter, WndProc stores it on WM_NCCREATE and reads it back for
 * later messages, which go to the virtual HandleMessage. WM_NCDESTROY breaks the tie.
 */
#include "UIBase.h"

namespace DuiLib {

CWindowWnd::CWindowWnd() : m_hWnd(nullptr)
{
}

CWindowWnd::~CWindowWnd()
{
    // A window still alive must not call into a destroyed object.
    if (m_hWnd && IsWindow(m_hWnd))
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
}

HWND CWindowWnd::Create(HWND hwndParent, LPCWSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x,
                        int y, int cx, int cy, HMENU hMenu)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(instance, GetWindowClassName(), &wc)) {
        wc.cbSize = sizeof(wc);
        wc.style = GetClassStyle();
        wc.lpfnWndProc = &CWindowWnd::WndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = GetWindowClassName();
        // Another thread may register the same class after the lookup above; that error still lets
        // the window be created.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return nullptr;
    }
    if ((dwStyle & WS_CHILD) && x == CW_USEDEFAULT) {
        // Child windows have no default place.
        x = y = 0;
        // The caller's y, cx and cy are dropped too, so the child has no area until it is sized.
        cx = cy = 0;
    }
    return CreateWindowExW(dwExStyle, GetWindowClassName(), pstrName, dwStyle, x, y, cx, cy,
                           hwndParent, hMenu, instance, this);
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus)
{
    if (!m_hWnd)
        return;
    ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND)
{
}

LRESULT CALLBACK CWindowWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* self = nullptr;
    if (uMsg == WM_NCCREATE) {
        self = static_cast<CWindowWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hWnd = hWnd;
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }
    // Messages can arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, or after the destructor
    // has cleared the slot.
    if (!self)
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_NCDESTROY) {
        // The handler runs first, while m_hWnd is still valid for DefWindowProcW. OnFinalMessage
        // comes last and self is not touched after it, so an override may delete the object.
        LRESULT result = self->HandleMessage(uMsg, wParam, lParam);
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        self->m_hWnd = nullptr;
        self->OnFinalMessage(hWnd);
        return result;
    }
    return self->HandleMessage(uMsg, wParam, lParam);
}

}  // namespace DuiLib
