#pragma once
// Lets the owner of a CWndResizeTool keep single windows out of a resize.
// The tool passes back the context value stored beside the listener.
#include <windows.h>

class IWndResizeToolListener {
public:
    virtual ~IWndResizeToolListener() {}
    // FALSE leaves the window where it is, its font included.
    virtual BOOL CanMoveWindow(HWND window, UINT_PTR context) = 0;
    // FALSE moves the window but leaves its font as it is.
    virtual BOOL CanScaleFont(HWND window, UINT_PTR context) = 0;
};
