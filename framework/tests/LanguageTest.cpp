// The chosen UI language picks dialog templates and strings, with English as
// the fallback, on any thread.
#include "FrameworkTestResources.h"
#include "TestLanguages.h"
#include "TestWindows.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// The chosen language outlives a test, and the worker threads below see it too, so each test hands
// back the default. gtest runs TearDown even after a fatal assertion has left the test body early.
class LanguageTest : public ::testing::Test {
protected:
    void TearDown() override { AfxSetUILanguage(0); }
};

const LANGID kTaiwan = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);
const LANGID kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

TEST_F(LanguageTest, DialogTemplateOfTheChosenLanguage)
{
    struct Case {
        LANGID language;
        UINT templateId;
        const wchar_t* caption;
        const wchar_t* label;
    };
    const Case cases[] = {
        { kEnglish, IDD_BOTH_LANGUAGES, L"Settings", L"Port No." },
        { kChinese, IDD_BOTH_LANGUAGES, L"设置", L"串口号" },
        { kTaiwan, IDD_BOTH_LANGUAGES, L"设置", L"串口号" },          // same primary language
        { kGerman, IDD_BOTH_LANGUAGES, L"Settings", L"Port No." },     // falls back to English
        { kChinese, IDD_ENGLISH_ONLY, L"Only English", L"Here" },      // falls back to English
    };
    for (const Case& c : cases) {
        // The language is set before the dialog is built, because the template is looked up during
        // creation. A later change would come too late for this window.
        AfxSetUILanguage(c.language);
        CDialog dlg(c.templateId);
        ASSERT_TRUE(dlg.Create(c.templateId)) << c.language;
        CString caption, label;
        dlg.GetWindowText(caption);
        dlg.GetDlgItemText(IDC_LABEL, label);
        EXPECT_EQ(CString(c.caption), caption) << c.language;
        EXPECT_EQ(CString(c.label), label) << c.language;
    }
}

TEST_F(LanguageTest, StringOfTheChosenLanguageOnEveryThread)
{
    struct Case {
        LANGID language;
        UINT id;
        BOOL found;
        const wchar_t* text;
    };
    const Case cases[] = {
        { kEnglish, IDS_BOTH, TRUE, L"Device Not Connected" },
        { kChinese, IDS_BOTH, TRUE, L"设备未连接" },
        { kChinese, IDS_ENGLISH_ONLY, TRUE, L"Only in English" },   // block exists, string does not
        { kGerman, IDS_BOTH, TRUE, L"Device Not Connected" },
        { kChinese, IDS_MISSING, FALSE, L"" },
    };
    for (const Case& c : cases) {
        AfxSetUILanguage(c.language);
        CString here;
        // The result is compared with TRUE itself, so LoadString has to return a plain BOOL and
        // not the character count that the Win32 function of that name gives.
        EXPECT_EQ(c.found, here.LoadString(c.id)) << c.id;
        EXPECT_EQ(CString(c.text), here) << c.id;

        CString there;
        // A new thread has made no language choice of its own, so it finds the right text only if
        // the choice is shared between threads. The join comes before the read of there, which
        // keeps the two threads from touching it at once.
        std::thread worker([&] { there.LoadString(c.id); });
        worker.join();
        EXPECT_EQ(CString(c.text), there) << c.id;
    }
}

TEST_F(LanguageTest, ChoiceByLocaleNameIsReadableBack)
{
    struct Case {
        const wchar_t* name;
        BOOL accepted;
        LANGID language;   // after the call
    };
    // The order of the rows matters: the empty name is refused and must leave the German of the
    // row before it in place.
    const Case cases[] = {
        { L"zh-cn", TRUE, kChinese },
        { L"en-US", TRUE, kEnglish },
        { L"zh-tw", TRUE, kTaiwan },
        { L"de-DE", TRUE, kGerman },
        { L"", FALSE, kGerman },   // unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.accepted, AfxSetUILanguageByName(c.name)) << c.name;
        EXPECT_EQ(c.language, AfxGetUILanguage()) << c.name;
    }
    // Zero is none of the languages used here, so a worker that read no choice would fail the
    // comparison with the German left by the loop.
    LANGID fromWorker = 0;
    std::thread worker([&] { fromWorker = AfxGetUILanguage(); });
    worker.join();
    EXPECT_EQ(kGerman, fromWorker);
}

}  // namespace
