#pragma once
// The same ordered list of pointer-sized values as CPtrArrayCtrl, for owners
// that mostly insert at the front or remove from the middle.
#include "PtrArrayCtrl.h"

class VORN_COMMON_API CPtrListCtrl : public CPtrArrayCtrl {
public:
    CPtrListCtrl();
    ~CPtrListCtrl() override;
};
