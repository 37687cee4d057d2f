/*
 * Keeps an edit control's stored text and its native window in step, and reports typing as
 * "textchanged" but not changes made through SetText.
 */
#include "UIEdit.h"
#include "UIManager.h"

#include <vector>

namespace DuiLib {

namespace {
CDuiString ReadWindowText(HWND hWnd)
{
    int length = GetWindowTextLengthW(hWnd);
    // One extra element holds the terminator, so an empty window still yields a valid empty
    // string.
    std::vector<wchar_t> buffer(length + 1, 0);
    GetWindowTextW(hWnd, buffer.data(), length + 1);
    return CDuiString(buffer.data());
}
}  // namespace

CDuiString CEditUI::GetText() const
{
    CDuiString text;
    RunOnUIThread(m_pManager, [&] { text = m_hWndNative ? ReadWindowText(m_hWndNative) : m_sText; });
    return text;
}

void CEditUI::SetText(LPCWSTR text)
{
    std::wstring value = text ? text : L"";
    RunOnUIThread(m_pManager, [&] {
        m_sText = value.c_str();
        if (m_hWndNative) {
            // The flag must be set around the call, because EN_CHANGE arrives before
            // SetWindowTextW returns.
            m_bSettingText = true;   // the edit sends EN_CHANGE for this, too
            SetWindowTextW(m_hWndNative, value.c_str());
            m_bSettingText = false;
        }
    });
}

LPCWSTR CEditUI::OnNativeCommand(WORD code)
{
    if (code != EN_CHANGE || m_bSettingText)
        return nullptr;
    // The stored text is refreshed before the type is returned, so it is current when listeners
    // are notified.
    m_sText = ReadWindowText(m_hWndNative);
    return L"textchanged";
}

}  // namespace DuiLib
