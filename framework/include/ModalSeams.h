// Test seam for the windows that block: message boxes, file dialogs and the
// folder browser.
//
// All of them go through the framework (AfxMessageBox, CWnd::MessageBox,
// AfxShowMessageBox, CFileDialog::DoModal, AfxBrowseForFolder). With no
// answerer installed they show the real window. A test installs an answerer:
// it is told what would have been shown and gives the user's answer; nothing
// is shown. The answerer is process-wide and is called from whatever thread
// asks (worker threads too).
//
//   CModalRecorder rec;                     // installed for its lifetime
//   rec.messageBoxAnswers.push_back(IDYES);
//   rec.fileAnswers.push_back({IDOK, L"C:\\data\\a.xml"});
//   ... run the code ...
//   EXPECT_EQ(rec.messageBoxes[0].text, L"Device Not Connected");
//   EXPECT_EQ(rec.messageBoxes[0].type & MB_ICONMASK, MB_ICONERROR);
#pragma once
#include "CString.h"
#include <shlobj.h>
#include <deque>
#include <vector>

struct AfxMessageBoxRequest {
    HWND owner;
    CString text;
    CString caption;
    UINT type;          // MB_ flags as passed: buttons, icon, MB_TOPMOST ...
};

struct AfxFileDialogRequest {
    BOOL open;          // TRUE open, FALSE save
    CString defaultExt;
    CString fileName;   // initial file name
    DWORD flags;        // OFN_ flags as the caller gave them
    CString filter;     // with its '|' separators
    HWND owner;
};

struct AfxFileDialogAnswer {
    INT_PTR result;     // IDOK or IDCANCEL
    CString path;       // the chosen path for IDOK
};

struct AfxFolderBrowseRequest {
    HWND owner;
    CString title;
    UINT flags;
    LPARAM param;       // the caller's callback value
};

class IAfxModalAnswerer {
public:
    virtual ~IAfxModalAnswerer() = default;
    virtual int OnMessageBox(const AfxMessageBoxRequest& request) = 0;
    virtual AfxFileDialogAnswer OnFileDialog(const AfxFileDialogRequest& request) = 0;
    // The chosen folder, or empty for Cancel.
    virtual CString OnBrowseForFolder(const AfxFolderBrowseRequest& request) = 0;
};

// Installs an answerer (null: real windows again); returns the previous one.
IAfxModalAnswerer* AfxSetModalAnswerer(IAfxModalAnswerer* answerer);
IAfxModalAnswerer* AfxGetModalAnswerer();

// The one message box every framework path uses.
int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// SHBrowseForFolderW through the seam; free the result with CoTaskMemFree.
PIDLIST_ABSOLUTE AfxBrowseForFolder(BROWSEINFOW* info);

// A ready answerer that records every request and answers from queues
// (when a queue is empty: IDOK for boxes, IDCANCEL for file dialogs,
// Cancel for the folder browser). Installed while it exists.
class CModalRecorder : public IAfxModalAnswerer {
public:
    CModalRecorder();
    ~CModalRecorder() override;
    CModalRecorder(const CModalRecorder&) = delete;
    CModalRecorder& operator=(const CModalRecorder&) = delete;

    std::deque<int> messageBoxAnswers;
    std::deque<AfxFileDialogAnswer> fileAnswers;
    std::deque<CString> folderAnswers;

    std::vector<AfxMessageBoxRequest> messageBoxes;
    std::vector<AfxFileDialogRequest> fileDialogs;
    std::vector<AfxFolderBrowseRequest> folderBrowses;

    int OnMessageBox(const AfxMessageBoxRequest& request) override;
    AfxFileDialogAnswer OnFileDialog(const AfxFileDialogRequest& request) override;
    CString OnBrowseForFolder(const AfxFolderBrowseRequest& request) override;

private:
    IAfxModalAnswerer* m_previous;
    CRITICAL_SECTION m_lock;   // requests may come from worker threads
};
