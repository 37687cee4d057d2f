// CWindowWnd: a native window driven by a C++ object. HandleMessage gets
// every message; OnFinalMessage is the last call after WM_NCDESTROY.
#pragma once
#include "UIString.h"

namespace DuiLib {

class CWindowWnd {
public:
    CWindowWnd();
    virtual ~CWindowWnd();
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    HWND GetHWND() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Registers the class (GetWindowClassName, GetClassStyle) and creates
    // the window; null on failure.
    HWND Create(HWND hwndParent, LPCWSTR pstrName, DWORD dwStyle, DWORD dwExStyle,
                int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT,
                int cy = CW_USEDEFAULT, HMENU hMenu = nullptr);
    // Hides, or shows (activated when bTakeFocus, else without activation).
    void ShowWindow(bool bShow = true, bool bTakeFocus = true);

    virtual LPCWSTR GetWindowClassName() const = 0;
    virtual UINT GetClassStyle() const { return 0; }

protected:
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    virtual void OnFinalMessage(HWND hWnd);

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
};

}  // namespace DuiLib
