// CControlFactory: creates the layer's own controls by class name ("Label",
// "Button", "Edit", "Combo", "ListLabelElement", "Progress", "RichEdit",
// "Control", "Container", "VerticalLayout", "HorizontalLayout"). A
// process-wide instance, freed by Release.
#pragma once
#include "UIControl.h"
#include <map>
#include <string>

namespace DuiLib {

class CControlFactory {
public:
    typedef CControlUI* (*CreateClass)();

    static CControlFactory* GetInstance();
    // Frees the instance; the next GetInstance makes a new one.
    void Release();

    // A new control of that class (names without regard to case), or null.
    CControlUI* CreateControl(LPCWSTR className) const;

private:
    CControlFactory();
    std::map<std::wstring, CreateClass> m_classes;
};

}  // namespace DuiLib
