#include "KeepAwake.h"

#include <windows.h>

void CKeepAwake::Begin()
{
    if (m_bHeld)
        return;
    BOOL active = FALSE;
    if (!SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0))
        active = FALSE;   // unknown: leave it off at the end rather than switch on what may have been off
    m_bSaverWasActive = active ? 1 : 0;
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
    m_bHeld = true;
}

void CKeepAwake::End()
{
    if (!m_bHeld)
        return;
    if (m_bSaverWasActive)
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
    SetThreadExecutionState(ES_CONTINUOUS);
    m_bHeld = false;
}
