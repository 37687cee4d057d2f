/*
 * Judges a keystroke by the text it produced, so a character that replaced a selected point or
 * sign is not counted twice.
 */
#include "TypedCharFilter.h"

#include "DigitalEditLimit.h"

TypedCharVerdict JudgeTypedChar(int numberType, UINT ch, LPCWSTR newText)
{
    TypedCharVerdict verdict;
    const CString text(newText);
    if (ch == L'.') {
        const bool pointAllowed = numberType == DIGITAL_EDIT_FLOAT || numberType == DIGITAL_EDIT_DOUBLE;
        const int first = text.Find(L'.');
        // A second point refuses the key: "1.5" plus '.' fails.
        verdict.accepted = pointAllowed && (first < 0 || text.Find(L'.', first + 1) < 0);
        if (!verdict.accepted)
            verdict.message = L"Invalid character '.'";
    } else if (ch == L'-') {
        const bool unsignedType = numberType == DIGITAL_EDIT_UINT || numberType == DIGITAL_EDIT_UINT64;
        // The sign must stand first and alone: "-5" passes, "5-" and "--5" do not.
        verdict.accepted = !unsignedType && text.GetLength() > 0 && text[0] == L'-' && text.Find(L'-', 1) < 0;
        if (!verdict.accepted)
            verdict.message = L"Invalid character '-'";
    } else if (ch >= L'0' && ch <= L'9') {
        verdict.accepted = TRUE;
    } else if (ch < 0x20) {
        verdict.accepted = TRUE;
        verdict.movingKey = ch == L'\t' || ch == L'\r';
    } else {
        verdict.message.Format(L"Invalid character '%c'", (wchar_t)ch);
    }
    return verdict;
}
