// CWaitCursor: shows the wait cursor from construction to destruction (or Restore).
#pragma once
#include "FrameworkBase.h"

class CWaitCursor {
public:
    CWaitCursor() : m_previous(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { Restore(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { if (m_active) { ::SetCursor(m_previous); m_active = false; } }
private:
    HCURSOR m_previous;
    bool m_active = true;
};
