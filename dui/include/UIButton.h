// CButtonUI: a push button; a click sends the notification "click".
#pragma once
#include "UIControl.h"

namespace DuiLib {

class CButtonUI : public CControlUI {
public:
    LPCWSTR GetClass() const override { return L"ButtonUI"; }
    LPCWSTR OnNativeCommand(WORD code) override;

protected:
    LPCWSTR GetNativeClass() const override { return L"BUTTON"; }
    DWORD GetNativeStyle() const override { return BS_PUSHBUTTON | WS_TABSTOP; }
};

}  // namespace DuiLib
