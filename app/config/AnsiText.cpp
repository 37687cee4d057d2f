#include "AnsiText.h"

#include <string>
#include <vector>

namespace {

// text (not UTF-8) read in codePage, as UTF-8; empty when it does not convert.
std::string ToUtf8(const char* text, UINT codePage)
{
    const int wideLength = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (wideLength <= 0)
        return std::string();
    std::vector<wchar_t> wide(static_cast<size_t>(wideLength));
    MultiByteToWideChar(codePage, 0, text, -1, wide.data(), wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::vector<char> utf8(static_cast<size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, utf8.data(), length, nullptr, nullptr);
    return std::string(utf8.data());
}

template <typename Item>
void Recode(Item item, const char* (Item::*get)() const, bool (Item::*set)(const char*), UINT codePage)
{
    const char* text = (item.*get)();
    if (IsUtf8(text))
        return;
    const std::string utf8 = ToUtf8(text, codePage);
    if (!utf8.empty())
        (item.*set)(utf8.c_str());
}

} // namespace

bool IsUtf8(const char* text)
{
    return !*text || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0) > 0;
}

void RecodeAnsiText(pugi::xml_node node, UINT codePage)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        Recode(child, &pugi::xml_node::name, &pugi::xml_node::set_name, codePage);
        Recode(child, &pugi::xml_node::value, &pugi::xml_node::set_value, codePage);
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) {
            Recode(a, &pugi::xml_attribute::name, &pugi::xml_attribute::set_name, codePage);
            Recode(a, &pugi::xml_attribute::value, &pugi::xml_attribute::set_value, codePage);
        }
        RecodeAnsiText(child, codePage);
    }
}
