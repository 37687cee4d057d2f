// Helpers shared by the framework's window tests.
#pragma once
#include "Framework.h"
#include "TestSupport.h"

#include <ostream>
#include <string>
#include <vector>

// A plain top-level window class whose procedure is DefWindowProcW.
LPCWSTR TestFrameClass();
// Creates `wnd` as a visible top-level window of TestFrameClass.
bool CreateTestFrame(CWnd& wnd, LPCWSTR title = L"frame");
// Dispatches everything queued for this thread.

// A log of what handlers saw, as short strings ("size 40x30").
struct EventLog {
    std::vector<std::wstring> events;
    void Add(const CString& s) { events.push_back(s.GetString()); }
    bool Has(const wchar_t* s) const;
};

// gtest prints a CString as its text.
inline void PrintTo(const CString& s, std::ostream* os)
{
    int n = ::WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, s, -1, &utf8[0], n, nullptr, nullptr);
    *os << '"' << utf8 << '"';
}
