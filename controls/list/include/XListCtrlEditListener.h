#pragma once
// Told by the in-cell editor how an edit ended; implemented by CXListCtrl.
#include "FrameworkBase.h"

class IXListCtrlEditListener {
public:
    virtual ~IXListCtrlEditListener() = default;
    // The editor lost the focus without Enter or Escape.
    virtual void OnEditKillFocus(UINT_PTR context) = 0;
    // Enter was pressed in the editor (its text already validated).
    virtual void OnEditReturn(UINT_PTR context) = 0;
};
