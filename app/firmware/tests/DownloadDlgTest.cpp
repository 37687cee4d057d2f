// The firmware page without a module: skin, settings, notifications, the
// port check and the guards around its worker.
#include "FirmwarePageFixture.h"
#include "TestLanguages.h"

#include "AppConfig.h"
#include "TextEncodings.h"

#include <commctrl.h>
#include <thread>

namespace {

const LANGID kChineseTaiwan = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);

// Asks the tooltip window for the text of one tool, found by the pair of page window and control
// handle. The 1024 passed along counts the terminator, so a longer text comes back as 1023
// characters; callers cut their expected text to the same length.
std::wstring ToolTipOf(HWND page, HWND control, HWND tip)
{
    wchar_t text[1024] = {0};
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = page;
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
    return text;
}

std::string ReadConfigAttribute()
{
    const char* value = GetAppConfigNode().FindChild("Download").GetAttributeValue("DownloadFilePath");
    return value ? value : "<none>";
}

}  // namespace

TEST_F(FirmwarePageTest, TheSkinFollowsTheChosenLanguage)
{
    const struct { LANGID language; LPCWSTR downloadText; } cases[] = {
        {kEnglish, L"Download"},
        {kChinese, L"\u4e0b\u8f7d"},
        {kChineseTaiwan, L"\u4e0b\u8f7d"},
    };
    for (const auto& c : cases) {
        CreatePage(c.language);
        // The page finds its controls by these names, so each skin has to define every one of
        // them.
        for (LPCWSTR name : {L"RunningMode", L"DeviceId", L"DownLoadAppCombo", L"DownloadingInfoLable",
                             L"FileSize", L"FileVerifyNum", L"DownloadProgressText", L"DownloadProgress",
                             L"DownloadInfoEdit", L"DownloadFilePath", L"UpdateFWInfoButton", L"PathButton",
                             L"DownloadButton", L"ClearEditButton"})
            EXPECT_NE(Control(name), nullptr) << name << " " << c.language;
        EXPECT_EQ(WindowText(Native(L"DownloadButton")), c.downloadText) << c.language;
        auto* log = dynamic_cast<DuiLib::CRichEditUI*>(Control(L"DownloadInfoEdit"));
        ASSERT_NE(log, nullptr);
        EXPECT_TRUE(log->IsReadOnly());
        EXPECT_FALSE(Control(L"DownloadingInfoLable")->IsVisible());
        wchar_t cls[64];
        GetClassNameW(m_page.GetHWND(), cls, 64);
        EXPECT_STREQ(cls, L"UIDownload");
        // The same page object is created again in the next language, so its window has to go
        // first.
        DestroyWindow(m_page.GetHWND());
    }
}

TEST_F(FirmwarePageTest, ThePathComesFromTheDownloadElementOrIsTheProgramFolder)
{
    // 307 characters, more than the MAX_PATH - 1 = 259 the page keeps. What remains is "C:\" and
    // 256 letters; the extension is cut off.
    const std::string longPath = "C:\\" + std::string(300, 'a') + ".bin";
    // An empty attribute counts as a stored path and stays empty, while a missing attribute or
    // element falls back to the program folder. The lower-case "download" case shows that the
    // element's name is matched without regard to case.
    const struct { std::string config; std::wstring shown; bool elementAfter; } cases[] = {
        {"<AppConfig/>", ProgramFolder(), true},
        {"<AppConfig><Download/></AppConfig>", ProgramFolder(), true},
        {"<AppConfig><download DownloadFilePath=\"C:\\fw\\app.bin\"/></AppConfig>", L"C:\\fw\\app.bin", true},
        {"<AppConfig><Download DownloadFilePath=\"\"/></AppConfig>", L"", true},
        {"<AppConfig><Download DownloadFilePath=\"" + longPath + "\"/></AppConfig>",
         (L"C:\\" + std::wstring(300, L'a')).substr(0, MAX_PATH - 1), true},
        {"<Other/>", ProgramFolder(), false},
    };
    for (const auto& c : cases) {
        LoadConfig(c.config);
        CreatePage();
        EXPECT_EQ(Text(L"DownloadFilePath"), c.shown) << c.config;
        EXPECT_EQ(DownloadDlgTestAccess::FilePath(m_page), c.shown) << c.config;
        EXPECT_EQ(ToolTipOf(m_page.GetHWND(), Native(L"DownloadFilePath"),
                            m_page.m_PaintManager.GetToolTipWindow()),
                  c.shown.substr(0, 1023))
            << c.config;
        // Creating the page adds a missing Download element under AppConfig. Without an AppConfig
        // root there is nothing to add it to, so the lookup stays empty.
        EXPECT_EQ(!GetAppConfigNode().FindChild("Download").IsEmpty(), c.elementAfter) << c.config;
        DestroyWindow(m_page.GetHWND());
    }
}

TEST_F(FirmwarePageTest, PathButtonStoresTheChosenFile)
{
    LoadConfig("<AppConfig><Download DownloadFilePath=\"C:\\old.bin\"/></AppConfig>");
    CreatePage();
    // Cancelling comes first, so that the second dialog can still be expected to open with the old
    // path.
    m_answers.fileAnswers.push_back({IDCANCEL, L""});
    Click(L"PathButton");
    EXPECT_EQ(Text(L"DownloadFilePath"), L"C:\\old.bin");

    m_answers.fileAnswers.push_back({IDOK, L"C:\\fw\\new.bin"});
    Click(L"PathButton");
    ASSERT_EQ(m_answers.fileDialogs.size(), 2u);
    const AfxFileDialogRequest& request = m_answers.fileDialogs[1];
    EXPECT_TRUE(request.open);
    // The dialog starts from the path in use, which the cancelled dialog left alone.
    EXPECT_EQ(request.fileName, L"C:\\old.bin");
    EXPECT_EQ(request.flags & OFN_HIDEREADONLY, static_cast<DWORD>(OFN_HIDEREADONLY));
    EXPECT_EQ(request.filter, L"Download Files (*.bin)|*.bin|All Files (*.*)|*.*||");
    EXPECT_EQ(Text(L"DownloadFilePath"), L"C:\\fw\\new.bin");
    EXPECT_EQ(DownloadDlgTestAccess::FilePath(m_page), L"C:\\fw\\new.bin");
    EXPECT_EQ(ReadConfigAttribute(), "C:\\fw\\new.bin");

    // Saved: a fresh document read from the file has it.
    LoadConfig("");
    LoadAppConfig();
    EXPECT_EQ(ReadConfigAttribute(), "C:\\fw\\new.bin");
}

TEST_F(FirmwarePageTest, APathTheCodePageCannotHoldIsUsedButNotStored)
{
    // An English (Western) code page for this thread: Chinese characters have
    // no place in it, and "\u00e9" has one (0xE9). The document holds what it
    // stores as UTF-8.
    const LCID previous = GetThreadLocale();
    ASSERT_TRUE(SetThreadLocale(MAKELCID(kEnglish, SORT_DEFAULT)));
    LoadConfig("<AppConfig><Download DownloadFilePath=\"C:\\old.bin\"/></AppConfig>");
    CreatePage();
    const struct {
        std::wstring chosen;
        std::string stored;
    } cases[] = {
        {L"C:\\\u56fa\u4ef6\\app.bin", "C:\\old.bin"},       // left as it was
        {L"C:\\fw\\\u0100pp.bin", "C:\\old.bin"},             // no best-fit "A" either
        {L"C:\\fw\\caf\u00e9.bin", "C:\\fw\\caf\xc3\xa9.bin"},
    };
    for (const auto& c : cases) {
        m_answers.fileAnswers.push_back({IDOK, c.chosen.c_str()});
        Click(L"PathButton");
        EXPECT_EQ(DownloadDlgTestAccess::FilePath(m_page), c.chosen);   // used for this run
        EXPECT_EQ(Text(L"DownloadFilePath"), c.chosen);
        EXPECT_EQ(ReadConfigAttribute(), c.stored);
    }
    SetThreadLocale(previous);
}

// appConfig.xml as users and earlier versions leave it, in every encoding it
// comes in, with text beyond ASCII in an attribute and a comment; the page
// stores a path (or, when the code page cannot hold it, keeps the old one)
// and saves, three times, each from a fresh start. Each start shows what was
// stored, and the file always reads, as its own declaration says, as what
// was meant: its own text and the stored path.
TEST_F(FirmwarePageTest, TheStoredPathAndTheFilesTextSurviveEverySaveInEveryEncoding)
{
    const LCID previous = GetThreadLocale();
    ASSERT_TRUE(SetThreadLocale(MAKELCID(kEnglish, SORT_DEFAULT)));
    const std::wstring oldPath = L"C:\\Pr\u00fcf\\old.bin";
    const std::wstring held = L"C:\\fw\\Donn\u00e9es \u20ac\\app.bin";   // all in code page 1252; the euro not in Latin-1
    const std::wstring notHeld = L"C:\\\u56fa\u4ef6\\app.bin";
    const std::wstring latinOwner = L"Pr\u00fcfstand M\u00fcller";
    const std::wstring wideOwner = L"Pr\u00fcfstand \u4e09";
    const struct {
        const char* what;
        TestEncoding encoding;
        std::string bom;
        std::wstring declaration;
        std::wstring owner;
    } cases[] = {
        {"UTF-8", TEST_UTF8, "", L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", wideOwner},
        {"UTF-8 with BOM", TEST_UTF8, "\xEF\xBB\xBF", L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", wideOwner},
        {"UTF-16 LE", TEST_UTF16LE, "\xFF\xFE", L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", wideOwner},
        {"UTF-16 BE", TEST_UTF16BE, std::string("\xFE\xFF", 2), L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", wideOwner},
        {"Latin-1", TEST_LATIN1, "", L"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", latinOwner},
        // As this tool wrote it before: no encoding declared, text in the ANSI code page.
        {"ANSI", TEST_CP1252, "", L"<?xml version=\"1.0\"?>", latinOwner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring text = c.declaration + L"\n<!-- " + c.owner + L" -->\n<AppConfig\n\tOwner=\"" + c.owner +
                                  L"\">\n\t<Download\n\t\tDownloadFilePath=\"" + oldPath + L"\" />\n</AppConfig>\n";
        std::string bytes;
        ASSERT_TRUE(EncodeText(text, c.encoding, &bytes));
        ASSERT_TRUE(WriteWholeFile(m_settings.Path(), c.bom + bytes));

        std::wstring stored = oldPath;
        for (const std::wstring& chosen : {notHeld, held, held}) {
            SCOPED_TRACE(testing::PrintToString(chosen));
            LoadConfig("");
            LoadAppConfig();
            CreatePage();
            EXPECT_EQ(stored, Text(L"DownloadFilePath"));
            m_answers.fileAnswers.push_back({IDOK, chosen.c_str()});
            Click(L"PathButton");
            if (chosen != notHeld)
                stored = chosen;
            DestroyWindow(m_page.GetHWND());

            std::wstring saved;
            std::string how;
            EXPECT_TRUE(DecodeAsDeclared(ReadWholeFile(m_settings.Path()), &saved, &how)) << how;
            EXPECT_NE(std::wstring::npos, saved.find(L"Owner=\"" + c.owner + L"\"")) << how;
            EXPECT_NE(std::wstring::npos, saved.find(L"DownloadFilePath=\"" + stored + L"\"")) << how;
        }
        LoadConfig("");
        LoadAppConfig();
        CreatePage();
        EXPECT_EQ(stored, Text(L"DownloadFilePath"));
        DestroyWindow(m_page.GetHWND());
    }
    SetThreadLocale(previous);
}

TEST_F(FirmwarePageTest, ATypedPathIsUsedButNotStoredAndIsCut)
{
    LoadConfig("<AppConfig><Download DownloadFilePath=\"C:\\old.bin\"/></AppConfig>");
    CreatePage();
    HWND edit = Native(L"DownloadFilePath");
    // The three edits follow one another in the same field: an ordinary path, an empty one, and
    // 400 characters of which 259 are used.
    const struct { std::wstring typed, used; } cases[] = {
        {L"D:\\typed.bin", L"D:\\typed.bin"},
        {L"", L""},
        {std::wstring(400, L'x'), std::wstring(MAX_PATH - 1, L'x')},
    };
    for (const auto& c : cases) {
        // Selecting the whole text first makes the replacement take the place of the old path
        // instead of being inserted into it.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.typed.c_str()));
        EXPECT_EQ(DownloadDlgTestAccess::FilePath(m_page), c.used) << c.typed.size();
        EXPECT_EQ(ToolTipOf(m_page.GetHWND(), edit, m_page.m_PaintManager.GetToolTipWindow()),
                  c.used.substr(0, 1023));
    }
    // After all three edits the stored path is still the first one; typing changes the path in use
    // and the tooltip.
    EXPECT_EQ(ReadConfigAttribute(), "C:\\old.bin");
}

TEST_F(FirmwarePageTest, DownloadWithAMissingFileShowsANoteAndStartsNothing)
{
    LoadConfig("<AppConfig><Download DownloadFilePath=\"C:\\no\\such\\file.bin\"/></AppConfig>");
    CreatePage();
    // With a port chosen, the missing file is the one thing left to complain about.
    SetPort(7);
    Click(L"DownloadButton");
    // There is no WaitIdle before this check: the note has to be there when the click returns,
    // because the file is tested before a worker starts. It also has the error icon, unlike the
    // notes of the port check.
    ASSERT_EQ(m_answers.messageBoxes.size(), 1u);
    EXPECT_EQ(m_answers.messageBoxes[0].text, L"Failed to open the bin file, please check the directory!");
    EXPECT_EQ(m_answers.messageBoxes[0].caption, L"Note");
    EXPECT_EQ(m_answers.messageBoxes[0].type, static_cast<UINT>(MB_TOPMOST | MB_ICONERROR));
    EXPECT_EQ(m_answers.messageBoxes[0].owner, m_page.GetHWND());
    EXPECT_FALSE(DownloadDlgTestAccess::IsRunning(m_page));
    EXPECT_TRUE(IsWindowEnabled(m_main));
}

TEST_F(FirmwarePageTest, ThePortCheckEndsAProcedureWithANote)
{
    // The file has to exist, or the download cases would stop at the missing-file note and never
    // reach the port check.
    const std::wstring file = WriteFile("fw_port_check.bin", {1, 2, 3});
    // Port 0 is this table's mark for an empty list: the loop then selects nothing. With -1 an
    // entry is selected but its data is no port number, and 249 is a number whose port is expected
    // not to open.
    const struct { int port; LPCWSTR button; LPCWSTR text; } cases[] = {
        {0, L"UpdateFWInfoButton", L"Port No. cannot be NULL!"},   // no selection
        {-1, L"UpdateFWInfoButton", L"Port No. cannot be NULL!"},  // item data -1
        {-1, L"DownloadButton", L"Port No. cannot be NULL!"},
        {249, L"UpdateFWInfoButton", L"Failed to open the port device!"},
        {249, L"DownloadButton", L"Failed to open the port device!"},
    };
    LoadConfig("<AppConfig><Download DownloadFilePath=\"" + std::string(file.begin(), file.end()) +
               "\"/></AppConfig>");
    CreatePage();
    for (const auto& c : cases) {
        // Emptied for every case, so that no selection is left over from the case before.
        SendMessageW(m_portCombo, CB_RESETCONTENT, 0, 0);
        if (c.port != 0)
            SetPort(c.port);
        m_answers.messageBoxes.clear();
        m_answers.mainEnabledAtBox.clear();
        Click(c.button);
        // The note comes from the worker, so the recorded boxes are read after it has ended.
        ASSERT_TRUE(WaitIdle()) << c.port;
        ASSERT_EQ(m_answers.messageBoxes.size(), 1u) << c.port << " " << c.button;
        EXPECT_EQ(m_answers.messageBoxes[0].text, c.text);
        EXPECT_EQ(m_answers.messageBoxes[0].caption, L"Note");
        EXPECT_EQ(m_answers.messageBoxes[0].type, static_cast<UINT>(MB_TOPMOST | MB_ICONINFORMATION));
        EXPECT_EQ(m_answers.messageBoxes[0].owner, m_page.GetHWND());
        // Recorded while the note was up; by now the worker has ended and the window is enabled
        // again.
        EXPECT_FALSE(m_answers.mainEnabledAtBox[0]) << "the main window is disabled during a procedure";
        EXPECT_TRUE(IsWindowEnabled(m_main)) << "and enabled after it";
        // A port failure is told by the note alone and leaves no line in the log.
        EXPECT_EQ(Log(), L"");
    }
}

TEST_F(FirmwarePageTest, ChineseNotesComeFromTheChineseStringTable)
{
    CreatePage(kChinese);
    // No port is chosen in this test, so the query ends in the port check and its note.
    Click(L"UpdateFWInfoButton");
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(m_answers.messageBoxes.size(), 1u);
    EXPECT_EQ(m_answers.messageBoxes[0].text, L"\u7aef\u53e3\u53f7\u4e0d\u80fd\u4e3a\u7a7a\uff01");
    EXPECT_EQ(m_answers.messageBoxes[0].caption, L"\u63d0\u793a");
}

TEST_F(FirmwarePageTest, ASecondClickWhileAProcedureRunsIsRefused)
{
    const std::wstring file = WriteFile("fw_second_click.bin", {1, 2, 3, 4});
    LoadConfig("<AppConfig><Download DownloadFilePath=\"" + std::string(file.begin(), file.end()) +
               "\"/></AppConfig>");
    CreatePage();
    // A held note keeps the worker inside its procedure for as long as the test needs, so the
    // later clicks meet a running procedure without any dependence on timing.
    m_answers.HoldMessageBoxes();
    Click(L"UpdateFWInfoButton");   // no port: the worker waits in its note
    ASSERT_TRUE(m_answers.WaitForBoxes(1));
    Click(L"UpdateFWInfoButton");
    Click(L"DownloadButton");
    // A refused click must not enable the main window either, since the first procedure is still
    // running.
    EXPECT_FALSE(IsWindowEnabled(m_main));
    m_answers.Release();
    ASSERT_TRUE(WaitIdle());
    // A second procedure would have met the same missing port and shown a second note.
    EXPECT_EQ(m_answers.BoxCount(), 1u);
    EXPECT_TRUE(IsWindowEnabled(m_main));
}

TEST_F(FirmwarePageTest, ClosingDuringAProcedureWaitsForIt)
{
    CreatePage();
    m_answers.HoldMessageBoxes();
    Click(L"UpdateFWInfoButton");
    ASSERT_TRUE(m_answers.WaitForBoxes(1));
    std::atomic<bool> released{false};
    // The release has to come from another thread, because this one is blocked in DestroyMain
    // until the worker ends. The flag is set before Release, so it is already true when the worker
    // can move on.
    std::thread releaser([&] {
        Sleep(300);
        released = true;
        m_answers.Release();
    });
    DestroyMain();   // destroys the page with it
    // Taken before the join: once the releaser has been joined, released is true in any case and
    // would no longer show that the closing waited.
    const bool workerEndedFirst = released && !DownloadDlgTestAccess::IsRunning(m_page);
    releaser.join();
    EXPECT_TRUE(workerEndedFirst);
    EXPECT_EQ(DownloadDlgTestAccess::Device(m_page), nullptr);
}

TEST_F(FirmwarePageTest, APageObjectThatGoesFirstTakesItsWindowWithIt)
{
    auto* page = new CDownloadDlg;
    ASSERT_TRUE(page->Create(m_main, L"DownloadDlg", 0x56000000, 0x100));
    // Copied now, because the object cannot be asked for its window after the delete.
    const HWND window = page->GetHWND();
    ASSERT_TRUE(IsWindow(window));
    // The destructor has to destroy the window; one that outlived its object would pass messages
    // on to freed memory.
    delete page;
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(FirmwarePageTest, ClearEmptiesTheLogAndKeepsItReadOnly)
{
    CreatePage();
    auto* log = static_cast<DuiLib::CRichEditUI*>(Control(L"DownloadInfoEdit"));
    log->AppendText(L"one\r\ntwo\r\n");
    Click(L"ClearEditButton");
    EXPECT_EQ(Log(), L"");
    // Emptying the log must not leave it open for typing.
    EXPECT_TRUE(log->IsReadOnly());
}

TEST_F(FirmwarePageTest, PartitionSelectionSetsTheTagAndNoSelectionIsIgnored)
{
    CreatePage();
    auto* combo = static_cast<DuiLib::CComboUI*>(Control(L"DownLoadAppCombo"));
    HWND native = combo->GetNativeWindow();
    // Sends the page the notification a native combo box sends on a new selection. Sent by hand,
    // it can also arrive while nothing is selected, which the two calls below rely on.
    const auto selChange = [&] {
        SendMessageW(m_page.GetHWND(), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(native), CBN_SELCHANGE), reinterpret_cast<LPARAM>(native));
    };
    selChange();   // empty list
    EXPECT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), 0u);

    // The tag is the partition's value, and it is what the page takes over, not the position in
    // the list.
    for (UINT_PTR tag : {1u, 2u}) {
        auto* item = new DuiLib::CListLabelElementUI;
        item->SetText(tag == 1 ? L"App0" : L"App1");
        item->SetTag(tag);
        combo->Add(item);
    }
    selChange();   // items, but none selected
    EXPECT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), 0u);

    // Here the combo box itself reports the change. From no selection the first key goes to index
    // 0 and the second to index 1, whose tag is 2.
    SendMessageW(native, WM_KEYDOWN, VK_DOWN, 0);   // the user picks the first item
    SendMessageW(native, WM_KEYDOWN, VK_DOWN, 0);   // then the second
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), 2u);
}
