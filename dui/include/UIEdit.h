// CEditUI: a single-line edit. Text the user changes sends "textchanged";
// text set through SetText does not.
#pragma once
#include "UIControl.h"

namespace DuiLib {

class CEditUI : public CControlUI {
public:
    LPCWSTR GetClass() const override { return L"EditUI"; }

    CDuiString GetText() const override;   // what the edit shows now
    void SetText(LPCWSTR text) override;
    LPCWSTR OnNativeCommand(WORD code) override;

protected:
    LPCWSTR GetNativeClass() const override { return L"EDIT"; }
    DWORD GetNativeStyle() const override { return ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP; }

private:
    bool m_bSettingText = false;
};

}  // namespace DuiLib
