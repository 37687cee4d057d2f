// The parameter page in a window of its own, without a module: its template
// in both languages, the edits and the record, the file buttons, the
// configuration element, and the buttons that need a module.
#include "ParamPageFixture.h"
#include "TestLanguages.h"

#include "AppConfig.h"
#include "TestFiles.h"

#include <cstring>

namespace {

const wchar_t kFilter[] = L"Radar Parameter Config File(*.xml)|*.xml|All Files (*.*)|*.*||";

// A copy of what a control looked like when it was listed. Labels and group boxes have the id -1,
// so they can be told apart only by their position in the list.
struct Child {
    int id;
    std::wstring className;
    std::wstring text;
    RECT rect;   // in the page's client coordinates
    DWORD style;
    DWORD exStyle;
};

// Walks the siblings from the top of the z-order downwards. The dialog manager creates controls in
// template order, so an index in the result is also the index in the template, and the tables
// below rely on that.
std::vector<Child> Children(HWND page)
{
    std::vector<Child> children;
    for (HWND h = GetWindow(page, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        Child c;
        c.id = GetDlgCtrlID(h);
        wchar_t buffer[256] = L"";
        GetClassNameW(h, buffer, 256);
        c.className = buffer;
        GetWindowTextW(h, buffer, 256);
        c.text = buffer;
        GetWindowRect(h, &c.rect);
        // A null source window means screen coordinates. The rectangle is converted as two points,
        // its top left and bottom right corners.
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&c.rect), 2);
        c.style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
        c.exStyle = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE));
        children.push_back(c);
    }
    return children;
}

// As the dialog manager places a control: position and size are mapped each
// on its own.
RECT DialogUnits(HWND page, int x, int y, int w, int h)
{
    // Width and height travel in the right and bottom slots so that they are scaled and rounded
    // apart from the position. At 6 pixels to 4 units, x 5 becomes 8 and width 9 becomes 14, so
    // the right edge is 22; scaling 5 + 9 = 14 in one go would give 21.
    RECT r = {x, y, w, h};
    MapDialogRect(page, &r);
    return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Value initialised before the defaults are filled in, because the result is compared with the
// page's record byte by byte.
tagRadarParam Defaults()
{
    tagRadarParam p{};
    InitRadarParam(&p);
    return p;
}

} // namespace

TEST_F(ParamPageTest, TemplateHoldsEveryControlInItsPlaceInBothLanguages)
{
    struct Expected {
        size_t index;   // in template (and tab) order
        int id;
        const wchar_t* className;
        const wchar_t* text;
        int x, y, w, h;
    };
    struct Language {
        LANGID id;
        std::vector<Expected> controls;
    };
    // Positions and sizes are in dialog units, and only chosen controls are listed; the loop over
    // the gates further down covers the rest of the labels and edits. The two languages differ in
    // the first row, where the labels have other widths and push the edits along, and in the width
    // of the Read button.
    const Language languages[] = {
        {kEnglish, {
            {0, -1, L"Static", L"Max. Range Gate", 2, 4, 61, 8},
            {1, 2002, L"Edit", L"", 71, 2, 65, 12},
            {2, -1, L"Static", L"Absence Report Delay (sec.)", 152, 4, 109, 8},
            {3, 2003, L"Edit", L"", 267, 2, 65, 12},
            {4, -1, L"Button", L"Trigger Threshold", 2, 27, 335, 78},
            {5, -1, L"Static", L"00", 5, 42, 9, 8},
            {6, 2010, L"Edit", L"", 19, 40, 40, 12},
            {17, -1, L"Static", L"06", 92, 75, 9, 8},
            {36, 2025, L"Edit", L"", 297, 89, 40, 12},
            {37, -1, L"Button", L"Hold Threshold", 2, 113, 335, 79},
            {38, -1, L"Static", L"00", 5, 127, 9, 8},
            {44, -1, L"Static", L"03", 5, 176, 9, 8},
            {46, -1, L"Static", L"04", 92, 128, 9, 8},
            {59, 2040, L"Edit", L"", 205, 158, 40, 12},
            {62, -1, L"Static", L"12", 283, 128, 9, 8},
            {69, 2045, L"Edit", L"", 297, 175, 40, 12},
            {70, 2070, L"Button", L"Read Sensor Config", 10, 195, 74, 14},
            {71, 2071, L"Button", L"Set Sensor Config", 94, 195, 72, 14},
            {72, 2072, L"Button", L"Load Config File", 175, 195, 72, 14},
            {73, 2073, L"Button", L"Save Config File", 258, 195, 72, 14},
        }},
        {kChinese, {
            {0, -1, L"Static", L"最大距离门", 2, 4, 41, 8},
            {1, 2002, L"Edit", L"", 47, 2, 65, 12},
            {2, -1, L"Static", L"目标消失延迟时间(秒)", 128, 4, 81, 8},
            {3, 2003, L"Edit", L"", 214, 2, 65, 12},
            {4, -1, L"Button", L"触发门限", 2, 27, 335, 78},
            {36, 2025, L"Edit", L"", 297, 89, 40, 12},
            {37, -1, L"Button", L"保持门限", 2, 113, 335, 79},
            {58, -1, L"Static", L"10", 190, 160, 9, 8},
            {70, 2070, L"Button", L"读取传感器设置", 10, 195, 72, 14},
            {71, 2071, L"Button", L"写入传感器设置", 94, 195, 72, 14},
            {72, 2072, L"Button", L"载入配置文件", 175, 195, 72, 14},
            {73, 2073, L"Button", L"保存配置文件", 258, 195, 72, 14},
        }},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.id);
        CreatePage(language.id);
        const HWND page = m_page.m_hWnd;
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(page, GWL_STYLE));
        // The page has to be a plain child without a caption, since it sits inside the main
        // window.
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_FALSE(style & WS_CAPTION);
        EXPECT_EQ(m_main, GetParent(page));

        const std::vector<Child> children = Children(page);
        // The 74 controls are 4 for the first row, two groups of 1 frame and 16 label and edit
        // pairs, 33 each, and 4 buttons.
        ASSERT_EQ(74u, children.size());
        for (const Expected& e : language.controls) {
            const Child& c = children[e.index];
            EXPECT_EQ(e.id, c.id) << e.index;
            EXPECT_EQ(std::wstring(e.className), c.className) << e.index;
            // The text of an edit is not compared, because the page fills its edits when it is
            // created. The empty string in the table only takes up the column.
            if (c.className != L"Edit") {
                EXPECT_EQ(std::wstring(e.text), c.text) << e.index;
            }
            EXPECT_TRUE(SameRect(DialogUnits(page, e.x, e.y, e.w, e.h), c.rect)) << e.index;
        }
        // Each gate: its label "00".."15" directly before its edit, gates in order.
        for (int group = 0; group < 2; ++group) {
            for (int gate = 0; gate < 16; ++gate) {
                // Skips the 4 controls of the first row and the group's own frame, then 33
                // controls per group and 2 per gate. Hold gate 3 is at 5 + 33 + 6 = 44, which
                // agrees with the "03" entry in the English table.
                const Child& label = children[5 + group * 33 + gate * 2];
                const Child& edit = children[6 + group * 33 + gate * 2];
                wchar_t number[3];
                swprintf(number, 3, L"%02d", gate);
                EXPECT_EQ(number, label.text);
                EXPECT_EQ((group == 0 ? IDC_EDIT_TRIGGER_THRESHOLD_00 : IDC_EDIT_HOLD_THRESHOLD_00) + gate, edit.id);
                // Both style bits must be set, hence the comparison with the full mask and not a
                // test for non-zero.
                EXPECT_EQ(static_cast<DWORD>(WS_TABSTOP | ES_AUTOHSCROLL), edit.style & (WS_TABSTOP | ES_AUTOHSCROLL));
                // The dialog manager turns an edit's border into a client edge.
                EXPECT_TRUE((edit.style & WS_BORDER) || (edit.exStyle & WS_EX_CLIENTEDGE));
            }
        }
        // The same page object is used for the next language, so its window has to be gone before
        // CreatePage runs again.
        m_page.DestroyWindow();
    }
}

TEST_F(ParamPageTest, UpdateControlsShowsTheRecordWithoutEchoingIt)
{
    CreatePage();
    m_param.GateMax = 15;
    // The largest unsigned value, which would show as -1 if it were formatted as signed.
    m_param.ObjectDisappearDelayTime = 4294967295u;
    m_param.TriggerGateThreshold[0] = 30.0;
    m_param.TriggerGateThreshold[9] = 12.345;   // shown rounded; the record keeps it
    m_param.HoldGateThreshold[15] = 12.5;
    // If filling the edits set off the page's own commit, trigger 9 would come back as the rounded
    // 12.35 in place of 12.345. The comparison after the update detects this.
    const tagRadarParam before = m_param;
    m_page.UpdateControls();

    EXPECT_EQ(L"15", Text(IDC_EDIT_GATE_MAX));
    EXPECT_EQ(L"4294967295", Text(IDC_EDIT_DISAPPEAR_DELAY));
    EXPECT_EQ(L"30", Text(IDC_EDIT_TRIGGER_THRESHOLD_00));
    EXPECT_EQ(L"12.35", Text(IDC_EDIT_TRIGGER_THRESHOLD_09));
    EXPECT_EQ(L"12.5", Text(IDC_EDIT_HOLD_THRESHOLD_15));
    EXPECT_EQ(0, memcmp(&before, &m_param, sizeof(m_param)));

    // GateMax is unsigned like the delay: the largest value from a file shows as itself.
    m_param.GateMax = 4294967295u;
    // The limit of 15 applies to what the user enters. Showing a record does not clamp it, so a
    // value from a file stays visible as it is.
    m_page.UpdateControls();
    EXPECT_EQ(L"4294967295", Text(IDC_EDIT_GATE_MAX));
}

TEST_F(ParamPageTest, ShowingThePageRefreshesItsEdits)
{
    CreatePage();
    // The page is already visible after creation, so it is hidden first to make the later SW_SHOW
    // a real change of visibility.
    m_page.ShowWindow(SW_HIDE);
    m_param.HoldGateThreshold[3] = 77.25;
    EXPECT_EQ(L"30", Text(IDC_EDIT_HOLD_THRESHOLD_03));   // hiding and changing the record do nothing
    m_page.ShowWindow(SW_SHOW);
    EXPECT_EQ(L"77.25", Text(IDC_EDIT_HOLD_THRESHOLD_03));
}

TEST_F(ParamPageTest, CommittedEntriesGoIntoTheRecordWithinTheirLimits)
{
    struct Case {
        int id;
        const wchar_t* typed;
        const wchar_t* shown;
        void (*expect)(tagRadarParam&);
    };
    // The leading "\b" empties the edit, so the minus sign arrives where a sign could stand first,
    // and what remains is the digit. Values beyond a limit are replaced by that limit: 20 by 15,
    // 95 by 90 and 0.5 by 1. 3000000000 is above 2147483647, so it would not survive a signed
    // conversion.
    const Case cases[] = {
        // The delay is unsigned: the minus sign is refused at the key.
        {IDC_EDIT_DISAPPEAR_DELAY, L"\b-5", L"5", [](tagRadarParam& p) { p.ObjectDisappearDelayTime = 5; }},
        {IDC_EDIT_DISAPPEAR_DELAY, L"99999999999", L"4294967295",
         [](tagRadarParam& p) { p.ObjectDisappearDelayTime = 4294967295u; }},
        {IDC_EDIT_DISAPPEAR_DELAY, L"3000000000", L"3000000000",
         [](tagRadarParam& p) { p.ObjectDisappearDelayTime = 3000000000u; }},
        {IDC_EDIT_GATE_MAX, L"7", L"7", [](tagRadarParam& p) { p.GateMax = 7; }},
        {IDC_EDIT_GATE_MAX, L"20", L"15", [](tagRadarParam& p) { p.GateMax = 15; }},
        {IDC_EDIT_GATE_MAX, L"\b-1", L"1", [](tagRadarParam& p) { p.GateMax = 1; }},
        {IDC_EDIT_TRIGGER_THRESHOLD_04, L"45.5", L"45.5", [](tagRadarParam& p) { p.TriggerGateThreshold[4] = 45.5; }},
        {IDC_EDIT_TRIGGER_THRESHOLD_15, L"95", L"90", [](tagRadarParam& p) { p.TriggerGateThreshold[15] = 90.0; }},
        {IDC_EDIT_HOLD_THRESHOLD_00, L"0.5", L"1", [](tagRadarParam& p) { p.HoldGateThreshold[0] = 1.0; }},
        {IDC_EDIT_HOLD_THRESHOLD_11, L"12.25", L"12.25", [](tagRadarParam& p) { p.HoldGateThreshold[11] = 12.25; }},
    };
    CreatePage();
    for (const Case& c : cases) {
        // This resets only the record; UpdateControls then brings the edits into line with it.
        // Without both, the entry of the previous case would still be there and the comparison
        // with the defaults plus one field would fail.
        InitRadarParam(&m_param);
        m_page.UpdateControls();
        Type(c.id, c.typed);
        EXPECT_EQ(std::wstring(c.shown), Text(c.id)) << c.typed;
        // Only the field of the typed edit may differ from the defaults. An entry that lands in
        // the neighbouring gate or in the other group fails here even if the edit shows the right
        // text.
        tagRadarParam expected = Defaults();
        c.expect(expected);
        EXPECT_EQ(0, memcmp(&expected, &m_param, sizeof(m_param))) << c.id;
    }
}

TEST_F(ParamPageTest, EnterAndEscapeLeaveThePageOpen)
{
    CreatePage();
    // Each key is tried in three ways: as a key press and as a character through the message
    // filter, and as the IDOK or IDCANCEL command that a dialog makes of it. The messages are
    // built by hand because no message loop runs in the test.
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        HWND edit = GetDlgItem(m_page.m_hWnd, IDC_EDIT_TRIGGER_THRESHOLD_02);
        SetFocus(edit);
        MSG down = {edit, WM_KEYDOWN, key, 0, 0, {0, 0}};
        AfxPreTranslateChain(&down, nullptr);
        MSG ch = {edit, WM_CHAR, static_cast<WPARAM>(key == VK_RETURN ? L'\r' : 0x1B), 0, 0, {0, 0}};
        AfxPreTranslateChain(&ch, nullptr);
        SendMessageW(m_page.m_hWnd, WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        EXPECT_TRUE(IsWindow(m_page.m_hWnd)) << key;
        // Visibility is checked as well as existence, because the default MFC handling of OK and
        // Cancel calls EndDialog, which hides a modeless dialog without destroying it.
        EXPECT_TRUE(IsWindowVisible(m_page.m_hWnd)) << key;
    }
    EXPECT_TRUE(m_modal.messageBoxes.empty());
}

TEST_F(ParamPageTest, ModuleButtonsWithoutAModuleSayDeviceNotConnected)
{
    struct Case {
        LANGID language;
        int button;
        const wchar_t* text;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {kEnglish, IDC_BTN_READ_SENSOR_CONFIG, L"Device Not Connected", L"Error"},
        {kEnglish, IDC_BTN_SET_SENSOR_CONFIG, L"Device Not Connected", L"Error"},
        {kChinese, IDC_BTN_READ_SENSOR_CONFIG, L"设备未连接", L"错误"},
        {kChinese, IDC_BTN_SET_SENSOR_CONFIG, L"设备未连接", L"错误"},
    };
    for (const Case& c : cases) {
        CreatePage(c.language);
        m_param.TriggerGateThreshold[1] = 55.0;   // in the record, not yet in the edits
        // With no module connected, a click must leave both sides as they were: Set may not commit
        // the edits into the record first, and Read may not refresh the edits.
        const tagRadarParam before = m_param;
        const std::vector<std::wstring> edits = EditTexts(m_page.m_hWnd);
        m_modal.messageBoxes.clear();
        Click(c.button);

        ASSERT_EQ(1u, m_modal.messageBoxes.size()) << c.button;
        const AfxMessageBoxRequest& box = m_modal.messageBoxes[0];
        EXPECT_EQ(std::wstring(c.text), (LPCWSTR)box.text);
        EXPECT_EQ(std::wstring(c.caption), (LPCWSTR)box.caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.type & MB_ICONMASK);
        EXPECT_EQ(m_page.m_hWnd, box.owner);
        EXPECT_EQ(edits, EditTexts(m_page.m_hWnd));
        EXPECT_EQ(0, memcmp(&before, &m_param, sizeof(m_param)));
        // The language is fixed when the window is created, so each case needs a new one.
        m_page.DestroyWindow();
        InitRadarParam(&m_param);
    }
}

TEST_F(ParamPageTest, LoadAndSaveGoThroughTheFileDialogsAndRememberTheName)
{
    CreatePage();
    const std::wstring loaded = ScratchPath(L"bench 4.xml");
    ASSERT_TRUE(WriteWholeFile(loaded, "<RadarParam GateMax=\"3\" TriggerGate1Threshold=\"45.5\" "
                                       "TakeEffectFrameCount=\"6\"/>"));
    // The answer is queued before the click because the dialog is opened and answered inside
    // Click, which returns only when the button's handler has finished.
    m_modal.fileAnswers.push_back({IDOK, loaded.c_str()});
    Click(IDC_BTN_LOAD_CONFIG_FILE);

    ASSERT_EQ(1u, m_modal.fileDialogs.size());
    const AfxFileDialogRequest& open = m_modal.fileDialogs[0];
    EXPECT_TRUE(open.open);
    EXPECT_TRUE(open.defaultExt.IsEmpty());
    // No file name has been remembered yet, so the page proposes its default name in the program
    // folder.
    EXPECT_EQ(ProgramFolder() + L"\\RadarParamConfig.xml", (LPCWSTR)open.fileName);
    EXPECT_EQ(static_cast<DWORD>(0x1004), open.flags);
    EXPECT_EQ(std::wstring(kFilter), (LPCWSTR)open.filter);
    EXPECT_EQ(L"3", Text(IDC_EDIT_GATE_MAX));
    EXPECT_EQ(L"45.5", Text(IDC_EDIT_TRIGGER_THRESHOLD_01));
    // The page has no edit for this count, so the record is the only place where its loading can
    // be seen.
    EXPECT_EQ(6u, m_param.TakeEffectFrameCount);
    // Only the name is remembered, without its folder. It is checked both in the configuration in
    // memory and in the file on disk, so a name that is set but not written out is noticed.
    EXPECT_STREQ("bench 4.xml", GetAppConfigNode().GetAttributeValue("RadarConfigFile"));
    EXPECT_NE(std::string::npos, ReadConfigFile().find("RadarConfigFile=\"bench 4.xml\""));

    const std::wstring saved = ScratchPath(L"saved.xml");
    m_modal.fileAnswers.push_back({IDOK, saved.c_str()});
    Click(IDC_BTN_SAVE_CONFIG_FILE);

    ASSERT_EQ(2u, m_modal.fileDialogs.size());
    const AfxFileDialogRequest& save = m_modal.fileDialogs[1];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(L"xml", std::wstring(save.defaultExt));
    // The loaded name, proposed in the program folder rather than where it was loaded from.
    EXPECT_EQ(ProgramFolder() + L"\\bench 4.xml", (LPCWSTR)save.fileName);
    EXPECT_EQ(static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), save.flags);
    EXPECT_EQ(std::wstring(kFilter), (LPCWSTR)save.filter);
    const std::string text = ReadWholeFile(saved);
    EXPECT_NE(std::string::npos, text.find("GateMax=\"3\"")) << text;
    // The file has two decimals while the edit shows 45.5 for the same value.
    EXPECT_NE(std::string::npos, text.find("TriggerGate1Threshold=\"45.50\""));
    // The count is 6 in the record at this point, yet a new file does not get it, because saving
    // leaves out the frame counts.
    EXPECT_EQ(std::string::npos, text.find("TakeEffectFrameCount"));
    EXPECT_STREQ("saved.xml", GetAppConfigNode().GetAttributeValue("RadarConfigFile"));
    EXPECT_TRUE(m_modal.messageBoxes.empty());
}

TEST_F(ParamPageTest, FileButtonsChangeNothingWhenCancelledOrGivenAnUnusablePath)
{
    CreatePage();
    // The name alone has 280 characters, more than MAX_PATH allows, so the path is too long
    // wherever the scratch folder is.
    const std::wstring tooLong = ScratchFolder() + L"\\" + std::wstring(280, L'p') + L".xml";
    const struct {
        AfxFileDialogAnswer answer;
        const wchar_t* box;   // null: no message
    } cases[] = {{{IDCANCEL, L""}, nullptr}, {{IDOK, tooLong.c_str()}, L"The path of the parameter file is too long."}};
    for (const auto& c : cases) {
        for (int button : {IDC_BTN_LOAD_CONFIG_FILE, IDC_BTN_SAVE_CONFIG_FILE}) {
            m_modal.messageBoxes.clear();
            m_modal.fileAnswers.push_back(c.answer);
            Click(button);
            // A missing attribute gives a null pointer. The name must be remembered only once a
            // path has proved usable, so neither a cancelled dialog nor a refused path may leave
            // one behind.
            EXPECT_EQ(nullptr, GetAppConfigNode().GetAttributeValue("RadarConfigFile")) << button;
            if (!c.box) {
                EXPECT_TRUE(m_modal.messageBoxes.empty());
                continue;
            }
            ASSERT_EQ(1u, m_modal.messageBoxes.size()) << button;
            EXPECT_EQ(std::wstring(c.box), (LPCWSTR)m_modal.messageBoxes[0].text);
            EXPECT_EQ(L"Error", std::wstring(m_modal.messageBoxes[0].caption));
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_modal.messageBoxes[0].type & MB_ICONMASK);
            EXPECT_EQ(m_page.m_hWnd, m_modal.messageBoxes[0].owner);
        }
    }
    // Two buttons with two answers each make 4 dialogs. The path is judged after the dialog has
    // closed, so the dialog opens in the failing cases too.
    EXPECT_EQ(4u, m_modal.fileDialogs.size());
    const tagRadarParam defaults = Defaults();
    EXPECT_EQ(0, memcmp(&defaults, &m_param, sizeof(m_param)));
}

TEST_F(ParamPageTest, AFileThatCannotBeLoadedOrSavedIsReportedInBothLanguages)
{
    const std::wstring notXml = ScratchPath(L"notes.xml");
    const std::wstring folder = ScratchPath(L"a folder.xml");
    const std::wstring missingFolder = ScratchPath(L"no such folder\\p.xml");
    const std::string notXmlBytes = "GateMax=3\r\nnot xml\r\n";
    ASSERT_TRUE(WriteWholeFile(notXml, notXmlBytes));
    CreateDirectoryW(folder.c_str(), nullptr);
    struct Case {
        int button;
        const std::wstring* path;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    const wchar_t* loadFailed = L"Failed to load the parameter file: it cannot be read or is not well-formed XML.";
    const wchar_t* loadFailedZh = L"\u8f7d\u5165\u53c2\u6570\u6587\u4ef6\u5931\u8d25\uff1a\u6587\u4ef6\u65e0\u6cd5"
                                  L"\u8bfb\u53d6\u6216\u4e0d\u662f\u6709\u6548\u7684XML\u3002";
    const Case cases[] = {
        {IDC_BTN_LOAD_CONFIG_FILE, &notXml, loadFailed, loadFailedZh},
        {IDC_BTN_LOAD_CONFIG_FILE, &folder, loadFailed, loadFailedZh},
        {IDC_BTN_SAVE_CONFIG_FILE, &notXml,
         L"Failed to save the parameter file: the existing file cannot be read or is not well-formed XML, and was "
         L"left unchanged.",
         L"\u4fdd\u5b58\u53c2\u6570\u6587\u4ef6\u5931\u8d25\uff1a\u539f\u6587\u4ef6\u65e0\u6cd5\u8bfb\u53d6"
         L"\u6216\u4e0d\u662f\u6709\u6548\u7684XML\uff0c\u672a\u4f5c\u6539\u52a8\u3002"},
        {IDC_BTN_SAVE_CONFIG_FILE, &missingFolder, L"Failed to write the parameter file.",
         L"\u5199\u5165\u53c2\u6570\u6587\u4ef6\u5931\u8d25\u3002"},
    };
    for (bool chinese : {false, true}) {
        CreatePage(chinese ? kChinese : kEnglish);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.button << " " << testing::PrintToString(*c.path) << " " << chinese);
            m_modal.messageBoxes.clear();
            m_modal.fileAnswers.push_back({IDOK, c.path->c_str()});
            Click(c.button);
            ASSERT_EQ(1u, m_modal.messageBoxes.size());
            EXPECT_EQ(std::wstring(chinese ? c.chinese : c.english), (LPCWSTR)m_modal.messageBoxes[0].text);
            EXPECT_EQ(std::wstring(chinese ? L"\u9519\u8bef" : L"Error"), (LPCWSTR)m_modal.messageBoxes[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_modal.messageBoxes[0].type & MB_ICONMASK);
            EXPECT_EQ(m_page.m_hWnd, m_modal.messageBoxes[0].owner);
        }
        m_page.DestroyWindow();
    }
    EXPECT_EQ(notXmlBytes, ReadWholeFile(notXml));
    EXPECT_EQ("<missing>", ReadWholeFile(missingFolder));
    const tagRadarParam defaults = Defaults();
    EXPECT_EQ(0, memcmp(&defaults, &m_param, sizeof(m_param)));
}

TEST_F(ParamPageTest, LoadingAFileWithoutParametersRewritesTheEditsFromTheRecord)
{
    CreatePage();
    m_param.GateMax = 5;   // not yet shown
    const std::wstring path = ScratchPath(L"settings.xml");
    // Well-formed XML, but its root is not a parameter element, so the 3 must be ignored even
    // though the attribute has a known name.
    ASSERT_TRUE(WriteWholeFile(path, "<Settings GateMax=\"3\"/>"));
    m_modal.fileAnswers.push_back({IDOK, path.c_str()});
    Click(IDC_BTN_LOAD_CONFIG_FILE);

    // The load counts as successful, so there is no message and the edits are refreshed all the
    // same. That is how the 5, until now only in the record, gets onto the page.
    EXPECT_EQ(L"5", Text(IDC_EDIT_GATE_MAX));
    EXPECT_EQ(5u, m_param.GateMax);
    EXPECT_TRUE(m_modal.messageBoxes.empty());
}

TEST_F(ParamPageTest, ParamSettingFillsThePageAndReceivesTheRecordAtDestruction)
{
    // The configuration must be in place before CreatePage, because the page reads its element
    // while it is being created. The lower case element name checks that the lookup ignores case.
    LoadConfigText("<AppConfig><paramsetting GateMax=\"4\" TriggerGate3Threshold=\"12.5\" "
                   "TakeEffectFrameCount=\"6\" Extra=\"kept\"/></AppConfig>");
    CreatePage();
    EXPECT_EQ(L"4", Text(IDC_EDIT_GATE_MAX));
    EXPECT_EQ(L"12.5", Text(IDC_EDIT_TRIGGER_THRESHOLD_03));
    EXPECT_EQ(6u, m_param.TakeEffectFrameCount);

    Type(IDC_EDIT_HOLD_THRESHOLD_02, L"45");
    // The record goes into the configuration when the window is destroyed, so the file can be read
    // only after this. TearDown then finds a null handle and does not destroy the page again.
    m_page.DestroyWindow();
    const std::string saved = ReadConfigFile();
    // The element is updated under its own spelling. A second one named ParamSetting beside it
    // would leave the next start with two to choose from.
    EXPECT_NE(std::string::npos, saved.find("<paramsetting")) << saved;
    EXPECT_NE(std::string::npos, saved.find("HoldGate2Threshold=\"45.00\""));
    EXPECT_NE(std::string::npos, saved.find("TriggerGate3Threshold=\"12.50\""));
    EXPECT_NE(std::string::npos, saved.find("TakeEffectFrameCount=\"6\""));   // as read, not rewritten
    EXPECT_NE(std::string::npos, saved.find("Extra=\"kept\""));
}

TEST_F(ParamPageTest, ParamSettingIsCreatedWhenMissingAndSkippedWithoutAppConfig)
{
    struct Case {
        const char* config;
        bool written;
    };
    // In the first case AppConfig exists and only the parameter element has to be added. In the
    // second there is no AppConfig to hold it, and the page must neither invent one nor put its
    // element under the foreign root.
    const Case cases[] = {{"<AppConfig BaudRate=\"9600\"/>", true}, {"<Other/>", false}};
    for (const Case& c : cases) {
        LoadConfigText(c.config);
        CreatePage();
        // With no stored parameters in either case, the page falls back on the default gate
        // maximum of 15.
        EXPECT_EQ(L"15", Text(IDC_EDIT_GATE_MAX));
        m_page.DestroyWindow();
        const std::string saved = ReadConfigFile();
        // The search text includes the line break and the two tabs, so it also fixes the layout:
        // one attribute to a line, with GateMax first in a new element.
        EXPECT_EQ(c.written, saved.find("<ParamSetting\n\t\tGateMax=\"15\"") != std::string::npos) << saved;
        EXPECT_EQ(std::string::npos, saved.find("TakeEffectFrameCount"));
        // What was in the file before must survive. The blank in "<Other />" is how pugixml writes
        // an empty element, although the text was loaded without it.
        EXPECT_NE(std::string::npos, saved.find(c.written ? "BaudRate=\"9600\"" : "<Other />"));
    }
}
