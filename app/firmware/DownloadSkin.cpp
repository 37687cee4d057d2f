#include "DownloadSkin.h"

LPCWSTR SkinFolderForLanguage(LANGID language)
{
    // Every "zh-" locale has the primary language Chinese.
    return PRIMARYLANGID(language) == LANG_CHINESE ? L"Skin\\CHS" : L"Skin\\ENG";
}
