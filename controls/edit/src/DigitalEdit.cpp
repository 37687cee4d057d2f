/*
 * Checks a number field in two stages. While the user types, the control applies each key first
 * and the resulting text is then judged; a refused key is undone by writing the old text back.
 * When the focus leaves, m_bModified decides whether the text is validated, rewritten and reported
 * to the parent. Both stages share m_bSwallowChange, which decides if a reflected EN_CHANGE goes
 * on to the parent, and m_nProgramWrites, which keeps the program's own writes from counting as
 * edits.
 */
#include "DigitalEdit.h"

#include "BalloonWndClass.h"
#include "DialogDouble.h"
#include "Dialog.h"
#include "NumberText.h"
#include "TypedCharFilter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// A reflected handler that returns TRUE keeps the notification from the parent. WM_SETTEXT and
// EM_REPLACESEL share a handler because either can raise EN_CHANGE without the user.
BEGIN_MESSAGE_MAP(CDigitalEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CDigitalEdit::OnEnChangeReflect)
    ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, &CDigitalEdit::OnEnKillFocusReflect)
    ON_MESSAGE(EM_SHOWBALLOONTIP, &CDigitalEdit::OnShowBalloonTip)
    ON_MESSAGE(WM_SETTEXT, &CDigitalEdit::OnProgramWrite)
    ON_MESSAGE(EM_REPLACESEL, &CDigitalEdit::OnProgramWrite)
END_MESSAGE_MAP()

CDigitalEdit::CDigitalEdit()
{
    m_balloon.m_bFadeOnFocusLoss = FALSE;
}

CDigitalEdit::~CDigitalEdit()
{
    // A window still held goes while the limits and the balloon are whole.
    if (m_hWnd)
        DestroyWindow();
    ClearLimits(m_arrMustMin);
    ClearLimits(m_arrMustMax);
    ClearLimits(m_arrSuggestMin);
    ClearLimits(m_arrSuggestMax);
}

// Deletes the records before dropping the pointers, so each must come from new. A pointer that
// FindLimit returned from this list dangles afterwards.
void CDigitalEdit::ClearLimits(CPtrArrayCtrl& limits)
{
    for (int i = 0; i < limits.GetCount(); ++i)
        delete static_cast<DigitalEditLimit*>(limits.GetAt(i));
    limits.RemoveAll();
}

void CDigitalEdit::SetSingleLimit(CPtrArrayCtrl& limits, int type, DigitalEditValue value, double tolerance,
                                  LPCWSTR name)
{
    // Emptying first leaves at most one record. If AddData then refuses the new one, nothing owns
    // it, so it is deleted and the list stays empty, which means no limit.
    ClearLimits(limits);
    auto* limit = new DigitalEditLimit;
    limit->m_nType = type;
    limit->m_value = value;
    limit->m_dTolerance = tolerance;
    limit->m_strName = name;
    if (limits.AddData(limit) < 0)
        delete limit;
}

void CDigitalEdit::SetMinValue(DigitalEditValue value, double tolerance)
{
    // The value is stored as raw union bytes and CheckLimits reads it by the number type in force
    // at that time. Changing the type later misreads it: Double(1.0) read as UINT gives 0, the low
    // half of its bits.
    SetSingleLimit(m_arrMustMin, m_nNumberType, value, tolerance, L"MinValue");
}

void CDigitalEdit::SetMaxValue(DigitalEditValue value, double tolerance)
{
    SetSingleLimit(m_arrMustMax, m_nNumberType, value, tolerance, L"MaxValue");
}

void CDigitalEdit::ClearMinLimits() { ClearLimits(m_arrMustMin); }
void CDigitalEdit::ClearMaxLimits() { ClearLimits(m_arrMustMax); }
void CDigitalEdit::ClearSuggestMinLimits() { ClearLimits(m_arrSuggestMin); }
void CDigitalEdit::ClearSuggestMaxLimits() { ClearLimits(m_arrSuggestMax); }

// Compares by each record's own type, not the edit's. Integers match by bits, so Int(-1) equals
// UInt(4294967295). Reals need a difference strictly below the tolerance, so a tolerance of 0
// matches nothing. The list keeps ownership of the result.
DigitalEditLimit* CDigitalEdit::FindLimit(CPtrArrayCtrl& limits, DigitalEditValue value)
{
    for (int i = 0; i < limits.GetCount(); ++i) {
        auto* limit = static_cast<DigitalEditLimit*>(limits.GetAt(i));
        bool equal = false;
        switch (limit->m_nType) {
        case DIGITAL_EDIT_INT:
        case DIGITAL_EDIT_UINT:
            equal = limit->m_value.u32 == value.u32;
            break;
        case DIGITAL_EDIT_INT64:
        case DIGITAL_EDIT_UINT64:
            equal = limit->m_value.u64 == value.u64;
            break;
        case DIGITAL_EDIT_FLOAT:
            equal = std::fabs(limit->m_value.f - value.f) < limit->m_dTolerance;
            break;
        case DIGITAL_EDIT_DOUBLE:
            equal = std::fabs(limit->m_value.d - value.d) < limit->m_dTolerance;
            break;
        default:
            break;
        }
        if (equal)
            return limit;
    }
    return nullptr;
}

// A custom format must hold the one conversion that fits the current number type, since the value
// is passed as a variable argument. An unknown type gives an empty string.
CString CDigitalEdit::FormatValue(DigitalEditValue value, LPCWSTR format)
{
    const bool custom = format && *format;
    CString text;
    switch (m_nNumberType) {
    case DIGITAL_EDIT_INT:
        text.Format(custom ? format : L"%d", value.i32);
        break;
    case DIGITAL_EDIT_UINT:
        text.Format(custom ? format : L"%u", value.u32);
        break;
    case DIGITAL_EDIT_INT64:
        text.Format(custom ? format : L"%lld", (long long)value.i64);
        break;
    case DIGITAL_EDIT_UINT64:
        text.Format(custom ? format : L"%llu", (unsigned long long)value.u64);
        break;
    case DIGITAL_EDIT_FLOAT:
    case DIGITAL_EDIT_DOUBLE: {
        const double d = m_nNumberType == DIGITAL_EDIT_FLOAT ? (double)value.f : value.d;
        // Built in two steps: 0.25 needs 2 decimals, so the pattern becomes "%.2f" and the text
        // "0.25".
        CString pattern;
        if (custom)
            pattern = format;
        else
            pattern.Format(L"%%.%df", DecimalPlaces(d, 10));
        text.Format(pattern, d);
        break;
    }
    default:
        break;
    }
    return text;
}

// Reads every record by the edit's current type and stops at the first failure, so text and
// message describe the same record. On TRUE the output strings are left untouched. With an unknown
// type all records are skipped and the check passes.
BOOL CDigitalEdit::CheckLimits(double x, CPtrArrayCtrl& limits, BOOL isMinimum, BOOL isHard, CString* corrected,
                               CString* message)
{
    LPCWSTR op = isHard ? (isMinimum ? L"Must >=" : L"Must <=") : (isMinimum ? L"Suggest >=" : L"Suggest <=");
    for (int i = 0; i < limits.GetCount(); ++i) {
        auto* limit = static_cast<DigitalEditLimit*>(limits.GetAt(i));
        const DigitalEditValue& v = limit->m_value;
        double value, margin;
        switch (m_nNumberType) {
        case DIGITAL_EDIT_INT: value = v.i32; margin = 0.5; break;
        case DIGITAL_EDIT_UINT: value = v.u32; margin = 0.5; break;
        case DIGITAL_EDIT_INT64: value = (double)v.i64; margin = 0.5; break;
        case DIGITAL_EDIT_UINT64: value = (double)v.u64; margin = 0.5; break;
        case DIGITAL_EDIT_FLOAT: value = v.f; margin = limit->m_dTolerance; break;
        case DIGITAL_EDIT_DOUBLE: value = v.d; margin = limit->m_dTolerance; break;
        default: continue;
        }
        // x is not rounded beforehand, so integers get half a unit of margin: under a maximum of
        // 15 the bound is 15.5, which lets 15.5 pass and stops 15.6.
        const double bound = isMinimum ? value - margin : value + margin;
        // An infinity or a not-a-number passes no limit.
        const bool fails = !std::isfinite(x) || (isMinimum ? x < bound : x > bound);
        if (fails) {
            const CString fix = FormatValue(v, limit->m_strFormat);
            if (corrected)
                *corrected = fix;
            if (message)
                message->Format(L"%s %s %s", limit->m_strName, op, fix);
            return FALSE;
        }
    }
    return TRUE;
}

namespace {

// x rounded to an integer inside [lowest, highest].
template <typename T> T RoundInto(double x, T lowest, T highest)
{
    // Bounds are tested before the cast because converting a double outside T's range is
    // undefined. The negated form also sends a not-a-number to lowest.
    if (!(x > (double)lowest))
        return lowest;
    if (!(x < (double)highest))
        return highest;
    // Halves go away from zero: 12.5 gives 13, -2.5 gives -3.
    const double r = std::round(x);
    if (r <= (double)lowest)
        return lowest;
    if (r >= (double)highest)
        return highest;
    return (T)r;
}

} // namespace

CString CDigitalEdit::CanonicalText(LPCWSTR text)
{
    const double x = LeadingNumberOrZero(text);
    // The integer range the hard limits leave: a value that passed but rounds
    // past a limit at a tie (15.5 under 15) stands for the limit itself.
    auto limitOf = [&](const DigitalEditLimit* limit) {
        const DigitalEditValue& v = limit->m_value;
        switch (m_nNumberType) {
        case DIGITAL_EDIT_INT: return (double)v.i32;
        case DIGITAL_EDIT_UINT: return (double)v.u32;
        case DIGITAL_EDIT_INT64: return (double)v.i64;
        default: return (double)v.u64;
        }
    };
    // Narrows the type's own range by the highest minimum and the lowest maximum. For UINT limited
    // to 0 and 15 this gives 0 to 15, so "15.5" becomes 15.
    auto range = [&](double low, double high) {
        for (int i = 0; i < m_arrMustMin.GetCount(); ++i)
            low = std::max(low, limitOf(static_cast<DigitalEditLimit*>(m_arrMustMin.GetAt(i))));
        for (int i = 0; i < m_arrMustMax.GetCount(); ++i)
            high = std::min(high, limitOf(static_cast<DigitalEditLimit*>(m_arrMustMax.GetAt(i))));
        return std::make_pair(low, high);
    };
    // The 64-bit ranges end at the last doubles inside them.
    const double kInt64Low = -9223372036854775808.0, kInt64High = 9223372036854774784.0;
    const double kUInt64High = 18446744073709549568.0;
    CString result;
    switch (m_nNumberType) {
    case DIGITAL_EDIT_INT: {
        const auto r = range(INT32_MIN, INT32_MAX);
        result.Format(L"%d", (int)RoundInto<long long>(x, (long long)r.first, (long long)r.second));
        break;
    }
    case DIGITAL_EDIT_UINT: {
        // Without a minimum record "-7" passes the limit check; the lower end 0 then turns it into
        // "0".
        const auto r = range(0, UINT32_MAX);
        result.Format(L"%u", (unsigned)RoundInto<long long>(x, (long long)r.first, (long long)r.second));
        break;
    }
    case DIGITAL_EDIT_INT64: {
        const auto r = range(kInt64Low, kInt64High);
        result.Format(L"%lld", RoundInto<long long>(x, (long long)r.first, (long long)r.second));
        break;
    }
    case DIGITAL_EDIT_UINT64: {
        const auto r = range(0, kUInt64High);
        result.Format(L"%llu", RoundInto<unsigned long long>(x, (unsigned long long)r.first,
                                                             (unsigned long long)r.second));
        break;
    }
    case DIGITAL_EDIT_FLOAT:
    case DIGITAL_EDIT_DOUBLE:
        // Reals are not clamped or rounded. The float flag keeps 2.1 from showing the extra digits
        // of its double form.
        result = ShortestNumberText(x, m_nNumberType == DIGITAL_EDIT_FLOAT).c_str();
        break;
    default:
        break;
    }
    return result;
}

// Hard limits come first and a failure there ends the check, so at most one balloon appears. Text
// without a number counts as 0: an empty field under a minimum of 1 yields "1".
BOOL CDigitalEdit::Validate(LPCWSTR text, CString* corrected)
{
    const double x = LeadingNumberOrZero(text);
    CString message, fix;
    // A number too large for a double breaks the maximum, not the minimum:
    // it is checked against the maximums first.
    const BOOL maximumFirst = x > DBL_MAX;
    if (!CheckLimits(x, maximumFirst ? m_arrMustMax : m_arrMustMin, !maximumFirst, TRUE, &fix, &message) ||
        !CheckLimits(x, maximumFirst ? m_arrMustMin : m_arrMustMax, maximumFirst, TRUE, &fix, &message)) {
        ShowBalloon(L"Data Invalid", message, TTI_ERROR);
        if (corrected)
            *corrected = fix;
        return FALSE;
    }
    // A broken suggestion only warns: the result stays TRUE and fix is dropped, so the field keeps
    // the user's value.
    if (!CheckLimits(x, m_arrSuggestMin, TRUE, FALSE, &fix, &message) ||
        !CheckLimits(x, m_arrSuggestMax, FALSE, FALSE, &fix, &message))
        ShowBalloon(L"Data Invalid", message, TTI_WARNING);
    return TRUE;
}

void CDigitalEdit::ShowBalloon(LPCWSTR title, LPCWSTR text, int icon)
{
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof(tip);
    tip.pszTitle = title;
    tip.pszText = text;
    tip.ttiIcon = icon;
    // Sent as a message so that it passes through the window procedure, where a derived class can
    // see it. The send returns after handling, so tip may live on the stack.
    SendMessage(EM_SHOWBALLOONTIP, 0, (LPARAM)&tip);
}

// Call with m_bSwallowChange FALSE; otherwise the reflected EN_CHANGE is withheld on its way to
// the parent.
void CDigitalEdit::NotifyParentChange()
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return;
    ++m_nProgramWrites;   // comes back here by reflection: not the user's change
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)m_hWnd);
    --m_nProgramWrites;
}

void CDigitalEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    CString oldText;
    GetWindowText(oldText);
    int oldStart = 0, oldEnd = 0;
    GetSel(oldStart, oldEnd);
    // Hides the EN_CHANGE of the insertion and of a possible restore. The filter flag below stops
    // the insertion from marking the field as modified before the key has been judged.
    m_bSwallowChange = TRUE;
    m_bInCharFilter = TRUE;
    CEdit::OnChar(ch, repeat, flags);
    m_bInCharFilter = FALSE;
    CString newText;
    GetWindowText(newText);

    const TypedCharVerdict verdict = JudgeTypedChar(m_nNumberType, ch, newText);
    if (!verdict.accepted) {
        ShowBalloon(L"Input Error", verdict.message, TTI_ERROR);
        SetWindowText(oldText);
        // Caret and selection as before the key, so that the next key lands
        // where the user means it to.
        SetSel(oldStart, oldEnd);
        m_bSwallowChange = m_bDeferred;
        return;
    }
    m_bSwallowChange = m_bDeferred;
    // The insertion's own EN_CHANGE was withheld, so the parent is told here. In this mode
    // m_bModified stays unset and leaving the field validates nothing.
    if (!m_bDeferred) {
        NotifyParentChange();
        return;
    }
    // Set for every accepted key, even one that changes no text, such as the copy shortcut. It
    // must precede the focus move below, which runs OnEnKillFocusReflect before SendMessage
    // returns.
    m_bModified = TRUE;
    if (verdict.movingKey) {
        CWnd* parent = GetParent();
        if (parent && parent->IsKindOf(RUNTIME_CLASS(CDialog)))
            parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
    }
}

BOOL CDigitalEdit::OnEnChangeReflect()
{
    // A change that neither the program nor the key filter made (Delete key,
    // context-menu paste or cut, undo) still has to be validated on leaving.
    if (m_bDeferred && !m_bInCharFilter && m_nProgramWrites == 0)
        m_bModified = TRUE;
    return m_bSwallowChange;
}

BOOL CDigitalEdit::OnEnKillFocusReflect()
{
    if (!m_bModified)
        return m_bSwallowUntouchedKillFocus;
    // Cleared before the work, so that a nested focus loss does not validate again.
    m_bModified = FALSE;
    CString text;
    GetWindowText(text);
    CString corrected;
    const BOOL passed = Validate(text, &corrected);
    if (passed) {
        // The field keeps exactly the value that passed, as its owner will read it.
        const CString canonical = CanonicalText(text);
        if (!canonical.IsEmpty() && canonical != text)
            corrected = canonical;
    }
    // Opens the way for one EN_CHANGE. With a maximum of 90, "95" is rewritten as "90" and the
    // control raises it; an unchanged "45" raises none, so NotifyParentChange does. Returning
    // FALSE then lets EN_KILLFOCUS follow.
    m_bSwallowChange = FALSE;
    if (!corrected.IsEmpty() || !passed)
        SetWindowText(corrected);   // its EN_CHANGE reaches the parent
    else
        NotifyParentChange();
    m_bSwallowChange = m_bDeferred;
    return FALSE;
}

// Replaces the system's balloon, as Default is not called. A null tip or a failed window creation
// shows nothing and still returns TRUE.
LRESULT CDigitalEdit::OnShowBalloonTip(WPARAM, LPARAM lParam)
{
    const auto* tip = reinterpret_cast<const EDITBALLOONTIP*>(lParam);
    if (!tip)
        return TRUE;
    // The window is made on first use and kept; IsWindow catches a handle whose window is gone.
    if (!m_balloon.m_hWnd || !::IsWindow(m_balloon.m_hWnd)) {
        if (!CreateBalloonWindow(&m_balloon, m_hWnd))
            return TRUE;
    }
    // Bottom-left corner of the client area on screen, 2 pixels up; with a
    // right-to-left layout the mapped corners swap, so take the left one.
    CRect client;
    GetClientRect(client);
    POINT corners[2] = {{client.left, client.bottom}, {client.right, client.bottom}};
    ::MapWindowPoints(m_hWnd, nullptr, corners, 2);
    const POINT anchor = {std::min(corners[0].x, corners[1].x), corners[0].y - 2};
    m_balloon.ShowMessage(anchor, tip->pszTitle ? tip->pszTitle : L"", tip->pszText ? tip->pszText : L"",
                          tip->ttiIcon);
    return TRUE;
}

LRESULT CDigitalEdit::OnProgramWrite(WPARAM, LPARAM)
{
    // A count, not a flag, because writes can nest: a parent may set the text while handling
    // EN_CHANGE. Default runs with the count raised, so the EN_CHANGE it causes is not taken for
    // the user's.
    ++m_nProgramWrites;
    const LRESULT result = Default();
    --m_nProgramWrites;
    return result;
}
