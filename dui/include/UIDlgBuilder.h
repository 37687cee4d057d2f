// CDialogBuilder: builds a control tree from a layout document:
//   <Window size="w,h" font="face" fontsize="pt"> <VerticalLayout> <Label .../> ... </Window>
// Element names are control classes. A class the control factory does not
// know is offered to the callback; an element nobody creates is skipped with
// its children.
#pragma once
#include "UIControl.h"

namespace DuiLib {

class IDialogBuilderCallback {
public:
    virtual ~IDialogBuilderCallback() = default;
    virtual CControlUI* CreateControl(LPCWSTR pstrClass) = 0;
};

class CDialogBuilder {
public:
    // From a UTF-8 (or BOM-marked) document in memory; null when it does not
    // parse or has no control.
    CControlUI* CreateFromText(const char* text, size_t length, IDialogBuilderCallback* callback);
    // From a file; null when it cannot be read.
    CControlUI* CreateFromFile(LPCWSTR path, IDialogBuilderCallback* callback);
    // The window's initial size from "size" (0,0 when not given).
    SIZE GetInitSize() const { return m_szInit; }
    // The controls' font face and size in points from "font" and "fontsize"
    // (empty and 0 when not given).
    CDuiString GetFontFace() const { return m_sFontFace; }
    int GetFontSize() const { return m_nFontSize; }

private:
    SIZE m_szInit{0, 0};
    CDuiString m_sFontFace;
    int m_nFontSize = 0;
};

}  // namespace DuiLib
