/*
 * Wraps a multi-line rich edit window, with a plain edit as the fallback when the rich edit
 * library cannot be loaded. Before the window exists, text and the read-only state live in fields;
 * afterwards the window is the source and is asked directly. Public operations run through
 * RunOnUIThread, and those that need a window do nothing without one.
 */
#include "UIRichEdit.h"
#include "UIManager.h"

#include <richedit.h>
#include <vector>

namespace DuiLib {

LPCWSTR CRichEditUI::GetNativeClass() const
{
    // Loading the library registers the window class, so it must happen before the window is
    // created. It is tried once and never unloaded, and each later control gets the same answer.
    static const bool loaded = LoadLibraryW(L"riched20.dll") != nullptr;
    return loaded ? RICHEDIT_CLASSW : L"EDIT";
}

DWORD CRichEditUI::GetNativeStyle() const
{
    return ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL | WS_BORDER |
           (m_bReadOnly ? ES_READONLY : 0);
}

void CRichEditUI::OnNativeCreated()
{
    // Sends the state once more after creation, so it does not rest on the creation style alone.
    SendMessageW(m_hWndNative, EM_SETREADONLY, m_bReadOnly, 0);
}

void CRichEditUI::SetAttribute(LPCWSTR name, LPCWSTR value)
{
    if (wcscmp(name, L"readonly") == 0)
        m_bReadOnly = ParseBoolAttribute(value);
    else
        CControlUI::SetAttribute(name, value);
}

CDuiString CRichEditUI::GetText() const
{
    CDuiString text;
    RunOnUIThread(m_pManager, [&] {
        if (!m_hWndNative) {
            text = m_sText;
            return;
        }
        // Length and text must be requested with the same line-break and codepage settings, or the
        // buffer may not fit. Two lines "a" and "b" count as 4 characters with CRLF, giving a
        // buffer of 5.
        GETTEXTLENGTHEX lengthInfo = {GTL_USECRLF | GTL_PRECISE | GTL_NUMCHARS, 1200};
        LRESULT length = SendMessageW(m_hWndNative, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthInfo), 0);
        // The plain edit fallback does not know this message and answers 0, as does an empty box;
        // the generic length call covers both.
        if (length <= 0)
            length = GetWindowTextLengthW(m_hWndNative);
        std::vector<wchar_t> buffer(length + 1, 0);
        GETTEXTEX get = {};
        // The size is in bytes and includes the terminator: 5 elements of 2 bytes make 10.
        get.cb = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        get.flags = GT_USECRLF;
        get.codepage = 1200;
        // Zero characters copied means either empty text or the plain edit, and GetWindowTextW
        // gives the right result for both.
        if (!SendMessageW(m_hWndNative, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                          reinterpret_cast<LPARAM>(buffer.data())))
            GetWindowTextW(m_hWndNative, buffer.data(), static_cast<int>(buffer.size()));
        text = buffer.data();
    });
    return text;
}

void CRichEditUI::SetText(LPCWSTR text)
{
    std::wstring value = text ? text : L"";
    RunOnUIThread(m_pManager, [&] {
        m_sText = value.c_str();
        if (m_hWndNative)
            SetWindowTextW(m_hWndNative, value.c_str());
    });
}

// Adds text at the end without rewriting what is there; canUndo decides whether the user can undo
// it. With a window present the stored text is not updated, since GetText reads the window.
void CRichEditUI::AppendText(LPCWSTR text, bool canUndo)
{
    std::wstring value = text ? text : L"";
    RunOnUIThread(m_pManager, [&] {
        if (!m_hWndNative) {
            m_sText += value.c_str();
            return;
        }
        // A position past the end is taken as the end.
        const int end = GetWindowTextLengthW(m_hWndNative);
        // An empty selection at the end makes the replacement a pure insertion. Whatever the user
        // had selected is deselected.
        SendMessageW(m_hWndNative, EM_SETSEL, end, end);
        SendMessageW(m_hWndNative, EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(value.c_str()));
    });
}

bool CRichEditUI::IsReadOnly() const
{
    bool readOnly = false;
    RunOnUIThread(m_pManager, [&] {
        // Asks the window's style bit rather than the field, so the answer reflects what the box
        // really does.
        readOnly = m_hWndNative ? (GetWindowLongW(m_hWndNative, GWL_STYLE) & ES_READONLY) != 0 : m_bReadOnly;
    });
    return readOnly;
}

void CRichEditUI::SetReadOnly(bool readOnly)
{
    RunOnUIThread(m_pManager, [&] {
        // The field is kept as well, since a window created later takes its style from it.
        m_bReadOnly = readOnly;
        if (m_hWndNative)
            SendMessageW(m_hWndNative, EM_SETREADONLY, readOnly, 0);
    });
}

void CRichEditUI::SetSelAll()
{
    RunOnUIThread(m_pManager, [&] {
        if (m_hWndNative)
            SendMessageW(m_hWndNative, EM_SETSEL, 0, -1);
    });
}

// Deletes only the current selection; to empty the box, call SetSelAll first.
void CRichEditUI::Clear()
{
    RunOnUIThread(m_pManager, [&] {
        // Some rich edits delete even while read-only; the box never does.
        if (m_hWndNative && !(GetWindowLongW(m_hWndNative, GWL_STYLE) & ES_READONLY))
            SendMessageW(m_hWndNative, WM_CLEAR, 0, 0);
    });
}

int CRichEditUI::GetLineCount() const
{
    int count = 0;
    RunOnUIThread(m_pManager, [&] {
        if (m_hWndNative)
            count = static_cast<int>(SendMessageW(m_hWndNative, EM_GETLINECOUNT, 0, 0));
    });
    return count;
}

void CRichEditUI::LineScroll(int lines, int chars)
{
    RunOnUIThread(m_pManager, [&] {
        if (m_hWndNative)
            SendMessageW(m_hWndNative, EM_LINESCROLL, chars, lines);
    });
}

// Scrolls to the bottom without moving the caret or the selection, which suits a log being
// appended to.
void CRichEditUI::EndDown()
{
    RunOnUIThread(m_pManager, [&] {
        if (m_hWndNative)
            SendMessageW(m_hWndNative, WM_VSCROLL, SB_BOTTOM, 0);
    });
}

}  // namespace DuiLib
