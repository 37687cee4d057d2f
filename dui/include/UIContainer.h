// Containers: own their children and lay them out. A container has no native
// window; hiding it hides its children's.
#pragma once
#include "UIControl.h"
#include <vector>

namespace DuiLib {

class CContainerUI : public CControlUI {
public:
    CContainerUI() = default;
    ~CContainerUI() override;

    LPCWSTR GetClass() const override { return L"ContainerUI"; }

    // Takes ownership of control.
    virtual bool Add(CControlUI* control);
    // Deletes every child.
    virtual void RemoveAll();
    int GetCount() const;
    CControlUI* GetItemAt(int index) const;   // null when out of range

    void SetPos(RECT rc) override;
    // inset "l,t,r,b" and childpadding n, then the control's own attributes.
    void SetAttribute(LPCWSTR name, LPCWSTR value) override;

    void Init(CPaintManagerUI* manager, CContainerUI* parent, HWND parentWnd) override;
    void UpdateNativeVisibility() override;

    // Depth-first search by name, this container included.
    CControlUI* FindByName(LPCWSTR name);

protected:
    RECT InnerRect(RECT rc) const;

    std::vector<CControlUI*> m_items;
    RECT m_rcInset{0, 0, 0, 0};
    int m_iChildPadding = 0;
};

// Children one above the other: fixed heights first, the rest share the
// remaining height; each child is as wide as the container unless it has a
// fixed width.
class CVerticalLayoutUI : public CContainerUI {
public:
    LPCWSTR GetClass() const override { return L"VerticalLayoutUI"; }
    void SetPos(RECT rc) override;
};

// Children side by side, the same rule across.
class CHorizontalLayoutUI : public CContainerUI {
public:
    LPCWSTR GetClass() const override { return L"HorizontalLayoutUI"; }
    void SetPos(RECT rc) override;
};

}  // namespace DuiLib
