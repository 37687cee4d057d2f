#pragma once
// The balloon's window class and the making of its window by the control
// that owns the balloon.
#include "BalloonWnd.h"

extern const wchar_t kBalloonWndClassName[];   // "BALLOONWND"

// The class procedure: hides the balloon when its owner is no longer
// visible; every message then goes to DefWindowProc.
LRESULT CALLBACK BalloonWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class; an existing registration counts as success. A failure
// is written to the debug output.
BOOL RegisterBalloonWndClass();

// Registers the class when needed and makes the balloon's window, owned by
// the first ancestor of `control` that is not a child window.
BOOL CreateBalloonWindow(CBalloonWnd* balloon, HWND control);
