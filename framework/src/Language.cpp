/*
 * Finds resources and strings in the chosen user interface language, with fallbacks when a module
 * lacks it. The lookups take the module and language from two process-wide atomics, which may be
 * set at any time and affect only later lookups. PickLanguage settles on a language, then the
 * resource is fetched in exactly that one. Strings are read straight from the raw string table
 * blocks.
 */
#include "CString.h"
#include "Language.h"

#include <atomic>

namespace {

// 0 means no choice was made, and the user's Windows display language applies.
std::atomic<LANGID> g_language{0};
// Null stands for the module of the running executable.
std::atomic<HINSTANCE> g_resources{nullptr};

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

struct LanguageSearch {
    LANGID wanted;
    LANGID found;
};

BOOL CALLBACK SamePrimaryLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    auto* search = reinterpret_cast<LanguageSearch*>(param);
    if (PRIMARYLANGID(language) == PRIMARYLANGID(search->wanted)) {
        search->found = language;
        // FALSE ends the enumeration, so the first relative found wins.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK AnyLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    reinterpret_cast<LanguageSearch*>(param)->found = language;
    return FALSE;
}

// The language in which `name` is taken: the chosen one, its relatives,
// English, anything (see Language.h). 0 when the module has no such resource.
LANGID PickLanguage(HINSTANCE module, LPCWSTR name, LPCWSTR type, LANGID wanted)
{
    if (::FindResourceExW(module, type, name, wanted))
        return wanted;
    LanguageSearch search = { wanted, 0 };
    ::EnumResourceLanguagesW(module, type, name, &SamePrimaryLanguage, (LONG_PTR)&search);
    if (search.found)
        return search.found;
    if (::FindResourceExW(module, type, name, kEnglish))
        return kEnglish;
    ::EnumResourceLanguagesW(module, type, name, &AnyLanguage, (LONG_PTR)&search);
    return search.found;
}

// String `id` in exactly the given language's block of the string table.
bool LoadStringIn(HINSTANCE module, UINT id, LANGID language, CString& text)
{
    // String tables are stored in blocks of 16, numbered from 1. String 37 is in block 37 / 16 + 1
    // = 3, at position 37 % 16 = 5.
    LPCWSTR block = MAKEINTRESOURCEW(id / 16 + 1);
    HRSRC res = ::FindResourceExW(module, RT_STRING, block, PickLanguage(module, block, RT_STRING, language));
    if (!res)
        return false;
    HGLOBAL data = ::LoadResource(module, res);
    auto* p = static_cast<const WCHAR*>(::LockResource(data));
    if (!p)
        return false;
    const WCHAR* end = p + ::SizeofResource(module, res) / sizeof(WCHAR);
    // Each entry is a length followed by that many characters, so reaching position 5 means
    // stepping over five entries. Unused positions have length 0 and still take one WCHAR.
    for (UINT i = 0; i < id % 16 && p < end; ++i)
        p += 1 + *p;
    // Length 0 marks a string that is not defined; the last test rejects an entry that would run
    // past the end of the resource.
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return false;
    // The stored text has no terminating null, so the length must be passed along.
    text = CString(p + 1, *p);
    return true;
}

}  // namespace

void AfxSetUILanguage(LANGID language) { g_language = language; }

BOOL AfxSetUILanguageByName(LPCWSTR localeName)
{
    if (!localeName || !*localeName)
        return FALSE;
    LCID lcid = ::LocaleNameToLCID(localeName, 0);
    // An unknown name leaves the language chosen earlier in force.
    if (lcid == 0)
        return FALSE;
    AfxSetUILanguage(LANGIDFROMLCID(lcid));
    return TRUE;
}

LANGID AfxGetUILanguage()
{
    LANGID chosen = g_language;
    return chosen ? chosen : ::GetUserDefaultUILanguage();
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE module = g_resources;
    return module ? module : ::GetModuleHandleW(nullptr);
}

void AfxSetResourceHandle(HINSTANCE module) { g_resources = module; }

HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }

LANGID AfxFindResourceLanguage(LPCWSTR name, LPCWSTR type)
{
    return PickLanguage(AfxGetResourceHandle(), name, type, AfxGetUILanguage());
}

HRSRC AfxFindResource(LPCWSTR name, LPCWSTR type)
{
    HINSTANCE module = AfxGetResourceHandle();
    LANGID language = PickLanguage(module, name, type, AfxGetUILanguage());
    return language ? ::FindResourceExW(module, type, name, language) : nullptr;
}

BOOL AfxLoadString(UINT id, CString& text)
{
    HINSTANCE module = AfxGetResourceHandle();
    // On failure the caller gets an empty string, not its old text.
    text.Empty();
    // A block may exist in the chosen language without this one string.
    if (LoadStringIn(module, id, AfxGetUILanguage(), text) || LoadStringIn(module, id, kEnglish, text))
        return TRUE;
    return FALSE;
}
