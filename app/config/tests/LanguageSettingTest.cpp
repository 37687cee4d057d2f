/*
 * Runs a table of setting values through MapLanguageSetting and checks the result, the name and
 * the two terminators behind it.
 */
#include "AppConfig.h"

#include <gtest/gtest.h>
#include <string>

TEST(LanguageSetting, MapsValuesToLocaleNames)
{
    struct Case { const char* value; bool applied; const wchar_t* name; };
    const Case cases[] = {
        {"ENG", true, L"en-US"}, {"eng", true, L"en-US"}, {"ChS", true, L"zh-cn"},
        {"cht", true, L"zh-tw"}, {"de-DE", true, L"de-DE"}, {"", false, L""},
        {nullptr, false, L""},
        {"abcdefghijklmnopqrstuvwxyz1234", true, L"abcdefghijklmnopqrstuvwxyz1234"},   // 30 fit
        {"abcdefghijklmnopqrstuvwxyz12345", false, L""},                               // 31 do not
        {"a-very-long-locale-name-that-goes-on-and-on", false, L""},
    };
    for (const Case& c : cases) {
        // Not initialised, so the empty name expected for a rejected value has to come from the
        // function itself.
        wchar_t name[32];
        EXPECT_EQ(MapLanguageSetting(c.value, name), c.applied) << (c.value ? c.value : "(null)");
        EXPECT_STREQ(name, c.name);
        // The list of names ends with two terminators inside the buffer.
        size_t length = wcslen(name);
        // Guards the read on the next line: a 30-character name puts the second terminator at
        // index 31, the last one.
        ASSERT_LT(length + 1, 32u);
        EXPECT_EQ(name[length + 1], 0);
    }
}
