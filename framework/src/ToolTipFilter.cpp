// Tooltips for windows that called EnableToolTips: on every mouse message the
// modal loop pre-translates for such a window, its OnToolHitTest names the
// tool under the pointer, and one tooltip control per thread shows it.
#include "FrameworkInternal.h"
#include "Language.h"

namespace {

struct TipState {
    HWND tip = nullptr;
    HWND owner = nullptr;     // window whose tool is shown
    INT_PTR hit = -1;
    TOOLINFOW tool{};
};

TipState& Tips()
{
    thread_local TipState state;
    return state;
}

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCMOUSEMOVE;
}

void DropTool(TipState& st)
{
    if (st.tip && ::IsWindow(st.tip) && st.hit != -1)
        ::SendMessageW(st.tip, TTM_DELTOOLW, 0, (LPARAM)&st.tool);
    st.hit = -1;
    st.owner = nullptr;
}

}  // namespace

void afx_internal::FilterToolTipMessage(CWnd* owner, const MSG* msg)
{
    if (!IsMouseMessage(msg->message) || !owner->m_hWnd)
        return;
    TipState& st = Tips();
    POINT pt = msg->pt;
    ::ScreenToClient(owner->m_hWnd, &pt);
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    INT_PTR hit = owner->OnToolHitTest(CPoint(pt), &ti);
    if (hit == -1) {
        DropTool(st);
        return;
    }
    if (!st.tip || !::IsWindow(st.tip)) {
        st.tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, ::GetAncestor(owner->m_hWnd, GA_ROOT),
                                   nullptr, AfxGetInstanceHandle(), nullptr);
        st.hit = -1;
    }
    if (!st.tip)
        return;
    if (st.owner != owner->m_hWnd || st.hit != hit) {
        DropTool(st);
        if (!ti.hwnd)
            ti.hwnd = owner->m_hWnd;
        if (!ti.lpszText)
            ti.lpszText = LPSTR_TEXTCALLBACKW;
        // The control copies the text; the pointer need not outlive this call.
        ::SendMessageW(st.tip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
        ::SendMessageW(st.tip, TTM_ACTIVATE, TRUE, 0);
        ti.lpszText = nullptr;
        st.tool = ti;
        st.owner = owner->m_hWnd;
        st.hit = hit;
    }
    MSG relay = *msg;
    ::SendMessageW(st.tip, TTM_RELAYEVENT, 0, (LPARAM)&relay);
}
