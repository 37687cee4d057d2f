#include "DownloadSkin.h"
#include "TestLanguages.h"

#include <gtest/gtest.h>

TEST(SkinFolder, ChineseLanguagesTakeTheChineseSkin)
{
    const struct { LANGID language; LPCWSTR folder; } cases[] = {
        {kEnglish, L"Skin\\ENG"},
        {kChinese, L"Skin\\CHS"},    // zh-cn
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), L"Skin\\CHS"},   // zh-tw
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), L"Skin\\CHS"},      // zh-hk
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Skin\\ENG"},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), L"Skin\\ENG"},
        {0, L"Skin\\ENG"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SkinFolderForLanguage(c.language), c.folder) << std::hex << c.language;
}
