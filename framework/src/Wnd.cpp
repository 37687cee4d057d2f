/*
 * Ties CWnd objects to system windows and routes messages to them. A window property leads from
 * the handle to its object; AfxWndProc looks it up for each message and calls WindowProc, which
 * tries OnWndMsg and the message maps before falling back to the window's former procedure.
 * Binding happens in CreateEx through a thread hook, or in SubclassWindow, and ends with
 * WM_NCDESTROY, Detach, UnsubclassWindow or the destructor. The current message and the object
 * awaiting its window are kept per thread.
 */
#include "FrameworkInternal.h"
#include "Language.h"
#include "ModalSeams.h"
#include "WinApp.h"

#include "DbgOutput.h"

IMPLEMENT_DYNCREATE(CWnd, CObject)

namespace {

// Window properties: the bound object, and the procedure the framework's replaced.
const wchar_t kObjectProp[] = L"AfxWndObject";
const wchar_t kSuperProp[] = L"AfxWndSuper";

struct ThreadState {
    MSG current{};                 // the message being handled
    CWnd* pendingCreate = nullptr; // object waiting for its window in CreateEx
};

ThreadState& State()
{
    thread_local ThreadState state;
    return state;
}

// The system may make a thread's input-method window while the first window
// of the thread is being created; it is never the one a CreateEx asked for.
bool IsImeWindow(HWND hWnd)
{
    // A longer class name is cut to seven characters, which still cannot equal IME.
    wchar_t name[8] = {};
    ::GetClassNameW(hWnd, name, 8);
    return _wcsicmp(name, L"IME") == 0;
}

// Runs while the system is creating a window, before that window gets its first message. Binding
// here lets the object handle WM_NCCREATE and WM_CREATE itself.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadState& st = State();
    if (code == HCBT_CREATEWND && st.pendingCreate && !IsImeWindow((HWND)wParam)) {
        CWnd* wnd = st.pendingCreate;
        // Cleared before Bind, so that windows created from PreSubclassWindow or from a creation
        // handler are not taken for this object's window.
        st.pendingCreate = nullptr;
        CWndBinding::Bind(wnd, (HWND)wParam, true);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A window still bound to its object when ~CWnd runs: the class that owns
// it broke the lifetime rule. Written to the debug output at level 2.
void ReportWindowStillBound(HWND hWnd)
{
    wchar_t className[64] = {};
    ::GetClassNameW(hWnd, className, 64);
    char narrow[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, className, -1, narrow, 64, nullptr, nullptr);
    // WideCharToMultiByte leaves the buffer without a terminator when the converted name does not
    // fit, as can happen with multibyte code pages.
    narrow[63] = 0;
    DbgOutputA(2, "CWnd: window %p (class \"%s\", id %d) still bound when its object is destroyed\r\n",
               (void*)hWnd, narrow, ::GetDlgCtrlID(hWnd));
}

BOOL CALLBACK SendSysColorChange(HWND child, LPARAM)
{
    ::SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    // TRUE keeps the enumeration going.
    return TRUE;
}

}  // namespace

// Puts wnd forward as the object for the next window this thread creates. The former pending
// object is saved before it is overwritten, so scopes can nest.
afx_internal::CreationScope::CreationScope(CWnd* wnd)
    : m_outer(State().pendingCreate),
      m_hook(::SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId()))
{
    State().pendingCreate = wnd;
}

// Putting the outer object back also removes wnd when creation failed before the hook ran, so that
// an unrelated later window is not bound to it.
afx_internal::CreationScope::~CreationScope()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    State().pendingCreate = m_outer;
}

// The property and m_hWnd are set before PreSubclassWindow, so an override can already use the
// window, for instance to change its style. The procedure is swapped after that.
void CWndBinding::Bind(CWnd* wnd, HWND hWnd, bool subclass)
{
    ::SetPropW(hWnd, kObjectProp, wnd);
    wnd->m_hWnd = hWnd;
    wnd->PreSubclassWindow();
    if (subclass) {
        WNDPROC previous;
        // Storing the present procedure as the previous one here would make the default processing
        // call AfxWndProc again without end.
        if ((WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == &AfxWndProc) {
            // Still ours from an object that let go of it (Detach): its
            // original procedure stays the default processing.
            previous = (WNDPROC)::GetPropW(hWnd, kSuperProp);
        } else {
            previous = (WNDPROC)::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
            ::SetPropW(hWnd, kSuperProp, (HANDLE)previous);
        }
        wnd->m_pfnSuper = previous;
    }
}

// Entry point for messages of created and subclassed windows. It finds the object by handle each
// time, so a window whose object has let go simply falls through to its former procedure.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd) {
        // Unbound but still ours (an object let go of it): pass straight on.
        WNDPROC super = (WNDPROC)::GetPropW(hWnd, kSuperProp);
        // The last message a window gets, so the property has no further use.
        if (message == WM_NCDESTROY)
            ::RemovePropW(hWnd, kSuperProp);
        return super ? ::CallWindowProcW(super, hWnd, message, wParam, lParam)
                     : ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    ThreadState& st = State();
    // A handler may send further messages that come back through here. Saving and restoring lets
    // Default, called after such a nested message, still pass on the outer one.
    MSG saved = st.current;
    st.current.hwnd = hWnd;
    st.current.message = message;
    st.current.wParam = wParam;
    st.current.lParam = lParam;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    st.current = saved;
    // Done after WindowProc, so handlers and default processing of the last message still see a
    // bound object. PostNcDestroy may delete the object, hence wnd is not used afterwards.
    if (message == WM_NCDESTROY)
        wnd->UnbindAfterNcDestroy();
    return result;
}

CWnd::CWnd() = default;

// Destroys the window only if its property still points to this object. A handle that is merely
// held, with another object or none bound to it, is forgotten.
CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    HWND hWnd = m_hWnd;
    if (FromHandlePermanent(hWnd) == this) {
        // The class that owns the window should have destroyed it in its own
        // destructor (or OnDestroy): by now the derived parts are gone. Say
        // so, then let go first, so that no message of the destruction
        // reaches this half-destroyed object.
        ReportWindowStillBound(hWnd);
        // If someone subclassed the window after the framework, their code still calls AfxWndProc.
        // The procedure and its property then stay, so that messages can be passed on without an
        // object.
        if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == &AfxWndProc) {
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
            ::RemovePropW(hWnd, kSuperProp);
        }
        ::RemovePropW(hWnd, kObjectProp);
        // Cleared before DestroyWindow, matching the removed property: nothing leads from the
        // window to this object while it goes down.
        m_hWnd = nullptr;
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
    m_hWnd = nullptr;
}

// Last step of a window's life. The object is fully unbound before PostNcDestroy, so an override
// may delete it, and an object that stays alive can create a new window.
void CWnd::UnbindAfterNcDestroy()
{
    ::RemovePropW(m_hWnd, kObjectProp);
    ::RemovePropW(m_hWnd, kSuperProp);
    if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == &AfxWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    PostNcDestroy();
}

// Returns null for a window without an object and never makes a temporary one, so a non-null
// result is the object that was really bound.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? static_cast<CWnd*>(::GetPropW(hWnd, kObjectProp)) : nullptr;
}

// Falls back to a temporary wrapper for windows without an object. Such a pointer lasts until
// DeleteTempObjects and must not be stored.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    CWnd* wnd = FromHandlePermanent(hWnd);
    return wnd ? wnd : afx_internal::TempWnd(hWnd);
}

// Links handle and object without touching the window procedure, unlike SubclassWindow. Refused
// when either side is already taken, which keeps the link one to one.
BOOL CWnd::Attach(HWND hWnd)
{
    if (m_hWnd || !hWnd || FromHandlePermanent(hWnd))
        return FALSE;
    ::SetPropW(hWnd, kObjectProp, this);
    m_hWnd = hWnd;
    return TRUE;
}

// Leaves the window's procedure and its saved predecessor in place: AfxWndProc keeps forwarding
// without an object, and a later Bind finds the original procedure in the property.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd && FromHandlePermanent(hWnd) == this)
        ::RemovePropW(hWnd, kObjectProp);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // An object holds one window and a window has one object, so a second binding on either side
    // is refused.
    if (m_hWnd || !hWnd || !::IsWindow(hWnd) || FromHandlePermanent(hWnd))
        return FALSE;
    CWndBinding::Bind(this, hWnd, true);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    // A missing control gives a null handle, which SubclassWindow turns into FALSE.
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, id));
}

// Undoes Bind and hands the window back alive. The procedure is restored only while AfxWndProc is
// still the outermost one; otherwise it stays as a pass-through.
HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    if (!hWnd)
        return nullptr;
    if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == &AfxWndProc) {
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        ::RemovePropW(hWnd, kSuperProp);
    }
    ::RemovePropW(hWnd, kObjectProp);
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd)
        return FALSE;
    HWND hWnd;
    {
        afx_internal::CreationScope binding(this);
        hWnd = ::CreateWindowExW(exStyle, className, windowName, style, x, y, cx, cy, parent, idOrMenu,
                                 AfxGetInstanceHandle(), param);
    }
    // m_hWnd is filled in by the hook, not from the return value. The comparison therefore also
    // fails when a window was made but not bound to this object.
    return hWnd && m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    // The rectangle holds edges while the system wants a size: left 10 and right 110 give a width
    // of 100. For a child window the menu argument carries the control id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, (HMENU)(UINT_PTR)id, param);
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is forced on, so top-level windows have to go through CreateEx.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow()
{
    // WM_NCDESTROY arrives during this call, so for a window that runs through AfxWndProc m_hWnd
    // is null when it returns, and PostNcDestroy may have deleted the object.
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* msg)
{
    if (m_bToolTips)
        afx_internal::FilterToolTipMessage(this, msg);
    // The tooltip only watches the message; FALSE lets it go on to the next window in the chain.
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Returns whether a handler took the message; FALSE sends it to DefWindowProc. WM_COMMAND and
// WM_NOTIFY are decided by OnCommand and OnNotify alone and do not reach the window-message lookup
// below.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For a menu hwndItem holds a menu handle, which must not be looked up as a window. If the
        // control's object does not draw the item, the parent's own map is tried.
        CWnd* child = dis && dis->CtlType != ODT_MENU ? FromHandlePermanent(dis->hwndItem) : nullptr;
        LRESULT r = TRUE;
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, &r)) {
            *result = TRUE;
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    LRESULT r = 0;
    BOOL handled = DispatchMsgMap(AfxMsgKind::Window, message, 0, 0, wParam, lParam, &r);
    if (handled)
        *result = r;
    // The system sends this message to top-level windows only. EnumChildWindows reaches
    // descendants at any depth, so child windows must not forward it again. The handle is tested
    // because a handler may have destroyed the window.
    if (message == WM_SYSCOLORCHANGE && m_hWnd && !(GetStyle() & WS_CHILD))
        ::EnumChildWindows(m_hWnd, &SendSysColorChange, 0);
    return handled;
}

// A subclassed window goes on to its former procedure, which is what keeps an edit behaving as an
// edit; a window without one gets the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND control = (HWND)lParam;
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    if (control) {
        CWnd* child = FromHandlePermanent(control);
        // The control's own object gets the first chance through reflection; the parent's map
        // follows only if it declines.
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    } else {
        // An accelerator has 1 in the high word and a menu 0. Clearing it lets one map entry serve
        // both: wParam 0x00010064 becomes id 100, code 0.
        code = 0;   // a menu or an accelerator
    }
    return DispatchMsgMap(AfxMsgKind::Command, 0, code, id, wParam, lParam, nullptr);
}

// Offers the notification to the sending control's object first, then to this window's map.
// Whichever handles it fills result, which OnWndMsg returns to the control.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (!nm)
        return FALSE;
    CWnd* child = FromHandlePermanent(nm->hwndFrom);
    if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    return DispatchMsgMap(AfxMsgKind::Notify, 0, nm->code, (UINT)nm->idFrom, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Looks the message up in the control's own map. The id is passed as 0 because the map belongs to
// the sender itself, so the code is enough to tell entries apart.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND)
        return DispatchMsgMap(AfxMsgKind::ReflectCommand, 0, HIWORD(wParam), 0, wParam, lParam, nullptr);
    if (message == WM_NOTIFY) {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        return nm && DispatchMsgMap(AfxMsgKind::ReflectNotify, 0, nm->code, 0, wParam, lParam, result);
    }
    return FALSE;
}

// -1 means no tool at this point and makes FilterToolTipMessage drop the tool being shown.
INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFOW*) const { return -1; }

// Passes on the message as AfxWndProc received it, so changes a handler made to its own parameters
// have no effect. Meant to be called while a message is being handled.
LRESULT CWnd::Default()
{
    const MSG& m = State().current;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    MSG& m = State().current;
    DWORD pos = ::GetMessagePos();
    // The cast to short keeps the sign, needed for monitors left of or above the primary one:
    // 0xFFF6 becomes -10, not 65526.
    m.pt.x = (short)LOWORD(pos);
    m.pt.y = (short)HIWORD(pos);
    m.time = ::GetMessageTime();
    return &m;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetStyle();
    // Removal comes first, so a bit named in both masks ends up set.
    DWORD updated = (style & ~remove) | add;
    if (style == updated)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)updated);
    // The system caches frame data, so a caller changing borders passes SWP_FRAMECHANGED here;
    // size, place, order and activation stay as they are.
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetExStyle();
    DWORD updated = (style & ~remove) | add;
    if (style == updated)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, (LONG_PTR)updated);
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CWnd::GetWindowText(CString& text) const
{
    // The reported length leaves out the terminator, hence the extra character of room.
    int length = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, (WPARAM)(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    HFONT font = (HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0);
    return font ? CFont::FromHandle(font) : nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return (HICON)::SendMessageW(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)icon);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    // Emptied first, so a missing control yields an empty string and not the caller's old text.
    text.Empty();
    if (!item)
        return 0;
    FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

// Treats left and top, then right and bottom, as two POINTs, which matches how RECT lays out its
// fields.
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&r->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&r->right));
}

void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r->right));
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // A null handle equals HWND_TOP, so passing no window raises this one unless flags has
    // SWP_NOZORDER.
    HWND after = insertAfter ? insertAfter->m_hWnd : nullptr;
    // The special values (&CWnd::wndTop and friends) are not offered: pass
    // SWP_NOZORDER or call ::SetWindowPos with HWND_TOP etc.
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type)
{
    return AfxShowMessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

BOOL CWnd::EnableToolTips(BOOL enable)
{
    BOOL previous = m_bToolTips;
    m_bToolTips = enable;
    return previous;
}

// Offers the message to the bound objects from the target window upwards until one takes it.
// Windows without an object are skipped. GetParent returns a popup's owner, so a null last lets
// the walk go on beyond the popup.
BOOL AfxPreTranslateChain(MSG* msg, HWND last)
{
    for (HWND hWnd = msg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the window had its turn, so last itself is still asked.
        if (hWnd == last)
            break;
    }
    return FALSE;
}

void afx_internal::PumpMessage(MSG& msg, HWND last)
{
    if (!AfxPreTranslateChain(&msg, last)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
