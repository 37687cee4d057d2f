// CFileDialog: the system's open and save dialogs.
//
// filter: "Text (*.txt)|*.txt|All Files (*.*)|*.*||". Without a parent the
// dialog is owned by the active top-level window (else the main window), so
// that window is disabled while it is open. Goes through the test seam
// (ModalSeams.h).
#pragma once
#include "Wnd.h"
#include <commdlg.h>
#include <vector>

class CFileDialog : public CObject {
public:
    CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    virtual INT_PTR DoModal();   // IDOK or IDCANCEL
    CString GetPathName() const { return m_ofn.lpstrFile; }
    CString GetFileName() const;   // name with extension
    CString GetFileExt() const;    // extension without the dot
    CString GetFileTitle() const;  // name without extension

    OPENFILENAMEW m_ofn{};

private:
    BOOL m_bOpen;
    DWORD m_dwCallerFlags;
    CString m_strDefExt;
    CString m_strFilter;           // as given, with '|'
    std::vector<wchar_t> m_filterBuffer;
    std::vector<wchar_t> m_fileBuffer;
    CWnd* m_pParentWnd;
};
