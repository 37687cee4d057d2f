#include "RoadTexts.h"

#include "TestSupport.h"

#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

std::wstring RoadWiden(const std::string& utf8)
{
    // A length of zero makes the conversion call fail, so empty text returns before it.
    if (utf8.empty())
        return std::wstring();
    // The explicit length leaves the terminator out of n, so the string gets no trailing null.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), &out[0], n);
    return out;
}

std::string RoadNarrow(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::string FileDb(unsigned long raw)
{
    char text[32];
    // Raw 1000 gives "30.00"; raw 0 gives "0.00", as its logarithm would be minus infinity.
    snprintf(text, sizeof(text), "%.2f", raw >= 1 ? 10.0 * std::log10(static_cast<double>(raw)) : 0.0);
    return text;
}

std::wstring RoadFormat(const std::wstring& format, double value)
{
    wchar_t text[256];
    swprintf(text, 256, format.c_str(), value);
    return text;
}

std::wstring RoadPrefix(const std::wstring& format)
{
    // Without a % find returns npos, and substr then keeps the whole text.
    std::wstring text = format.substr(0, format.find(L'%'));
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

std::string RoadFirmwareImage(size_t size)
{
    std::string bytes(size, '\0');
    // The fixed seed makes equal sizes give equal images, so a road can compare the bytes later.
    unsigned value = 0x2705u;
    for (char& b : bytes) {
        value = value * 1103515245u + 12345u;
        b = static_cast<char>(value >> 16);
    }
    return bytes;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder, const wchar_t* pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string RoadRect(const RECT& r)
{
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::string RoadDescribe(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    std::ostringstream out;
    out << RoadNarrow(ClassOf(hwnd)) << " id " << GetDlgCtrlID(hwnd) << " \"" << RoadNarrow(WindowText(hwnd)) << "\" "
        << RoadRect(r);
    return out.str();
}

std::vector<HWND> ShownDescendants(HWND parent)
{
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM list) -> BOOL {
            // A window counts as visible only if its ancestors are too, so controls on a hidden
            // page are left out.
            if (IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::map<HWND, RECT> RoadPlaces(HWND top)
{
    std::map<HWND, RECT> places;
    for (HWND hwnd : ShownDescendants(top)) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // Passing two points maps both corners of the rectangle. GA_PARENT gives the real parent,
        // where GetParent could give an owner.
        MapWindowPoints(nullptr, GetAncestor(hwnd, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
        places[hwnd] = r;
    }
    return places;
}

std::wstring LayoutText(const std::string& layout, const std::string& name)
{
    std::smatch match;
    // The name goes in unescaped, and text must follow it within the same tag. No match gives an
    // empty string.
    const std::regex element("name=\"" + name + "\"[^>]*text=\"([^\"]*)\"");
    return std::regex_search(layout, match, element) ? RoadWiden(match[1].str()) : std::wstring();
}

std::wstring RemoteListText(HANDLE process, HWND list, int row, int column)
{
    struct Block {
        LVITEMW item;
        wchar_t text[64];
    };
    Block* remote = static_cast<Block*>(VirtualAllocEx(process, nullptr, sizeof(Block), MEM_COMMIT, PAGE_READWRITE));
    if (!remote)
        return L"<no memory>";
    Block local = {};
    local.item.iSubItem = column;
    local.item.pszText = remote->text;
    local.item.cchTextMax = 64;
    std::wstring text = L"<unread>";
    DWORD_PTR ignored = 0;
    if (WriteProcessMemory(process, remote, &local, sizeof(local), nullptr) &&
        SendMessageTimeoutW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&remote->item), SMTO_ABORTIFHUNG,
                            5000, &ignored) &&
        ReadProcessMemory(process, remote, &local, sizeof(local), nullptr)) {
        local.text[63] = 0;
        text = local.text;
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return text;
}
