// CControlUI: the base of every control of a layout. A control may own a
// native child window of the page window; its state lives on the UI thread:
// a call made on another thread is carried out there (CPaintManagerUI::Invoke).
#pragma once
#include "UIString.h"

namespace DuiLib {

class CPaintManagerUI;
class CContainerUI;

class CControlUI {
public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    virtual LPCWSTR GetClass() const { return L"ControlUI"; }

    CDuiString GetName() const;
    void SetName(LPCWSTR name);
    virtual CDuiString GetText() const;
    virtual void SetText(LPCWSTR text);
    CDuiString GetToolTip() const;
    void SetToolTip(LPCWSTR text);
    UINT_PTR GetTag() const;
    void SetTag(UINT_PTR tag);

    bool IsVisible() const;                   // own flag and every parent's
    virtual void SetVisible(bool visible = true);

    // Layout: a fixed size (0 = share the free space) and outer padding.
    int GetFixedWidth() const { return m_cxFixed; }
    int GetFixedHeight() const { return m_cyFixed; }
    RECT GetPadding() const { return m_rcPadding; }
    RECT GetPos() const { return m_rcItem; }
    virtual void SetPos(RECT rc);

    // Layout attributes: name, text, tooltip, visible, width, height, padding.
    virtual void SetAttribute(LPCWSTR name, LPCWSTR value);

    CPaintManagerUI* GetManager() const { return m_pManager; }
    CContainerUI* GetParent() const { return m_pParent; }
    HWND GetNativeWindow() const { return m_hWndNative; }

    // Called by the manager on the UI thread when the tree is attached:
    // creates the native window (if the control has one) under parentWnd.
    virtual void Init(CPaintManagerUI* manager, CContainerUI* parent, HWND parentWnd);
    // A WM_COMMAND notification code from the native window; returns the
    // notification type to send, or null for none.
    virtual LPCWSTR OnNativeCommand(WORD code);
    // Shows or hides the native window by the effective visibility.
    virtual void UpdateNativeVisibility();

protected:
    // The native window class and style; a null class means no native window.
    virtual LPCWSTR GetNativeClass() const { return nullptr; }
    virtual DWORD GetNativeStyle() const { return 0; }
    virtual DWORD GetNativeExStyle() const { return 0; }
    virtual void OnNativeCreated() {}
    // The height given to the native window for a layout height.
    virtual int NativeHeight(int layoutHeight) const { return layoutHeight; }

    void SetParentOnly(CContainerUI* parent) { m_pParent = parent; }
    // The own flag and every parent's, read on the UI thread.
    bool ShownWithParents() const;
    friend class CContainerUI;
    friend class CComboUI;

    CPaintManagerUI* m_pManager;
    CContainerUI* m_pParent;
    HWND m_hWndNative;
    CDuiString m_sName;
    CDuiString m_sText;
    CDuiString m_sToolTip;
    UINT_PTR m_nTag;
    bool m_bVisible;
    int m_cxFixed;
    int m_cyFixed;
    RECT m_rcPadding;
    RECT m_rcItem;
};

// Parses "a,b,c,d" into a RECT (missing numbers are 0).
RECT ParseRectAttribute(LPCWSTR value);
bool ParseBoolAttribute(LPCWSTR value);

}  // namespace DuiLib
