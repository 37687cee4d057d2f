// CComboUI: a drop-down list of CListLabelElementUI items (a native combo box
// of style drop-down list). A selection by the user sends "itemselect".
#pragma once
#include "UIContainer.h"

namespace DuiLib {

class CComboUI : public CContainerUI {
public:
    LPCWSTR GetClass() const override { return L"ComboUI"; }

    bool Add(CControlUI* control) override;   // appends the item's text
    void RemoveAll() override;
    int GetCurSel() const;                      // -1 when nothing is selected
    // Selects item index (no notification); false when out of range.
    bool SelectItem(int index, bool takeFocus = false);

    // Only the combo box itself: its items have no window to lay out.
    void SetPos(RECT rc) override;
    void Init(CPaintManagerUI* manager, CContainerUI* parent, HWND parentWnd) override;
    LPCWSTR OnNativeCommand(WORD code) override;

protected:
    LPCWSTR GetNativeClass() const override { return L"COMBOBOX"; }
    DWORD GetNativeStyle() const override { return CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP; }
    int NativeHeight(int layoutHeight) const override { return layoutHeight + 200; }
    void OnNativeCreated() override;

private:
    int m_iCurSel = -1;
};

}  // namespace DuiLib
