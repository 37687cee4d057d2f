// Internal state shared by the framework's sources; not part of the API.
#pragma once
#include "Dc.h"
#include "Wnd.h"

class CHeaderCtrl;

namespace afx_internal {

// Temporary wrappers handed out by FromHandle; freed by DeleteTempObjects.
CWnd* TempWnd(HWND hWnd);
// A temporary header wrapper (a real CHeaderCtrl) for a header no object holds.
CHeaderCtrl* TempHeaderCtrl(HWND hWnd);
CDC* TempDC(HDC hdc);
CGdiObject* TempGdi(HGDIOBJ handle, int kind);   // kind: one of the GdiKind values
enum GdiKind { kGdiAny, kGdiPen, kGdiBrush, kGdiFont, kGdiBitmap, kGdiRgn };
void DeleteTempObjects();

// The owner of a modal window: the top-level window of parent, else of the
// active window, else of the main window; null when there is none.
HWND ModalOwner(CWnd* parent);

// Nesting depth of the framework's modal loops on this thread.
int& ModalDepth();

// Runs one message through the framework's loop steps: pre-translation up to
// `last`, then TranslateMessage / DispatchMessage.
void PumpMessage(MSG& msg, HWND last);

// While it exists, the next window created on this thread is bound to
// `wnd` (window procedure swapped) before its first message.
class CreationScope {
public:
    explicit CreationScope(CWnd* wnd);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;
private:
    CWnd* m_outer;
    HHOOK m_hook;
};

// Tooltips of windows that called EnableToolTips.
void FilterToolTipMessage(CWnd* owner, const MSG* msg);

}  // namespace afx_internal

// Binds `wnd` to `hWnd`, swapping the window procedure when `subclass`.
struct CWndBinding {
    static void Bind(CWnd* wnd, HWND hWnd, bool subclass);
};
