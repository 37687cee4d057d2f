// CProgressUI: a progress bar from its minimum to its maximum value.
#pragma once
#include "UIControl.h"

namespace DuiLib {

class CProgressUI : public CControlUI {
public:
    LPCWSTR GetClass() const override { return L"ProgressUI"; }

    int GetMinValue() const;
    void SetMinValue(int value);
    int GetMaxValue() const;
    void SetMaxValue(int value);
    int GetValue() const;
    void SetValue(int value);

protected:
    LPCWSTR GetNativeClass() const override;
    DWORD GetNativeStyle() const override { return 0; }
    void OnNativeCreated() override;

private:
    void UpdateNative();
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
};

}  // namespace DuiLib
