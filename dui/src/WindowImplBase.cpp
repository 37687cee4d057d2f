/*
 * Base for windows whose content comes from a skin layout file. HandleMessage offers each message
 * to the derived class first, then to the paint manager, then to the plain window class. On
 * WM_CREATE, OnCreate loads the layout, attaches it and registers the window as a notifier.
 * OnFinalMessage undoes this when the window is gone.
 */
#include "WindowImplBase.h"
#include "UIResourceManager.h"

namespace DuiLib {

LRESULT WindowImplBase::MessageHandler(UINT, WPARAM, LPARAM, bool& bHandled)
{
    bHandled = false;
    return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    LRESULT result = 0;
    if (uMsg == WM_CREATE) {
        // If an override leaves handled false, WM_CREATE goes on through the same chain as other
        // messages.
        result = OnCreate(uMsg, wParam, lParam, handled);
        if (handled)
            return result;
    }
    result = MessageHandler(uMsg, wParam, lParam, handled);
    if (handled)
        return result;
    if (m_PaintManager.MessageHandler(uMsg, wParam, lParam, result))
        return result;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, bool& bHandled)
{
    m_PaintManager.Init(m_hWnd);
    const CDuiString folder = GetSkinFolder();
    const CDuiString file = GetSkinFile();
    const CDuiString path = CResourceManager::GetInstance()->GetSkinFilePath(folder, file);
    CDialogBuilder builder;
    // The window itself serves as callback, so a derived class can create controls the factory
    // does not know.
    CControlUI* root = builder.CreateFromFile(path, this);
    if (root) {
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        SIZE init = builder.GetInitSize();
        // The layout's size applies only when the window has no client area yet; a size chosen by
        // the creator wins.
        if (rc.right == 0 && rc.bottom == 0 && init.cx > 0 && init.cy > 0)
            SetWindowPos(m_hWnd, nullptr, 0, 0, init.cx, init.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Must come before AttachDialog, because controls pick up the font while they are
        // initialised.
        if (!builder.GetFontFace().IsEmpty() || builder.GetFontSize() > 0)
            m_PaintManager.SetDefaultFont(builder.GetFontFace(), builder.GetFontSize());
        m_PaintManager.AttachDialog(root);
    } else {
        OutputDebugStringW((L"Layout file not loaded: " + path.Str() + L"\n").c_str());
    }
    // Registered only after the tree is attached, so notifications raised during its setup do not
    // reach this window.
    m_PaintManager.AddNotifier(this);
    // Runs last so that it can look up finished controls. It also runs when the layout failed to
    // load, and lookups then return null.
    InitWindow();
    bHandled = true;
    return 0;
}

void WindowImplBase::OnFinalMessage(HWND)
{
    // Stop listening before the controls are deleted, so their teardown cannot notify this object.
    m_PaintManager.RemoveNotifier(this);
    m_PaintManager.ReleaseDialog();
}

}  // namespace DuiLib
