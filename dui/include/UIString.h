// CDuiString: the wide string value of the UI layer.
#pragma once
#include <windows.h>
#include <string>

namespace DuiLib {

// Wraps a std::wstring so that null pointers can be passed in: construction from null gives an
// empty string, and appending null changes nothing. The pointer from GetData or the LPCWSTR
// conversion stays valid only until the string is changed or destroyed.
class CDuiString {
public:
    CDuiString() = default;
    CDuiString(LPCWSTR text) { if (text) m_str = text; }
    CDuiString(const std::wstring& text) : m_str(text) {}

    operator LPCWSTR() const { return m_str.c_str(); }
    LPCWSTR GetData() const { return m_str.c_str(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const std::wstring& Str() const { return m_str; }

    // Null compares equal to an empty string.
    bool operator==(LPCWSTR text) const { return m_str == (text ? text : L""); }
    bool operator!=(LPCWSTR text) const { return !(*this == text); }
    bool operator==(const CDuiString& other) const { return m_str == other.m_str; }
    bool operator!=(const CDuiString& other) const { return m_str != other.m_str; }
    CDuiString& operator+=(LPCWSTR text) { if (text) m_str += text; return *this; }

private:
    std::wstring m_str;
};

}  // namespace DuiLib
