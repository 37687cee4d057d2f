/*
 * Runs the system's open or save dialog and splits the chosen path. The constructor points m_ofn
 * at the object's own buffers; DoModal then asks an installed answerer or shows the dialog, and
 * either way the path lands in the buffer behind m_ofn.lpstrFile. The name, extension and title
 * are cut from GetPathName on each call.
 */
#include "CommonDialogs.h"
#include "FrameworkInternal.h"
#include "ModalSeams.h"
#include "WinApp.h"

namespace {

const int kFileBufferChars = 32768;

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : m_bOpen(openFileDialog), m_dwCallerFlags(flags), m_strDefExt(defaultExt), m_strFilter(filter),
      m_fileBuffer(kFileBufferChars, L'\0'), m_pParentWnd(parent)
{
    // "A|*.a|B|*.b||" becomes "A\0*.a\0B\0*.b\0\0".
    for (int i = 0; i < m_strFilter.GetLength(); ++i)
        m_filterBuffer.push_back(m_strFilter[i] == L'|' ? L'\0' : m_strFilter[i]);
    // The two nulls close the list even when the filter lacks its final "||". The buffer must not
    // grow after this, as m_ofn keeps a pointer into it.
    m_filterBuffer.push_back(L'\0');
    m_filterBuffer.push_back(L'\0');
    if (fileName)
        lstrcpynW(m_fileBuffer.data(), fileName, kFileBufferChars);

    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = kFileBufferChars;
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : m_filterBuffer.data();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = afx_internal::ModalOwner(m_pParentWnd);
    AfxFileDialogRequest request = { m_bOpen, m_strDefExt, m_ofn.lpstrFile, m_dwCallerFlags, m_strFilter,
                                     m_ofn.hwndOwner };
    if (IAfxModalAnswerer* answerer = AfxGetModalAnswerer()) {
        AfxFileDialogAnswer answer = answerer->OnFileDialog(request);
        if (answer.result == IDOK)
            lstrcpynW(m_ofn.lpstrFile, answer.path, m_ofn.nMaxFile);
        return answer.result;
    }
    BOOL ok = m_bOpen ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // A FALSE return covers both a cancelled dialog and a failed one, so both become IDCANCEL.
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // Without a backslash ReverseFind gives -1, so Mid(0) returns the whole path.
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    // The last dot counts: "a.tar.gz" has the title "a.tar" and the extension "gz".
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}
