// CPaintManagerUI: the control tree of one window, its notifications, and the
// bridge that carries calls from other threads onto the window's UI thread.
#pragma once
#include "UIControl.h"
#include <functional>
#include <map>
#include <vector>

namespace DuiLib {

// Sent to the window by Invoke from another thread: runs a function on the UI thread.
const UINT WM_DUI_INVOKE = WM_APP + 0x3A0;

struct TNotifyUI {
    CDuiString sType;        // "click", "textchanged", "itemselect"
    CControlUI* pSender;
    DWORD dwTimestamp;
    POINT ptMouse;
    WPARAM wParam;
    LPARAM lParam;
};

class INotifyUI {
public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

class IMessageFilterUI {
public:
    virtual ~IMessageFilterUI() = default;
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

class CPaintManagerUI {
public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // Binds the manager to its window; the calling thread is its UI thread.
    void Init(HWND hWnd);
    HWND GetPaintWindow() const { return m_hWndPaint; }

    // Takes ownership of the tree and creates its native windows.
    bool AttachDialog(CControlUI* root);
    CControlUI* GetRoot() const { return m_pRoot; }
    // Deletes the tree (its native windows are gone with the page window).
    void ReleaseDialog();

    // The control called name, or null.
    CControlUI* FindControl(LPCWSTR name) const;

    bool AddNotifier(INotifyUI* notifier);
    bool RemoveNotifier(INotifyUI* notifier);
    void SendNotify(CControlUI* sender, LPCWSTR type, WPARAM wParam = 0, LPARAM lParam = 0);

    bool IsUIThread() const;
    // Runs fn on the UI thread and returns when it has run: directly on that
    // thread, else through a message sent to the window. When the window no
    // longer exists fn does not run.
    void Invoke(const std::function<void()>& fn) const;

    // Lays the tree out over the client area.
    void UpdateLayout();
    HFONT GetDefaultFont() const { return m_hFont; }
    // The font of the controls created from now on: face (empty: the system
    // message font's) and size in points (0: the message font's).
    void SetDefaultFont(LPCWSTR face, int pointSize);
    HWND GetToolTipWindow();

    // Native windows of controls: a child id for each.
    UINT RegisterNative(CControlUI* control, HWND hWnd);
    void UnregisterNative(HWND hWnd);

    // The window's messages this manager handles (commands of the native
    // controls, size, calls from other threads). true when handled.
    bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

private:
    HWND m_hWndPaint;
    DWORD m_dwUIThread;
    CControlUI* m_pRoot;
    HFONT m_hFont;
    HWND m_hWndToolTip;
    UINT m_nNextId;
    std::map<HWND, CControlUI*> m_natives;
    std::vector<INotifyUI*> m_notifiers;
};

// Runs fn on manager's UI thread, or directly while there is no manager.
template <typename Fn> void RunOnUIThread(const CPaintManagerUI* manager, Fn fn)
{
    if (manager)
        manager->Invoke(fn);
    else
        fn();
}

}  // namespace DuiLib
