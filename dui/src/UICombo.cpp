/*
 * Keeps the item list and the native box's strings in the same order, so one index serves both.
 * Items and a selection set before the native window exists are held here and copied in by
 * OnNativeCreated. Adding, clearing and selecting go through RunOnUIThread, which returns only
 * when the work is over, so the lambdas can capture locals by reference.
 */
#include "UICombo.h"
#include "UIManager.h"

namespace DuiLib {

bool CComboUI::Add(CControlUI* control)
{
    if (!control)
        return false;
    RunOnUIThread(m_pManager, [&] {
        control->SetParentOnly(this);
        m_items.push_back(control);
        if (m_pManager)
            control->Init(m_pManager, this, nullptr);
        if (m_hWndNative)
            SendMessageW(m_hWndNative, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(control->GetText().GetData()));
    });
    return true;
}

void CComboUI::RemoveAll()
{
    RunOnUIThread(m_pManager, [&] {
        if (m_hWndNative)
            SendMessageW(m_hWndNative, CB_RESETCONTENT, 0, 0);
        m_iCurSel = -1;
        std::vector<CControlUI*> items;
        // The list is emptied before the items are deleted, so it holds no dangling pointers
        // meanwhile.
        items.swap(m_items);
        for (CControlUI* item : items)
            delete item;
    });
}

int CComboUI::GetCurSel() const
{
    int sel = -1;
    RunOnUIThread(m_pManager, [&] { sel = m_iCurSel; });
    return sel;
}

bool CComboUI::SelectItem(int index, bool takeFocus)
{
    bool done = false;
    RunOnUIThread(m_pManager, [&] {
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return;
        m_iCurSel = index;
        if (m_hWndNative) {
            // CB_SETCURSEL raises no CBN_SELCHANGE, so m_iCurSel is set by hand above.
            SendMessageW(m_hWndNative, CB_SETCURSEL, index, 0);
            if (takeFocus)
                SetFocus(m_hWndNative);
        }
        done = true;
    });
    return done;
}

void CComboUI::SetPos(RECT rc)
{
    CControlUI::SetPos(rc);
}

void CComboUI::Init(CPaintManagerUI* manager, CContainerUI* parent, HWND parentWnd)
{
    CControlUI::Init(manager, parent, parentWnd);
    for (CControlUI* item : m_items)
        item->Init(manager, this, nullptr);
}

void CComboUI::OnNativeCreated()
{
    for (CControlUI* item : m_items)
        SendMessageW(m_hWndNative, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->GetText().GetData()));
    if (m_iCurSel >= 0)
        SendMessageW(m_hWndNative, CB_SETCURSEL, m_iCurSel, 0);
}

LPCWSTR CComboUI::OnNativeCommand(WORD code)
{
    if (code != CBN_SELCHANGE)
        return nullptr;
    // Read before returning, so a listener for "itemselect" that calls GetCurSel gets the new
    // index.
    m_iCurSel = static_cast<int>(SendMessageW(m_hWndNative, CB_GETCURSEL, 0, 0));
    return L"itemselect";
}

}  // namespace DuiLib
