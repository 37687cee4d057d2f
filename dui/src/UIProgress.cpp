/*
 * Holds a progress bar's minimum, maximum and value and sends all three to the native window after
 * each change, or once when it is created.
 */
#include "UIProgress.h"
#include "UIManager.h"

#include <commctrl.h>

namespace DuiLib {

LPCWSTR CProgressUI::GetNativeClass() const
{
    // A function-local static runs the registration once, before the first progress window needs
    // the class.
    static const bool ready = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)ready;
    return PROGRESS_CLASSW;
}

int CProgressUI::GetMinValue() const
{
    int v = 0;
    RunOnUIThread(m_pManager, [&] { v = m_nMin; });
    return v;
}

void CProgressUI::SetMinValue(int value)
{
    RunOnUIThread(m_pManager, [&] { m_nMin = value; UpdateNative(); });
}

int CProgressUI::GetMaxValue() const
{
    int v = 0;
    RunOnUIThread(m_pManager, [&] { v = m_nMax; });
    return v;
}

void CProgressUI::SetMaxValue(int value)
{
    RunOnUIThread(m_pManager, [&] { m_nMax = value; UpdateNative(); });
}

int CProgressUI::GetValue() const
{
    int v = 0;
    RunOnUIThread(m_pManager, [&] { v = m_nValue; });
    return v;
}

void CProgressUI::SetValue(int value)
{
    // The value is stored as given, even outside the range, so a later wider range can still show
    // it.
    RunOnUIThread(m_pManager, [&] { m_nValue = value; UpdateNative(); });
}

void CProgressUI::OnNativeCreated()
{
    UpdateNative();
}

void CProgressUI::UpdateNative()
{
    if (!m_hWndNative)
        return;
    // Range before position, because the bar limits a position to its current range: with 0 to 100
    // still set, 150 would end up as 100 even if the new maximum is 200.
    SendMessageW(m_hWndNative, PBM_SETRANGE32, m_nMin, m_nMax);
    SendMessageW(m_hWndNative, PBM_SETPOS, m_nValue, 0);
}

}  // namespace DuiLib
