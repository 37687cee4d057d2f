#pragma once
// CWndResizeTool: makes a window's whole layout follow its client area.
//
// Attach records every descendant of the window (depth first: a child, then
// its own descendants, then the next sibling) with its rectangle relative to
// its parent and its font. Resize then places every recorded window at its
// recorded rectangle times the ratios of the new client size to the size at
// attachment (truncated toward zero) and gives it its recorded font scaled by
// the smaller ratio. Factors are always taken from the attachment, so sizing
// back to it restores the first layout exactly.
//
// - A direction whose client size was 0 at attachment keeps factor 1.0.
// - Windows destroyed since the attachment are skipped; windows created
//   since are not managed.
// - A window without a font, or with a recorded height of 0, keeps its font;
//   so does a window whose scaled font cannot be made.
// - Attaching again records the current layout. A font the tool made and a
//   window still holds stays alive: it passes to that window's new record.
// - The tool deletes the fonts it made when it goes: destroy the managed
//   windows before the tool.
// UI thread only.
#include "IWndResizeToolListener.h"
#include "ResizeChildInfo.h"

#include "PtrListCtrl.h"

#include <windows.h>

class CWndResizeTool {
public:
    CWndResizeTool();
    virtual ~CWndResizeTool();
    CWndResizeTool(const CWndResizeTool&) = delete;
    CWndResizeTool& operator=(const CWndResizeTool&) = delete;

    // Records window's client size and every descendant; the tool is then
    // attached to window, with m_bKeepAspect cleared.
    void Attach(HWND window);
    // Records every descendant of parent (appended after the records so far).
    void AddChildWindows(HWND parent);
    // Lays out every recorded window for the new client size cx, cy.
    // *sx, *sy (either may be null): the horizontal and vertical factors
    // used, 1.0 when not attached. FALSE when not attached.
    BOOL Resize(int cx, int cy, double* sx, double* sy);

    IWndResizeToolListener* m_pListener;   // optional, not owned
    UINT_PTR m_ListenerContext;            // passed back with every listener call
    int m_bAttached;
    int m_bKeepAspect;                     // nonzero: both factors become the smaller one

protected:
    // Moves the records' fonts into the windows' new records where the
    // window still holds them, then frees every old record.
    void HandOverHeldFonts(CPtrListCtrl& oldRecords);
    void ScaleFont(ResizeChildInfo* record, double factor);
    static void DropRecords(CPtrListCtrl& records);

    HWND m_hManagedWnd;
    CPtrListCtrl m_Children;               // ResizeChildInfo*, recording order, owned
    int m_nBaseWidth;
    int m_nBaseHeight;
};
