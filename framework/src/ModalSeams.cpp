/*
 * Lets a program answer message boxes and folder pickers in code instead of showing them. The
 * functions that open them ask the installed answerer first and call the system only when there is
 * none. The recorder is such an answerer: it logs every request and replies from queues filled in
 * advance, under a lock because requests may come from several threads.
 */
#include "ModalSeams.h"

#include <atomic>

namespace {
std::atomic<IAfxModalAnswerer*> g_answerer{nullptr};
}

// The previous answerer is returned so the caller can put it back later; null restores the system
// dialogs.
IAfxModalAnswerer* AfxSetModalAnswerer(IAfxModalAnswerer* answerer) { return g_answerer.exchange(answerer); }

IAfxModalAnswerer* AfxGetModalAnswerer() { return g_answerer; }

int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    if (IAfxModalAnswerer* answerer = g_answerer)
        return answerer->OnMessageBox({ owner, text, caption, type });
    return ::MessageBoxW(owner, text, caption, type);
}

PIDLIST_ABSOLUTE AfxBrowseForFolder(BROWSEINFOW* info)
{
    if (IAfxModalAnswerer* answerer = g_answerer) {
        CString folder = answerer->OnBrowseForFolder({ info->hwndOwner, info->lpszTitle, info->ulFlags, info->lParam });
        // An empty path counts as cancelled and gives null, as the system picker does.
        if (folder.IsEmpty())
            return nullptr;
        if (info->pszDisplayName) {
            int slash = folder.ReverseFind(L'\\');
            // The display name is the last path component: for C:\Data\Logs the last backslash is
            // at 7 and Mid(8) gives Logs. Without a backslash, -1 + 1 = 0 takes the whole string.
            lstrcpynW(info->pszDisplayName, folder.Mid(slash + 1), MAX_PATH);
        }
        return ::ILCreateFromPathW(folder);
    }
    return ::SHBrowseForFolderW(info);
}

CModalRecorder::CModalRecorder()
{
    ::InitializeCriticalSection(&m_lock);
    // Installed only after the lock exists, since another thread may call in at once. Recorders
    // must be destroyed in reverse order of creation for the right predecessor to return.
    m_previous = AfxSetModalAnswerer(this);
}

CModalRecorder::~CModalRecorder()
{
    AfxSetModalAnswerer(m_previous);
    ::DeleteCriticalSection(&m_lock);
}

int CModalRecorder::OnMessageBox(const AfxMessageBoxRequest& request)
{
    ::EnterCriticalSection(&m_lock);
    messageBoxes.push_back(request);
    // With no queued answer left, a message box is answered with IDOK, a file dialog with IDCANCEL
    // and a folder request with an empty path.
    int answer = IDOK;
    if (!messageBoxAnswers.empty()) {
        answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
    }
    ::LeaveCriticalSection(&m_lock);
    return answer;
}

AfxFileDialogAnswer CModalRecorder::OnFileDialog(const AfxFileDialogRequest& request)
{
    ::EnterCriticalSection(&m_lock);
    fileDialogs.push_back(request);
    AfxFileDialogAnswer answer = { IDCANCEL, CString() };
    if (!fileAnswers.empty()) {
        answer = fileAnswers.front();
        fileAnswers.pop_front();
    }
    ::LeaveCriticalSection(&m_lock);
    return answer;
}

CString CModalRecorder::OnBrowseForFolder(const AfxFolderBrowseRequest& request)
{
    ::EnterCriticalSection(&m_lock);
    folderBrowses.push_back(request);
    CString answer;
    if (!folderAnswers.empty()) {
        answer = folderAnswers.front();
        folderAnswers.pop_front();
    }
    ::LeaveCriticalSection(&m_lock);
    return answer;
}
