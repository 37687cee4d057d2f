// WindowImplBase: a window whose controls come from a layout file in a skin
// folder. On WM_CREATE it builds the layout (GetSkinFolder, GetSkinFile),
// registers itself for notifications and calls InitWindow. On its final
// message it frees the control tree.
#pragma once
#include "UIBase.h"
#include "UIDlgBuilder.h"
#include "UIManager.h"

namespace DuiLib {

// Base of classes that take notifications; the window's own Notify does here.
class CNotifyPump {
public:
    virtual ~CNotifyPump() = default;
};

// Texts for controls by id; none here.
class IQueryControlText {
public:
    virtual ~IQueryControlText() = default;
    virtual LPCWSTR QueryControlText(LPCWSTR lpstrId, LPCWSTR lpstrType) = 0;
};

class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback,
                       public IQueryControlText {
public:
    WindowImplBase() = default;
    ~WindowImplBase() override = default;

    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    void Notify(TNotifyUI& msg) override {}
    CControlUI* CreateControl(LPCWSTR pstrClass) override { return nullptr; }
    LPCWSTR QueryControlText(LPCWSTR lpstrId, LPCWSTR lpstrType) override { return nullptr; }
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    CPaintManagerUI m_PaintManager;

protected:
    virtual void InitWindow() {}
    virtual CDuiString GetSkinFolder() = 0;
    virtual CDuiString GetSkinFile() = 0;

    void OnFinalMessage(HWND hWnd) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
};

}  // namespace DuiLib
