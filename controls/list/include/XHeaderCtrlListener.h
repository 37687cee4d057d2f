#pragma once
// Told of clicks on the items of a CXHeaderCtrl. The header passes back the
// context value that its owner stored beside the listener.
#include "FrameworkBase.h"

class IXHeaderCtrlListener {
public:
    virtual ~IXHeaderCtrlListener() = default;
    virtual void OnItemClick(UINT_PTR context, int item) = 0;
    virtual void OnItemDblClick(UINT_PTR context, int item) = 0;
};
