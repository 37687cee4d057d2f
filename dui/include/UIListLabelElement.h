// CListLabelElementUI: one text item of a combo box; its tag carries the
// caller's value. Owned by the combo box once added; its text is taken
// when it is added.
#pragma once
#include "UIControl.h"

namespace DuiLib {

class CListLabelElementUI : public CControlUI {
public:
    LPCWSTR GetClass() const override { return L"ListLabelElementUI"; }
};

}  // namespace DuiLib
