#pragma once
// One window recorded by CWndResizeTool, with what it looked like when the
// tool was attached.
#include <windows.h>

struct ResizeChildInfo {
    HWND hWnd;
    RECT rcOriginal;       // window rectangle in its parent's client coordinates
    HFONT hScaledFont;     // the font the tool made and set last; owned; null until then
    LOGFONTW lfOriginal;   // the window's font at recording; all zeros when it had none
};
