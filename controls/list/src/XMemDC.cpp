#include "XMemDC.h"

CXMemDC::CXMemDC(CDC* target) : m_pTargetDC(target)
{
    m_bBuffered = !target->IsPrinting();
    if (!m_bBuffered) {
        m_hDC = target->m_hDC;
        m_hAttribDC = target->m_hAttribDC;
        m_bPrinting = target->m_bPrinting;
        return;
    }
    target->GetClipBox(&m_rcArea);
    CreateCompatibleDC(target);
    m_bmpBuffer.CreateCompatibleBitmap(target, m_rcArea.Width(), m_rcArea.Height());
    if (m_bmpBuffer.m_hObject)
        m_pPrevBitmap = SelectObject(&m_bmpBuffer);
    // Moves the origin so that drawing keeps the target's coordinates: with a clip box starting at
    // x = 150, x = 150 lands in bitmap column 0.
    SetWindowOrg(m_rcArea.left, m_rcArea.top);
}

CXMemDC::~CXMemDC()
{
    if (m_bBuffered) {
        // Without its bitmap the memory DC holds only its default 1 x 1
        // bitmap: nothing of this paint reaches the target then.
        if (m_hDC && m_bmpBuffer.m_hObject)
            m_pTargetDC->BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), this, m_rcArea.left,
                                m_rcArea.top, SRCCOPY);
        if (m_pPrevBitmap)
            SelectObject(m_pPrevBitmap);
    } else {
        // Borrowed from the target: let go without deleting.
        ReleaseOutputDC();
        ReleaseAttribDC();
    }
    m_bmpBuffer.DeleteObject();
    DeleteDC();
}
