/*
 * Owns a tree of controls and passes initialisation, position and visibility down it. SetPos
 * stores the container's rectangle, takes off the inset and places the children, which do the same
 * for theirs; the plain container offers each child the same area, while the two layouts line them
 * up through LayoutLine. Adding, removing and counting go through RunOnUIThread, whereas the
 * search and the layout walk m_items directly and so belong on the UI thread.
 */
#include "UIContainer.h"
#include "UIManager.h"

#include <algorithm>

namespace DuiLib {

CContainerUI::~CContainerUI()
{
    for (CControlUI* item : m_items)
        delete item;
}

bool CContainerUI::Add(CControlUI* control)
{
    if (!control)
        return false;
    auto add = [&] {
        control->SetParentOnly(this);
        m_items.push_back(control);
        // Before the tree is attached the child is only stored, and Init reaches it later.
        // Afterwards it is initialised at once, and then a layout pass gives it its place.
        if (m_pManager) {
            control->Init(m_pManager, this, m_pManager->GetPaintWindow());
            m_pManager->UpdateLayout();
        }
    };
    RunOnUIThread(m_pManager, add);
    return true;
}

void CContainerUI::RemoveAll()
{
    auto remove = [&] {
        std::vector<CControlUI*> items;
        items.swap(m_items);
        for (CControlUI* item : items)
            delete item;
    };
    RunOnUIThread(m_pManager, remove);
}

int CContainerUI::GetCount() const
{
    int count = 0;
    RunOnUIThread(m_pManager, [&] { count = static_cast<int>(m_items.size()); });
    return count;
}

CControlUI* CContainerUI::GetItemAt(int index) const
{
    CControlUI* item = nullptr;
    RunOnUIThread(m_pManager, [&] {
        if (index >= 0 && index < static_cast<int>(m_items.size()))
            item = m_items[index];
    });
    return item;
}

void CContainerUI::UpdateNativeVisibility()
{
    CControlUI::UpdateNativeVisibility();
    for (CControlUI* item : m_items)
        item->UpdateNativeVisibility();
}

RECT CContainerUI::InnerRect(RECT rc) const
{
    rc.left += m_rcInset.left;
    rc.top += m_rcInset.top;
    rc.right -= m_rcInset.right;
    rc.bottom -= m_rcInset.bottom;
    // An inset larger than the area gives an empty rectangle, not an inverted one: left 0 and
    // right 100 with insets of 60 on both sides give left 60 and right 60.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

void CContainerUI::SetPos(RECT rc)
{
    CControlUI::SetPos(rc);
    RECT inner = InnerRect(rc);
    // Children overlap here: each starts from the same inner area, and m_iChildPadding plays no
    // part.
    for (CControlUI* item : m_items) {
        RECT pad = item->GetPadding();
        RECT r = {inner.left + pad.left, inner.top + pad.top, inner.right - pad.right,
                  inner.bottom - pad.bottom};
        if (item->GetFixedWidth() > 0)
            r.right = r.left + item->GetFixedWidth();
        if (item->GetFixedHeight() > 0)
            r.bottom = r.top + item->GetFixedHeight();
        item->SetPos(r);
    }
}

void CContainerUI::SetAttribute(LPCWSTR name, LPCWSTR value)
{
    if (wcscmp(name, L"inset") == 0)
        m_rcInset = ParseRectAttribute(value);
    else if (wcscmp(name, L"childpadding") == 0)
        m_iChildPadding = _wtoi(value);
    else
        CControlUI::SetAttribute(name, value);
}

void CContainerUI::Init(CPaintManagerUI* manager, CContainerUI* parent, HWND parentWnd)
{
    CControlUI::Init(manager, parent, parentWnd);
    // Children get the same parentWnd, as a container has no window of its own to put them in.
    for (CControlUI* item : m_items)
        item->Init(manager, this, parentWnd);
}

CControlUI* CContainerUI::FindByName(LPCWSTR name)
{
    if (m_sName == name)
        return this;
    // The first match in tree order wins, so a duplicate name further on is not found. A combo box
    // is a container too, so its items are searched.
    for (CControlUI* item : m_items) {
        if (item->GetName() == name)
            return item;
        if (CContainerUI* sub = dynamic_cast<CContainerUI*>(item))
            if (CControlUI* found = sub->FindByName(name))
                return found;
    }
    return nullptr;
}

namespace {
// Lays items out along one axis: fixed sizes first, the rest share what is
// left. vertical: heights along y; else widths along x.
void LayoutLine(const std::vector<CControlUI*>& items, RECT inner, int childPadding, bool vertical)
{
    const int total = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    int fixed = 0, flexible = 0, count = 0;
    for (CControlUI* item : items) {
        RECT pad = item->GetPadding();
        int size = vertical ? item->GetFixedHeight() : item->GetFixedWidth();
        // Padding counts for fixed and flexible children alike, and hidden children keep their
        // place.
        fixed += vertical ? pad.top + pad.bottom : pad.left + pad.right;
        if (size > 0)
            fixed += size;
        else
            ++flexible;
        ++count;
    }
    if (count > 1)
        fixed += childPadding * (count - 1);
    // For example, a height of 200, childPadding 10 and three unpadded children of heights 30, 0
    // and 0 give fixed = 30 + 20 = 50 and share = 150 / 2 = 75, so they lie at 0-30, 40-115 and
    // 125-200. When the fixed part exceeds the total, share is 0 and children can run past the
    // edge. A remainder of the division stays free at the end.
    const int share = flexible ? std::max(0, total - fixed) / flexible : 0;
    int pos = vertical ? inner.top : inner.left;
    for (CControlUI* item : items) {
        RECT pad = item->GetPadding();
        int size = vertical ? item->GetFixedHeight() : item->GetFixedWidth();
        if (size <= 0)
            size = share;
        RECT r;
        if (vertical) {
            pos += pad.top;
            r.left = inner.left + pad.left;
            r.right = item->GetFixedWidth() > 0 ? r.left + item->GetFixedWidth() : inner.right - pad.right;
            r.top = pos;
            r.bottom = pos + size;
            // The gap is added after the last child too, but pos is not read again then.
            pos = r.bottom + pad.bottom + childPadding;
        } else {
            pos += pad.left;
            r.top = inner.top + pad.top;
            r.bottom = item->GetFixedHeight() > 0 ? r.top + item->GetFixedHeight() : inner.bottom - pad.bottom;
            r.left = pos;
            r.right = pos + size;
            pos = r.right + pad.right + childPadding;
        }
        item->SetPos(r);
    }
}
}  // namespace

void CVerticalLayoutUI::SetPos(RECT rc)
{
    CControlUI::SetPos(rc);
    LayoutLine(m_items, InnerRect(rc), m_iChildPadding, true);
}

void CHorizontalLayoutUI::SetPos(RECT rc)
{
    CControlUI::SetPos(rc);
    LayoutLine(m_items, InnerRect(rc), m_iChildPadding, false);
}

}  // namespace DuiLib
