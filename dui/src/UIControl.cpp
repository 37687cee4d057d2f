/*
 * Implements the base control, which stores attributes such as text, tooltip, visibility and size
 * and may own a native child window that mirrors them. SetAttribute fills the fields first; Init
 * then links the control to its manager and parent and creates the window from those fields. After
 * that the text, tooltip, tag and visibility accessors go through RunOnUIThread, while SetPos,
 * SetAttribute and Init touch the fields directly. A control without a native window still works
 * as plain stored state.
 */
#include "UIControl.h"
#include "UIContainer.h"
#include "UIManager.h"

#include <commctrl.h>
#include <cwchar>
#include <cwctype>

namespace DuiLib {

// Reads up to four integers in the order left, top, right, bottom, with commas or spaces after
// each. Missing parts stay 0, so "300,200" gives {300, 200, 0, 0}, and null gives all zeros.
RECT ParseRectAttribute(LPCWSTR value)
{
    long parts[4] = {0, 0, 0, 0};
    const wchar_t* p = value ? value : L"";
    for (int i = 0; i < 4 && *p; ++i) {
        wchar_t* end = nullptr;
        parts[i] = std::wcstol(p, &end, 10);
        // wcstol leaves end at p when it finds no number, so "10,x" keeps the 10 and stops here.
        if (end == p)
            break;
        p = end;
        while (*p == L',' || *p == L' ')
            ++p;
    }
    RECT rc = {parts[0], parts[1], parts[2], parts[3]};
    return rc;
}

// Accepts "true" in any case or exactly "1"; null and other words, "yes" included, count as false.
bool ParseBoolAttribute(LPCWSTR value)
{
    return value && (_wcsicmp(value, L"true") == 0 || wcscmp(value, L"1") == 0);
}

CControlUI::CControlUI()
    : m_pManager(nullptr), m_pParent(nullptr), m_hWndNative(nullptr), m_nTag(0),
      m_bVisible(true), m_cxFixed(0), m_cyFixed(0), m_rcPadding{0, 0, 0, 0}, m_rcItem{0, 0, 0, 0}
{
}

CControlUI::~CControlUI()
{
    if (m_hWndNative) {
        // Unregister first, so that a WM_COMMAND sent while the window goes down no longer finds
        // this half-destroyed control.
        if (m_pManager)
            m_pManager->UnregisterNative(m_hWndNative);
        // Destroying a parent window destroys its children too, so the handle may already be dead
        // by now.
        if (IsWindow(m_hWndNative))
            DestroyWindow(m_hWndNative);
    }
}

CDuiString CControlUI::GetName() const
{
    return m_sName;   // fixed once the layout is built
}

void CControlUI::SetName(LPCWSTR name)
{
    m_sName = name;
}

CDuiString CControlUI::GetText() const
{
    CDuiString text;
    // The lambda writes to a local by reference, which relies on RunOnUIThread not returning
    // before the lambda has run.
    RunOnUIThread(m_pManager, [&] { text = m_sText; });
    return text;
}

void CControlUI::SetText(LPCWSTR text)
{
    std::wstring value = text ? text : L"";
    RunOnUIThread(m_pManager, [&] {
        m_sText = value.c_str();
        if (m_hWndNative)
            SetWindowTextW(m_hWndNative, value.c_str());
    });
}

CDuiString CControlUI::GetToolTip() const
{
    CDuiString text;
    RunOnUIThread(m_pManager, [&] { text = m_sToolTip; });
    return text;
}

void CControlUI::SetToolTip(LPCWSTR text)
{
    std::wstring value = text ? text : L"";
    RunOnUIThread(m_pManager, [&] {
        m_sToolTip = value.c_str();
        // Without a window the tip is only stored; Init calls this method again once the window
        // exists.
        if (!m_hWndNative || !m_pManager)
            return;
        HWND tip = m_pManager->GetToolTipWindow();
        if (!tip)
            return;
        TTTOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = ::GetParent(m_hWndNative);
        ti.uId = reinterpret_cast<UINT_PTR>(m_hWndNative);
        // The query may write into the structure it is given, so it gets a copy and ti stays as
        // filled in above.
        TTTOOLINFOW probe = ti;
        const bool known = SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&probe)) != 0;
        ti.lpszText = const_cast<LPWSTR>(m_sToolTip.GetData());
        // Adding is for a tool the tooltip window does not know yet; a known one only has its text
        // replaced.
        SendMessageW(tip, known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    });
}

UINT_PTR CControlUI::GetTag() const
{
    UINT_PTR tag = 0;
    RunOnUIThread(m_pManager, [&] { tag = m_nTag; });
    return tag;
}

void CControlUI::SetTag(UINT_PTR tag)
{
    RunOnUIThread(m_pManager, [&] { m_nTag = tag; });
}

bool CControlUI::IsVisible() const
{
    bool visible = false;
    RunOnUIThread(m_pManager, [&] { visible = ShownWithParents(); });
    return visible;
}

// A hidden ancestor hides the control even when its own flag is true. The walk stops at the first
// hidden one and changes no flags, so showing the parent again restores the child's own choice.
bool CControlUI::ShownWithParents() const
{
    bool visible = m_bVisible;
    for (const CControlUI* p = m_pParent; p && visible; p = p->m_pParent)
        visible = p->m_bVisible;
    return visible;
}

void CControlUI::SetVisible(bool visible)
{
    RunOnUIThread(m_pManager, [&] {
        m_bVisible = visible;
        UpdateNativeVisibility();
    });
}

void CControlUI::UpdateNativeVisibility()
{
    // SW_SHOWNA shows the window without activating it, so the focus stays where it was.
    if (m_hWndNative)
        ::ShowWindow(m_hWndNative, ShownWithParents() ? SW_SHOWNA : SW_HIDE);
}

// Keeps the full rectangle from the layout but lets NativeHeight choose the window's height. For
// {10, 35, 60, 155} the width is 50 and NativeHeight is given 120.
void CControlUI::SetPos(RECT rc)
{
    m_rcItem = rc;
    if (m_hWndNative)
        MoveWindow(m_hWndNative, rc.left, rc.top, rc.right - rc.left,
                   NativeHeight(rc.bottom - rc.top), TRUE);
}

// Only stores values and never touches the native window, so attributes belong before Init. Names
// are case-sensitive and unknown ones are ignored.
void CControlUI::SetAttribute(LPCWSTR name, LPCWSTR value)
{
    if (wcscmp(name, L"name") == 0)
        m_sName = value;
    else if (wcscmp(name, L"text") == 0)
        m_sText = value;
    else if (wcscmp(name, L"tooltip") == 0)
        m_sToolTip = value;
    else if (wcscmp(name, L"visible") == 0)
        m_bVisible = ParseBoolAttribute(value);
    else if (wcscmp(name, L"width") == 0)
        m_cxFixed = _wtoi(value);
    else if (wcscmp(name, L"height") == 0)
        m_cyFixed = _wtoi(value);
    else if (wcscmp(name, L"padding") == 0)
        m_rcPadding = ParseRectAttribute(value);
}

void CControlUI::Init(CPaintManagerUI* manager, CContainerUI* parent, HWND parentWnd)
{
    m_pManager = manager;
    m_pParent = parent;
    LPCWSTR cls = GetNativeClass();
    // A null class means a control without a window. The handle check keeps a second Init from
    // creating another window, though manager and parent are still replaced.
    if (!cls || !parentWnd || m_hWndNative)
        return;
    // The window starts with zero size; a later SetPos gives it its place.
    m_hWndNative = CreateWindowExW(GetNativeExStyle(), cls, m_sText.GetData(),
                                   WS_CHILD | WS_CLIPSIBLINGS | GetNativeStyle(), 0, 0, 0, 0,
                                   parentWnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_hWndNative)
        return;
    if (manager) {
        // Registration comes before OnNativeCreated, so commands raised from there on can already
        // be routed to this control.
        UINT id = manager->RegisterNative(this, m_hWndNative);
        SetWindowLongPtrW(m_hWndNative, GWLP_ID, id);
        if (manager->GetDefaultFont())
            SendMessageW(m_hWndNative, WM_SETFONT,
                         reinterpret_cast<WPARAM>(manager->GetDefaultFont()), FALSE);
    }
    OnNativeCreated();
    UpdateNativeVisibility();
    if (!m_sToolTip.IsEmpty()) {
        CDuiString tip = m_sToolTip;
        SetToolTip(tip);
    }
}

// Null tells the manager to send no notification; an override returns the notification type
// instead.
LPCWSTR CControlUI::OnNativeCommand(WORD)
{
    return nullptr;
}

}  // namespace DuiLib
