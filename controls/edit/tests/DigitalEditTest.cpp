/*
 * Drives two live numeric fields in a dialog and checks what the user, the program and the parent
 * each see. ProbeEdit records balloon requests and RecordingDialog records the notifications that
 * get past the first field, each with the text at that moment. Most cases set text and limits,
 * send messages as a keyboard or menu would, then move the focus to the second field, since that
 * is what triggers validation. The cases in a table share one dialog, so each resets the state it
 * depends on.
 */
#include "DigitalEdit.h"

#include "DialogDouble.h"
#include "Dialog.h"
#include "DigitalEditTestResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Marks an absent limit. Every ordinary number could be a real limit, and a not-a-number must be
// tested with isnan because it equals nothing.
const double kNoLimit = NAN;

struct Tip {
    CString title;
    CString text;
    int icon;
};

// A numeric edit that records what it shows in its balloon.
class ProbeEdit : public CDigitalEdit {
public:
    std::vector<Tip> tips;
    BOOL Modified() const { return m_bModified; }
    // Writing text from the program does not clear the mark, so a case that stays in the field has
    // to remove what the previous one left.
    void ResetModified() { m_bModified = FALSE; }

    // Sees the message before the edit's own handler and then passes it on, so the real balloon
    // still appears.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == EM_SHOWBALLOONTIP && lParam) {
            const auto* tip = reinterpret_cast<const EDITBALLOONTIP*>(lParam);
            // Copies the strings, because the tip and its text need only last as long as the send.
            tips.push_back({tip->pszTitle, tip->pszText, tip->ttiIcon});
        }
        return CDigitalEdit::WindowProc(message, wParam, lParam);
    }

    CString Text() const
    {
        CString text;
        GetWindowText(text);
        return text;
    }

    // The type is set first, since the limits are stamped with it and read by it. Both lists are
    // emptied so that a case without a limit does not inherit one from the case before.
    void Configure(int type, double minimum, double maximum)
    {
        // The enum has int as its fixed underlying type, so numbers outside its list, such as 7 or
        // 9, are still valid values and exercise the default branches.
        m_nNumberType = static_cast<DigitalEditNumberType>(type);
        ClearMinLimits();
        ClearMaxLimits();
        if (!std::isnan(minimum))
            SetMinValue(ValueOf(type, minimum), 1e-16);
        if (!std::isnan(maximum))
            SetMaxValue(ValueOf(type, maximum), 1e-16);
    }

    // Fills the union member that the type will read. An unknown type gets a double, which
    // CheckLimits then skips.
    static DigitalEditValue ValueOf(int type, double v)
    {
        switch (type) {
        case DIGITAL_EDIT_INT: return DigitalEditValue::Int((int32_t)v);
        case DIGITAL_EDIT_UINT: return DigitalEditValue::UInt((uint32_t)v);
        case DIGITAL_EDIT_INT64: return DigitalEditValue::Int64((int64_t)v);
        case DIGITAL_EDIT_UINT64: return DigitalEditValue::UInt64((uint64_t)v);
        case DIGITAL_EDIT_FLOAT: return DigitalEditValue::Float((float)v);
        default: return DigitalEditValue::Double(v);
        }
    }
};

// Holds the field's text as read inside the notification, which is what an owner would get at that
// point.
struct Note {
    UINT code;
    CString text;
    bool operator==(const Note& o) const { return code == o.code && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Note& n)
{
    os << (n.code == EN_CHANGE ? "EN_CHANGE" : n.code == EN_KILLFOCUS ? "EN_KILLFOCUS" : "other") << " \"";
    // Narrowing each character is enough for failure output; the comparison uses the full text.
    for (int i = 0; i < n.text.GetLength(); ++i)
        os << (char)n.text[i];
    return os << "\"";
}

// The page: two numeric fields; records the notifications of the first.
class RecordingDialog : public CDialog {
public:
    RecordingDialog() : CDialog(IDD_DIGITAL_EDIT_TEST) {}
    ProbeEdit first;
    ProbeEdit second;
    std::vector<Note> notes;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_FIRST, first);
        DDX_Control(dx, IDC_SECOND, second);
    }
    afx_msg void OnFirstChange() { notes.push_back({EN_CHANGE, first.Text()}); }
    afx_msg void OnFirstKillFocus() { notes.push_back({EN_KILLFOCUS, first.Text()}); }
    DECLARE_MESSAGE_MAP()
};

// These entries run only for notifications that the field hands on, so an empty list of notes
// means that everything was withheld.
BEGIN_MESSAGE_MAP(RecordingDialog, CDialog)
    ON_EN_CHANGE(IDC_FIRST, &RecordingDialog::OnFirstChange)
    ON_EN_KILLFOCUS(IDC_FIRST, &RecordingDialog::OnFirstKillFocus)
END_MESSAGE_MAP()

class DigitalEditTest : public testing::Test {
public:
    // The dialog must be visible and in the foreground, because validation hangs on real focus
    // changes. The last assertion stops a run in which the field never got the focus.
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_DIGITAL_EDIT_TEST));
        dlg.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(dlg);
        dlg.first.SetFocus();
        ASSERT_EQ(::GetFocus(), dlg.first.m_hWnd);
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // Sends WM_CHAR straight to the field, past the message loop and the dialog's key handling, so
    // a Tab also reaches OnChar.
    void Type(std::initializer_list<wchar_t> chars)
    {
        for (wchar_t c : chars)
            dlg.first.SendMessage(WM_CHAR, c, 1);
    }
    // The focus change is delivered before SetFocus returns, so the validation and its notes are
    // complete by then.
    void Leave() { dlg.second.SetFocus(); }

    RecordingDialog dlg;
};

void PutOnClipboard(HWND owner, const wchar_t* text)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    // The clipboard wants movable memory. Once SetClipboardData has taken it, the system owns the
    // block, so it is not freed here.
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(mem), text, bytes);
    ::GlobalUnlock(mem);
    ::SetClipboardData(CF_UNICODETEXT, mem);
    ::CloseClipboard();
}

}  // namespace

void PrintTo(const CString& s, std::ostream* os)
{
    *os << testing::PrintToString(std::wstring(s.GetString()));
}

// Checks single keys against prepared text and selection. Text is written by the program, so only
// the key itself can mark the field as modified.
TEST_F(DigitalEditTest, CharacterFilter)
{
    struct Case {
        int type;
        const wchar_t* text;
        int selStart, selEnd;
        wchar_t ch;
        bool accepted;
        const wchar_t* message;   // balloon text when rejected
        const wchar_t* result;
    };
    // The numbers are DigitalEditNumberType values; 7 is none of them. In the second case the '.'
    // replaces ".5" of "1.5", and the resulting "1." has one point, so the key passes although the
    // old text already had one.
    const Case cases[] = {
        {5, L"1.5", 3, 3, L'.', false, L"Invalid character '.'", L"1.5"},
        {5, L"1.5", 1, 3, L'.', true, nullptr, L"1."},     // the selected point is replaced
        {4, L"12", 2, 2, L'.', true, nullptr, L"12."},
        {0, L"12", 2, 2, L'.', false, L"Invalid character '.'", L"12"},
        {7, L"1", 1, 1, L'.', false, L"Invalid character '.'", L"1"},   // unknown type: no point
        {0, L"", 0, 0, L'-', true, nullptr, L"-"},
        {0, L"5", 0, 0, L'-', true, nullptr, L"-5"},
        {7, L"5", 0, 0, L'-', true, nullptr, L"-5"},
        {0, L"-5", 0, 0, L'-', false, L"Invalid character '-'", L"-5"},
        {5, L"5", 1, 1, L'-', false, L"Invalid character '-'", L"5"},
        {1, L"", 0, 0, L'-', false, L"Invalid character '-'", L""},
        {3, L"", 0, 0, L'-', false, L"Invalid character '-'", L""},
        {0, L"12", 2, 2, L'a', false, L"Invalid character 'a'", L"12"},
        {5, L"12", 2, 2, L' ', false, L"Invalid character ' '", L"12"},
        {5, L"12", 0, 2, L'7', true, nullptr, L"7"},
        {1, L"12", 2, 2, L'\b', true, nullptr, L"1"},
        {1, L"12", 0, 2, 0x03, true, nullptr, L"12"},      // copy shortcut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", text " << testing::PrintToString(std::wstring(c.text))
                                        << ", char " << (int)c.ch);
        ProbeEdit& edit = dlg.first;
        edit.m_nNumberType = static_cast<DigitalEditNumberType>(c.type);
        edit.SetWindowText(c.text);
        edit.SetSel(c.selStart, c.selEnd);
        edit.tips.clear();
        dlg.notes.clear();
        edit.ResetModified();

        Type({c.ch});
        EXPECT_EQ(edit.Text(), c.result);
        // The focus has not left, so even an accepted key must stay unreported.
        EXPECT_TRUE(dlg.notes.empty());
        // The mark decides whether leaving the field validates, so a refused key must not set it.
        EXPECT_EQ(edit.Modified() != FALSE, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(edit.tips.empty());
        } else {
            ASSERT_EQ(edit.tips.size(), 1u);
            EXPECT_EQ(edit.tips[0].title, L"Input Error");
            EXPECT_EQ(edit.tips[0].text, c.message);
            EXPECT_EQ(edit.tips[0].icon, TTI_ERROR);
            // The caret and the selection stay where they were.
            int start = -1, end = -1;
            edit.GetSel(start, end);
            EXPECT_EQ(start, c.selStart);
            EXPECT_EQ(end, c.selEnd);
        }
    }
}

TEST_F(DigitalEditTest, ARefusedKeyKeepsTheSelectionForTheNextKey)
{
    // "10" selected in an unsigned field, then "-5": the '-' is refused and
    // the 5 replaces the selection, as the user meant.
    ProbeEdit& edit = dlg.first;
    edit.Configure(DIGITAL_EDIT_UINT, 0, 4294967295.0);
    edit.SetWindowText(L"10");
    edit.SetSel(0, -1);
    // The '-' first replaces the selection, giving "-", and is refused; "10" comes back with its
    // selection 0 to 2, which the 5 then replaces. Without the restored selection the 5 would land
    // beside the old digits.
    Type({L'-', L'5'});
    EXPECT_EQ(edit.Text(), L"5");
    Leave();
    EXPECT_EQ(edit.Text(), L"5");
}

// Covers text that bypasses the key filter and so may hold anything. The value is read, checked
// and written back in the form that stands for it.
TEST_F(DigitalEditTest, APastedValueIsLeftInTheFieldAsTheNumberItStandsFor)
{
    struct Case {
        int type;
        double minimum, maximum;
        const wchar_t* pasted;
        const wchar_t* shown;   // the text afterwards, and the one EN_CHANGE reports
    };
    // "9.5" passes a minimum of 10, whose bound is 9.5, and is then raised to 10. "0.1e2x" reads
    // as 10 and stops at the x. 4294967295 meets the upper end of its range and is returned as
    // that end.
    const Case cases[] = {
        {1, 0, 15, L"15.4", L"15"},
        {1, 0, 15, L"15.5", L"15"},          // passes (not above 15.5): the limit it stands for
        {1, 0, 15, L"1e1", L"10"},
        {1, 0, 15, L"12abc", L"12"},
        {1, 0, 15, L"\uff11\uff15", L"0"},   // full-width digits are no number
        {1, 0, 15, L" 7", L"7"},
        {1, 0, 4294967295.0, L"4294967295", L"4294967295"},
        {1, 0, 4294967295.0, L"12.6", L"13"},
        {1, 10, 36000, L"9.5", L"10"},
        {0, kNoLimit, kNoLimit, L"-2.5e1", L"-25"},
        {2, kNoLimit, kNoLimit, L"6e9", L"6000000000"},
        {5, 1.0, 90.0, L"45.5abc", L"45.5"},
        {5, 1.0, 90.0, L"1e1", L"10"},
        {5, 1.0, 90.0, L"030.50", L"30.5"},
        {5, 1.0, 90.0, L"30.256", L"30.256"},
        {5, 1.0, 90.0, L"0.1e2x", L"10"},
        {4, kNoLimit, kNoLimit, L"2.1", L"2.1"},
        {9, kNoLimit, kNoLimit, L"12abc", L"12abc"},   // unknown type: left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", pasted "
                                        << testing::PrintToString(std::wstring(c.pasted)));
        ProbeEdit& edit = dlg.first;
        edit.Configure(c.type, c.minimum, c.maximum);
        // The previous case ended in the second field, so the focus has to come back before it can
        // be lost again.
        edit.SetFocus();
        // A program write, hence no mark; the paste that follows is the one change that makes
        // leaving validate.
        edit.SetWindowText(L"3");
        dlg.notes.clear();
        PutOnClipboard(dlg, c.pasted);
        edit.SetSel(0, -1);
        edit.SendMessage(WM_PASTE);
        Leave();
        EXPECT_EQ(edit.Text(), c.shown);
        // One EN_CHANGE, followed by EN_KILLFOCUS, both with the final text: the raw pasted text
        // must not reach the parent.
        const std::vector<Note> expected = {{EN_CHANGE, c.shown}, {EN_KILLFOCUS, c.shown}};
        EXPECT_EQ(dlg.notes, expected);
    }
}

// Calls Validate directly, so the field's own text and the focus play no part; the result, the
// corrected text and the balloon are compared.
TEST_F(DigitalEditTest, LimitsAndTheirMessages)
{
    struct Case {
        int type;
        double minimum, maximum;
        const wchar_t* text;
        bool passes;
        const wchar_t* corrected;
        const wchar_t* message;   // error balloon text, when it fails
    };
    // "nan", "inf" and "0x50" read as 0 and so break the minimum of 1. An infinity fails every
    // limit it meets: 1e999 tries the maximum first and gives 90, while -1e999 tries the minimum
    // first and falls to the maximum only where no minimum exists. With -5 as minimum the bound is
    // -5.5, which -6 breaks.
    const Case cases[] = {
        {5, 1.0, 90.0, L"0.5", false, L"1", L"MinValue Must >= 1"},
        {5, 1.0, 90.0, L"90.5", false, L"90", L"MaxValue Must <= 90"},
        {5, 1.0, 90.0, L"90", true, nullptr, nullptr},
        {5, 1.0, 90.0, L"1", true, nullptr, nullptr},
        {5, 1.0, 90.0, L"", false, L"1", L"MinValue Must >= 1"},
        {5, 1.0, 90.0, L"-", false, L"1", L"MinValue Must >= 1"},
        {5, 1.0, 90.0, L"nan", false, L"1", L"MinValue Must >= 1"},
        {5, 1.0, 90.0, L"inf", false, L"1", L"MinValue Must >= 1"},
        {5, 1.0, 90.0, L"0x50", false, L"1", L"MinValue Must >= 1"},
        {5, 1.0, 90.0, L"1e999", false, L"90", L"MaxValue Must <= 90"},    // an infinity passes no limit
        {5, 1.0, 90.0, L"-1e999", false, L"1", L"MinValue Must >= 1"},
        {5, kNoLimit, 90.0, L"-1e999", false, L"90", L"MaxValue Must <= 90"},
        {5, 1.0, kNoLimit, L"1e999", false, L"1", L"MinValue Must >= 1"},
        {5, 0.25, kNoLimit, L"0.2", false, L"0.25", L"MinValue Must >= 0.25"},
        {1, 0, 15, L"16", false, L"15", L"MaxValue Must <= 15"},
        {1, 0, 15, L"15.4", true, nullptr, nullptr},
        {1, 0, 15, L"15.6", false, L"15", L"MaxValue Must <= 15"},
        {1, 10, 36000, L"5", false, L"10", L"MinValue Must >= 10"},
        {1, 10, 36000, L"36001", false, L"36000", L"MaxValue Must <= 36000"},
        {0, -5, 5, L"-6", false, L"-5", L"MinValue Must >= -5"},
        {2, 0, 5000000000.0, L"6000000000", false, L"5000000000", L"MaxValue Must <= 5000000000"},
        {4, kNoLimit, 2.5, L"2.6", false, L"2.5", L"MaxValue Must <= 2.5"},
        {9, 1, 2, L"100", true, nullptr, nullptr},   // unknown type: every record skipped
        {0, kNoLimit, kNoLimit, L"-12345", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", text " << testing::PrintToString(std::wstring(c.text)));
        ProbeEdit& edit = dlg.first;
        edit.Configure(c.type, c.minimum, c.maximum);
        edit.tips.clear();
        CString corrected;
        EXPECT_EQ(edit.Validate(c.text, &corrected) != FALSE, c.passes);
        if (c.passes) {
            // Configure leaves the suggested limits alone and they are empty here, so a value that
            // passes shows no warning either.
            EXPECT_TRUE(edit.tips.empty());
        } else {
            EXPECT_EQ(corrected, c.corrected);
            ASSERT_EQ(edit.tips.size(), 1u);
            EXPECT_EQ(edit.tips[0].title, L"Data Invalid");
            EXPECT_EQ(edit.tips[0].text, c.message);
            EXPECT_EQ(edit.tips[0].icon, TTI_ERROR);
        }
    }
}

// Mixes two record types in one list while the edit keeps its default type, which shows that the
// lookup goes by the record.
TEST_F(DigitalEditTest, FindLimitComparesTheRecordsOwnType)
{
    ProbeEdit& edit = dlg.first;
    CPtrArrayCtrl limits;
    DigitalEditLimit whole, real;
    whole.m_nType = DIGITAL_EDIT_UINT;
    whole.m_value = DigitalEditValue::UInt(15);
    real.m_nType = DIGITAL_EDIT_DOUBLE;
    real.m_value = DigitalEditValue::Double(1.0);
    real.m_dTolerance = 1e-9;
    limits.AddData(&whole);
    limits.AddData(&real);
    EXPECT_EQ(edit.FindLimit(limits, DigitalEditValue::UInt(15)), &whole);
    // The difference of 1e-12 lies inside the tolerance of 1e-9; the 0.001 of the next line does
    // not.
    EXPECT_EQ(edit.FindLimit(limits, DigitalEditValue::Double(1.0 + 1e-12)), &real);
    EXPECT_EQ(edit.FindLimit(limits, DigitalEditValue::Double(1.001)), nullptr);
    // The records are on the stack, so the list just lets go of the pointers; ClearLimits would
    // delete them.
    limits.RemoveAll();
}

// Runs whole visits to the field, from the first key to the loss of focus, and compares the exact
// sequence of notifications. Limits are 1 and 90 and the starting text is "30".
TEST_F(DigitalEditTest, ParentHearsOnlyOfValidatedValues)
{
    using Action = std::function<void(DigitalEditTest&)>;
    struct Case {
        const char* name;
        Action act;   // ends with the focus leaving the field
        std::vector<Note> notes;
        const wchar_t* finalText;
    };
    auto selectAll = [](DigitalEditTest& t) { t.dlg.first.SetSel(0, -1); };
    // An emptied field reads as 0 and becomes the minimum, "1". The refused 'x' and the program's
    // 33.0103 leave no mark, so even EN_KILLFOCUS is withheld. The copy shortcut changes no text
    // but is an accepted key, so "30" is reported. The Tab case needs no Leave, since the field
    // moves the focus itself.
    const Case cases[] = {
        {"typed then left", [&](DigitalEditTest& t) { selectAll(t); t.Type({L'4', L'5'}); t.Leave(); },
         {{EN_CHANGE, L"45"}, {EN_KILLFOCUS, L"45"}}, L"45"},
        {"typed beyond the maximum", [&](DigitalEditTest& t) { selectAll(t); t.Type({L'9', L'5'}); t.Leave(); },
         {{EN_CHANGE, L"90"}, {EN_KILLFOCUS, L"90"}}, L"90"},
        {"emptied with Backspace", [&](DigitalEditTest& t) { selectAll(t); t.Type({L'\b'}); t.Leave(); },
         {{EN_CHANGE, L"1"}, {EN_KILLFOCUS, L"1"}}, L"1"},
        {"untouched", [](DigitalEditTest& t) { t.Leave(); }, {}, L"30"},
        {"only a rejected character", [](DigitalEditTest& t) { t.Type({L'x'}); t.Leave(); }, {}, L"30"},
        {"written by the program", [](DigitalEditTest& t) { SetDlgItemDouble(&t.dlg, IDC_FIRST, 33.0103); t.Leave(); },
         {}, L"33.01"},
        {"copy shortcut", [](DigitalEditTest& t) { t.Type({0x03}); t.Leave(); },
         {{EN_CHANGE, L"30"}, {EN_KILLFOCUS, L"30"}}, L"30"},
        {"Tab moves on at once", [&](DigitalEditTest& t) { selectAll(t); t.Type({L'5', L'\t'}); },
         {{EN_CHANGE, L"5"}, {EN_KILLFOCUS, L"5"}}, L"5"},
        {"Delete key", [&](DigitalEditTest& t) {
             selectAll(t);
             // Delete arrives as a key press without a WM_CHAR, so OnChar does not see it; the
             // mark must come from the reflected EN_CHANGE.
             t.dlg.first.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
             t.Leave();
         },
         {{EN_CHANGE, L"1"}, {EN_KILLFOCUS, L"1"}}, L"1"},
        {"paste from the context menu", [&](DigitalEditTest& t) {
             PutOnClipboard(t.dlg, L"95");
             selectAll(t);
             // The paste also skips the key filter; its 95 is caught by the maximum on leaving.
             t.dlg.first.SendMessage(WM_PASTE);
             t.Leave();
         },
         {{EN_CHANGE, L"90"}, {EN_KILLFOCUS, L"90"}}, L"90"},
        {"undo after a committed value", [&](DigitalEditTest& t) {
             selectAll(t);
             // The 7 passes unchanged, so the field is not rewritten and the control can still
             // undo the typing. Undo brings back "30", which counts as a new user change and is
             // validated and reported in turn.
             t.Type({L'7'});
             t.Leave();
             t.dlg.first.SetFocus();
             t.dlg.first.SendMessage(WM_UNDO);
             t.Leave();
         },
         {{EN_CHANGE, L"7"}, {EN_KILLFOCUS, L"7"}, {EN_CHANGE, L"30"}, {EN_KILLFOCUS, L"30"}}, L"30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeEdit& edit = dlg.first;
        edit.Configure(DIGITAL_EDIT_DOUBLE, 1.0, 90.0);
        edit.SetFocus();
        // Writing the start text may come after a case that left other text; as a program write it
        // sets no mark. The notes are cleared afterwards so that they hold this case alone.
        SetDlgItemDouble(&dlg, IDC_FIRST, 30.0);
        dlg.notes.clear();
        ASSERT_EQ(::GetFocus(), edit.m_hWnd);
        c.act(*this);
        EXPECT_NE(::GetFocus(), edit.m_hWnd);
        EXPECT_EQ(dlg.notes, c.notes);
        EXPECT_EQ(edit.Text(), c.finalText);
        // Leaving must use up the mark, or the next untouched visit would be reported again.
        EXPECT_FALSE(edit.Modified());
    }
}

// Checks the real balloon window rather than the recorded request: its visibility, owner and
// position.
TEST_F(DigitalEditTest, BalloonAppearsBelowTheFieldWithoutTakingTheFocus)
{
    ProbeEdit& edit = dlg.first;
    edit.Configure(DIGITAL_EDIT_UINT, 10, 36000);
    // Starts from an empty field, so the typed 5 is the whole value; it lies below 9.5, the bound
    // of the minimum 10, and is replaced by "10".
    edit.SetWindowText(L"");
    Type({L'5'});
    Leave();
    EXPECT_EQ(edit.Text(), L"10");
    // The balloon is shown while the focus is on its way to the second field and must not take it.
    EXPECT_EQ(::GetFocus(), dlg.second.m_hWnd);

    HWND balloon = ::FindWindowW(L"BALLOONWND", nullptr);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(::IsWindowVisible(balloon));
    // Owners are top-level windows, so the dialog is expected here and not the edit.
    EXPECT_EQ(::GetWindow(balloon, GW_OWNER), dlg.m_hWnd);
    CRect client;
    edit.GetClientRect(client);
    edit.ClientToScreen(client);
    CRect rc;
    ::GetWindowRect(balloon, rc);
    // The same anchor that OnShowBalloonTip computes: the left edge of the client area, 2 pixels
    // above its bottom.
    EXPECT_EQ(rc.TopLeft(), CPoint(client.left, client.bottom - 2));
    ASSERT_EQ(edit.tips.size(), 1u);
    EXPECT_EQ(edit.tips[0].text, L"MinValue Must >= 10");
}
