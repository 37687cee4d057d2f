#include "TextEncodings.h"

#include <windows.h>

#include <cwctype>

bool EncodeText(const std::wstring& text, TestEncoding encoding, std::string* bytes)
{
    bytes->clear();
    switch (encoding) {
    case TEST_UTF16LE:
    case TEST_UTF16BE:
        for (wchar_t c : text) {
            const char low = static_cast<char>(c & 0xFF), high = static_cast<char>((c >> 8) & 0xFF);
            *bytes += encoding == TEST_UTF16LE ? std::string{low, high} : std::string{high, low};
        }
        return true;
    case TEST_LATIN1:
        for (wchar_t c : text) {
            if (c > 0xFF)
                return false;
            *bytes += static_cast<char>(c);
        }
        return true;
    case TEST_UTF8:
    case TEST_CP1252: {
        if (text.empty())
            return true;
        const UINT codePage = encoding == TEST_UTF8 ? CP_UTF8 : 1252;
        BOOL usedDefault = FALSE;
        BOOL* usedDefaultOut = codePage == CP_UTF8 ? nullptr : &usedDefault;
        const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
        const int n = WideCharToMultiByte(codePage, flags, text.data(), (int)text.size(), nullptr, 0, nullptr,
                                          usedDefaultOut);
        bytes->resize(n);
        WideCharToMultiByte(codePage, flags, text.data(), (int)text.size(), &(*bytes)[0], n, nullptr, usedDefaultOut);
        return n > 0 && !usedDefault;
    }
    }
    return false;
}

std::string EncodeText(const std::wstring& text, TestEncoding encoding)
{
    std::string bytes;
    EncodeText(text, encoding, &bytes);
    return bytes;
}

namespace {

bool Decode(const std::string& bytes, TestEncoding encoding, std::wstring* text)
{
    text->clear();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (encoding) {
    case TEST_UTF16LE:
    case TEST_UTF16BE:
        if (bytes.size() % 2)
            return false;
        for (size_t i = 0; i < bytes.size(); i += 2)
            *text += static_cast<wchar_t>(encoding == TEST_UTF16LE ? b[i] | (b[i + 1] << 8) : (b[i] << 8) | b[i + 1]);
        return true;
    case TEST_LATIN1:
        for (unsigned char c : bytes)
            *text += static_cast<wchar_t>(c);
        return true;
    case TEST_UTF8:
    case TEST_CP1252: {
        if (bytes.empty())
            return true;
        const UINT codePage = encoding == TEST_UTF8 ? CP_UTF8 : 1252;
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int n = MultiByteToWideChar(codePage, flags, bytes.data(), (int)bytes.size(), nullptr, 0);
        if (n <= 0)
            return false;
        text->resize(n);
        MultiByteToWideChar(codePage, flags, bytes.data(), (int)bytes.size(), &(*text)[0], n);
        return true;
    }
    }
    return false;
}

// The value of encoding="..." in the declaration that starts text ("" when
// there is none).
std::wstring DeclaredEncoding(const std::wstring& text)
{
    if (text.compare(0, 5, L"<?xml") != 0)
        return L"";
    const std::wstring declaration = text.substr(0, text.find(L"?>"));
    const size_t at = declaration.find(L"encoding");
    if (at == std::wstring::npos)
        return L"";
    const size_t open = declaration.find_first_of(L"\"'", at);
    if (open == std::wstring::npos)
        return L"?";
    const size_t close = declaration.find(declaration[open], open + 1);
    std::wstring name = declaration.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(c));
    return name;
}

} // namespace

bool DecodeAsDeclared(const std::string& bytes, std::wstring* text, std::string* how)
{
    auto starts = [&](const char* prefix, size_t n) { return bytes.size() >= n && bytes.compare(0, n, prefix, n) == 0; };
    TestEncoding family = TEST_UTF8;
    size_t mark = 0;
    if (starts("\xEF\xBB\xBF", 3)) {
        mark = 3;
    } else if (starts("\xFF\xFE", 2)) {
        family = TEST_UTF16LE;
        mark = 2;
    } else if (starts("\xFE\xFF", 2)) {
        family = TEST_UTF16BE;
        mark = 2;
    } else if (starts("<\0?\0", 4)) {
        family = TEST_UTF16LE;
    } else if (starts("\0<\0?", 4)) {
        family = TEST_UTF16BE;
    }
    const std::string body = bytes.substr(mark);
    const bool utf16 = family != TEST_UTF8;
    const std::string suffix = mark ? " BOM" : "";

    // The declaration is ASCII: read it in the family first.
    std::wstring start;
    Decode(body.substr(0, 400), utf16 ? family : TEST_LATIN1, &start);
    const std::wstring declared = DeclaredEncoding(start);
    TestEncoding encoding = family;
    if (utf16) {
        const std::wstring exact = family == TEST_UTF16LE ? L"UTF-16LE" : L"UTF-16BE";
        const bool agrees = declared == exact || (declared == L"UTF-16") || (declared.empty() && mark);
        *how = (family == TEST_UTF16LE ? "UTF-16LE" : "UTF-16BE") + suffix;
        if (!agrees) {
            *how += ", declared \"" + std::string(declared.begin(), declared.end()) + "\"";
            return false;
        }
    } else if (declared.empty() || declared == L"UTF-8") {
        *how = "UTF-8" + suffix;
    } else if (!mark && (declared == L"ISO-8859-1" || declared == L"LATIN1")) {
        encoding = TEST_LATIN1;
        *how = "ISO-8859-1";
    } else {
        *how = "8-bit" + suffix + ", declared \"" + std::string(declared.begin(), declared.end()) + "\"";
        return false;
    }
    if (!Decode(body, encoding, text)) {
        *how += ", not valid in it";
        return false;
    }
    return true;
}
