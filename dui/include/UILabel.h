// CLabelUI: a line of text (a native static control).
#pragma once
#include "UIControl.h"

namespace DuiLib {

class CLabelUI : public CControlUI {
public:
    LPCWSTR GetClass() const override { return L"LabelUI"; }

protected:
    LPCWSTR GetNativeClass() const override { return L"STATIC"; }
    DWORD GetNativeStyle() const override { return SS_LEFT | SS_NOTIFY; }
};

}  // namespace DuiLib
