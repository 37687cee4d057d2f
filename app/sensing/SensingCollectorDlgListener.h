#pragma once
// Told by the threshold calculation dialog when its OK has been pressed (the
// dialog is hidden by then). The context is the value the dialog was given
// beside the listener.
#include <basetsd.h>

class ISensingCollectorDlgListener {
public:
    virtual ~ISensingCollectorDlgListener() = default;
    virtual void OnSensingCollectorOK(UINT_PTR context) = 0;
};
