/*
 * Creates controls by class name through a table that maps lowercase names to creator functions.
 * The constructor fills the table, and CreateControl lowercases the requested name before looking
 * it up. GetInstance makes the one shared factory on first use, and Release deletes it.
 */
#include "UIControlFactory.h"
#include "DuiLib.h"

#include <cwctype>

namespace DuiLib {

namespace {
CControlFactory* g_factory = nullptr;

std::wstring Lower(LPCWSTR text)
{
    std::wstring s = text ? text : L"";
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

template <typename T> CControlUI* Make() { return new T; }
}  // namespace

CControlFactory::CControlFactory()
{
    // Keys must be lowercase, because the lookup lowercases the name first; a key with a capital
    // letter would never be found.
    m_classes[L"control"] = &Make<CControlUI>;
    m_classes[L"container"] = &Make<CContainerUI>;
    m_classes[L"verticallayout"] = &Make<CVerticalLayoutUI>;
    m_classes[L"horizontallayout"] = &Make<CHorizontalLayoutUI>;
    m_classes[L"label"] = &Make<CLabelUI>;
    m_classes[L"button"] = &Make<CButtonUI>;
    m_classes[L"edit"] = &Make<CEditUI>;
    m_classes[L"combo"] = &Make<CComboUI>;
    m_classes[L"listlabelelement"] = &Make<CListLabelElementUI>;
    m_classes[L"progress"] = &Make<CProgressUI>;
    m_classes[L"richedit"] = &Make<CRichEditUI>;
}

CControlFactory* CControlFactory::GetInstance()
{
    if (!g_factory)
        g_factory = new CControlFactory;
    return g_factory;
}

void CControlFactory::Release()
{
    // Clearing the shared pointer lets the next GetInstance build a new factory; pointers obtained
    // earlier are dead after this call.
    if (g_factory == this)
        g_factory = nullptr;
    delete this;
}

CControlUI* CControlFactory::CreateControl(LPCWSTR className) const
{
    auto it = m_classes.find(Lower(className));
    // An unknown or null name gives nullptr, which the dialog builder takes as its cue to ask the
    // callback.
    return it == m_classes.end() ? nullptr : it->second();
}

}  // namespace DuiLib
