#pragma once
// CXMemDC: a device context that buffers one paint of another DC.
//
// Made on a target DC, it draws into an off-screen bitmap that covers the
// target's clip box, at the target's own logical coordinates; destroying it
// copies the bitmap back with one blit. The bitmap is not cleared: the user
// paints every pixel of the area. A printing target is drawn into directly.
// When the memory DC or its bitmap cannot be made, nothing reaches the
// target and it keeps what it showed.
#include "Dc.h"

class CXMemDC : public CDC {
public:
    explicit CXMemDC(CDC* target);
    ~CXMemDC() override;

    CBitmap m_bmpBuffer;                 // the size of m_rcArea, compatible with the target
    CBitmap* m_pPrevBitmap = nullptr;    // selected back at the end
    CDC* m_pTargetDC = nullptr;          // not owned
    CRect m_rcArea;                      // the target's clip box, in its logical coordinates
    BOOL m_bBuffered = TRUE;             // FALSE: a printing target, drawn into directly
};
