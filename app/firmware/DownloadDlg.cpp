#include "DownloadDlg.h"

#include "AppConfig.h"
#include "DownloadSkin.h"
#include "FileUtils.h"
#include "FirmwarePackets.h"
#include "Framework.h"
#include "FirmwareStrings_rc.h"
#include "AppStrings_rc.h"

#include <string>

namespace {

const int kMainPortCombo = 1101;
const int kMainBaudEdit = 1102;
// InitWindow reads the path under these names and OnPathButton writes it there. Changing either
// one loses the paths already saved.
const char kDownloadElement[] = "Download";
const char kDownloadFilePath[] = "DownloadFilePath";

// Copies text into the path buffer: at most MAX_PATH - 1 characters, always
// terminated.
void CopyPath(wchar_t (&out)[MAX_PATH], LPCWSTR text)
{
    // A null text becomes an empty path. A longer one is cut without notice: of 300 characters the
    // first 259 stay.
    lstrcpynW(out, text ? text : L"", MAX_PATH);
}

// text in the code page, or false when a character has no place in it (no
// best-fit look-alike and no '?' in its stead: that would name another file).
bool ToCodePage(UINT codePage, LPCWSTR text, std::string* out)
{
    // The first call only measures. With -1 as the input length the count includes the terminating
    // null, so even an empty text gives 1, and 0 means failure.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = &usedDefault;
    int length = WideCharToMultiByte(codePage, flags, text, -1, nullptr, 0, nullptr, usedDefaultOut);
    if (length <= 0 && (GetLastError() == ERROR_INVALID_FLAGS || GetLastError() == ERROR_INVALID_PARAMETER)) {
        // A UTF-8 code page takes neither; it holds every character anyway.
        flags = 0;
        usedDefaultOut = nullptr;
        length = WideCharToMultiByte(codePage, flags, text, -1, nullptr, 0, nullptr, nullptr);
    }
    if (length <= 0 || usedDefault)
        return false;
    out->assign(length, '\0');
    if (!WideCharToMultiByte(codePage, flags, text, -1, &(*out)[0], length, nullptr, usedDefaultOut) || usedDefault)
        return false;
    // Drops the terminating null that the conversion wrote: "a.bin" measures 6 and ends as a
    // string of 5.
    out->resize(length - 1);
    return true;
}

}  // namespace

// The device handle is not created here but in InitWindow, so an object whose window never opens
// owns none.
CDownloadDlg::CDownloadDlg()
    : m_pRunningMode(nullptr), m_pDeviceId(nullptr), m_pDownLoadAppCombo(nullptr),
      m_pDownloadingInfoLable(nullptr), m_pFileSize(nullptr), m_pFileVerifyNum(nullptr),
      m_pDownloadProgressText(nullptr), m_pDownloadProgress(nullptr), m_pDownloadInfoEdit(nullptr),
      m_pDownloadFilePath(nullptr), m_bBootLoaderMode(0), m_nPartitionTag(0), m_hDevice(nullptr),
      m_hWndPage(nullptr), m_hWndMain(nullptr)
{
    m_szFilePath[0] = 0;
}

CDownloadDlg::~CDownloadDlg()
{
    // A window still open goes while this object is whole: its final
    // message waits for the worker and closes the device handle.
    if (GetHWND() && IsWindow(GetHWND()))
        DestroyWindow(GetHWND());
    // The worker uses this object's members, so it has to be over before they are destroyed, also
    // when there was no window to destroy above.
    m_thread.StopThread();
}

LPCWSTR CDownloadDlg::GetWindowClassName() const
{
    return L"UIDownload";
}

UINT CDownloadDlg::GetClassStyle() const
{
    return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
}

DuiLib::CDuiString CDownloadDlg::GetSkinFile()
{
    return L"Download\\Download_FW.xml";
}

DuiLib::CDuiString CDownloadDlg::GetSkinFolder()
{
    // The language the application chose at start-up: the system's preferred
    // UI language setting is not reliable everywhere.
    return SkinFolderForLanguage(AfxGetUILanguage());
}

DuiLib::CControlUI* CDownloadDlg::CreateControl(LPCWSTR)
{
    return nullptr;
}

void CDownloadDlg::InitWindow()
{
    m_hDevice = VORN_Interface_RadarDevice_Serial_Create();

    DuiLib::CPaintManagerUI& pm = m_PaintManager;
    m_pRunningMode = pm.FindControl(L"RunningMode");
    m_pDeviceId = pm.FindControl(L"DeviceId");
    m_pDownLoadAppCombo = dynamic_cast<DuiLib::CComboUI*>(pm.FindControl(L"DownLoadAppCombo"));
    m_pDownloadingInfoLable = pm.FindControl(L"DownloadingInfoLable");
    m_pFileSize = pm.FindControl(L"FileSize");
    m_pFileVerifyNum = pm.FindControl(L"FileVerifyNum");
    m_pDownloadProgressText = pm.FindControl(L"DownloadProgressText");
    m_pDownloadProgress = dynamic_cast<DuiLib::CProgressUI*>(pm.FindControl(L"DownloadProgress"));
    m_pDownloadInfoEdit = dynamic_cast<DuiLib::CRichEditUI*>(pm.FindControl(L"DownloadInfoEdit"));
    m_pDownloadFilePath = pm.FindControl(L"DownloadFilePath");

    bool found = false;
    XMLNode appConfig = GetAppConfigNode();
    if (!appConfig.IsEmpty()) {
        XMLNode download = appConfig.GetOrAppendChild(kDownloadElement);
        std::wstring value;
        if (download.GetAttributeText(kDownloadFilePath, &value)) {
            CopyPath(m_szFilePath, value.c_str());
            found = true;
        }
    }
    if (!found && !GetProgramPathW(GetCurrentProcessId(), m_szFilePath))
        m_szFilePath[0] = 0;
    SetPath(m_szFilePath);
}

void CDownloadDlg::OnFinalMessage(HWND hWnd)
{
    // The worker may still use the handle and the controls: let it finish,
    // answering what it sends to this thread meanwhile.
    while (m_thread.IsRunning()) {
        // PM_NOREMOVE takes nothing out of the queue, but the call still delivers messages sent
        // from other threads. Without it the worker could wait for this thread in a send while
        // this thread waits for the worker.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        // Wakes at once for a sent message, otherwise after 20 ms to look at IsRunning again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
    }
    m_thread.StopThread();
    // Only after the worker has gone, since it sends its commands through this handle. The null
    // check covers a window that never reached InitWindow, and the reset prevents a second
    // destroy.
    if (m_hDevice) {
        VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
        VORN_Interface_RadarDevice_Serial_Destroy(m_hDevice);
        m_hDevice = nullptr;
    }
    // The controls go with the window. With null pointers, later calls such as AppendLog do
    // nothing.
    m_pRunningMode = m_pDeviceId = m_pDownloadingInfoLable = nullptr;
    m_pFileSize = m_pFileVerifyNum = m_pDownloadProgressText = m_pDownloadFilePath = nullptr;
    m_pDownLoadAppCombo = nullptr;
    m_pDownloadProgress = nullptr;
    m_pDownloadInfoEdit = nullptr;
    WindowImplBase::OnFinalMessage(hWnd);
}

void CDownloadDlg::Notify(DuiLib::TNotifyUI& msg)
{
    // Without a sender the name is empty and matches no branch below, so the textchanged branch
    // can use msg.pSender without a check of its own.
    const DuiLib::CDuiString name = msg.pSender ? msg.pSender->GetName() : DuiLib::CDuiString();
    if (msg.sType == L"click") {
        if (name == L"UpdateFWInfoButton") {
            StartProcedure(1);
        } else if (name == L"PathButton") {
            OnPathButton();
        } else if (name == L"DownloadButton") {
            // Checked before the worker starts, so a missing file is reported without disabling
            // the main window or opening the port.
            if (IsFileExistW(m_szFilePath))
                StartProcedure(0);
            else
                ShowNote(IDS_FW_BIN_FILE_OPEN_FAILED, MB_ICONERROR);
        } else if (name == L"ClearEditButton") {
            if (m_pDownloadInfoEdit) {
                // Clear removes the selection, hence the select-all first. The read-only state
                // would block the change, so it is lifted just for these calls.
                m_pDownloadInfoEdit->SetReadOnly(false);
                m_pDownloadInfoEdit->SetSelAll();
                m_pDownloadInfoEdit->Clear();
                m_pDownloadInfoEdit->SetReadOnly(true);
            }
        }
    } else if (msg.sType == L"textchanged") {
        if (name == L"DownloadFilePath") {
            // A typed path counts at once, but within this class only OnPathButton writes a path
            // to the configuration. The tool tip takes the buffer, not the text, and so shows the
            // path as the download will use it, cut to 259 characters if need be.
            CopyPath(m_szFilePath, msg.pSender->GetText());
            msg.pSender->SetToolTip(m_szFilePath);
        }
    } else if (msg.sType == L"itemselect") {
        if (name == L"DownLoadAppCombo" && m_pDownLoadAppCombo && m_pDownLoadAppCombo->GetCount() > 0) {
            // No selection (-1) gives no item.
            if (DuiLib::CControlUI* item = m_pDownLoadAppCombo->GetItemAt(m_pDownLoadAppCombo->GetCurSel()))
                m_nPartitionTag = static_cast<unsigned int>(item->GetTag());
        }
    }
}

void CDownloadDlg::OnPathButton()
{
    CString current = m_pDownloadFilePath ? CString(m_pDownloadFilePath->GetText().GetData()) : CString();
    CFileDialog dialog(TRUE, nullptr, current, OFN_HIDEREADONLY,
                       L"Download Files (*.bin)|*.bin|All Files (*.*)|*.*||", nullptr, 0, TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    CopyPath(m_szFilePath, dialog.GetPathName());

    // A path the thread's code page cannot hold is used but not stored.
    XMLNode appConfig = GetAppConfigNode();
    std::string narrow;
    if (!appConfig.IsEmpty() && ToCodePage(CP_THREAD_ACP, m_szFilePath, &narrow))
        appConfig.GetOrAppendChild(kDownloadElement).SetAttributeText(kDownloadFilePath, m_szFilePath);
    SaveAppConfig();
    SetPath(m_szFilePath);
}

void CDownloadDlg::SetPath(LPCWSTR path)
{
    if (!m_pDownloadFilePath)
        return;
    m_pDownloadFilePath->SetText(path);
    m_pDownloadFilePath->SetToolTip(path);
}

bool CDownloadDlg::StartProcedure(unsigned long long param)
{
    // Notify ignores the result, so a click that comes while a procedure runs simply has no
    // effect.
    if (m_thread.IsRunning())
        return false;   // one procedure at a time
    // The last procedure has returned, but its thread may still be on its
    // way out; a new start would be refused until it has gone.
    m_thread.StopThread();
    // Both must be set before StartThread, because the worker reads them from its first line on.
    m_hWndPage = GetHWND();
    m_hWndMain = ::GetParent(m_hWndPage);
    // Disabled here already, so that clicks queued behind this one find the
    // window disabled; the worker enables it again when it ends.
    if (m_hWndMain)
        EnableWindow(m_hWndMain, FALSE);
    // After a failed start no worker will enable the main window again, so it is done here.
    if (!m_thread.StartThread("Download", this, param, 0, 0x400000, 0)) {
        if (m_hWndMain)
            EnableWindow(m_hWndMain, TRUE);
        return false;
    }
    return true;
}

// Runs on the worker. The main window becomes usable again only through the last step here, so
// both procedures must come back normally whatever fails in them: they report the failure and
// return, and must not end the thread themselves.
unsigned int CDownloadDlg::ThreadProc(unsigned long long param)
{
    if (m_hWndMain)
        EnableWindow(m_hWndMain, FALSE);
    if (param == 0)
        DownloadFirmware();
    else if (param == 1)
        UpdateFWInfo();
    if (m_hWndMain)
        EnableWindow(m_hWndMain, TRUE);
    return 0;
}

// m_hWndPage is null until a procedure has been started, so a note shown earlier, such as the one
// for a missing file, takes the window from GetHWND.
int CDownloadDlg::ShowNote(UINT textId, UINT icon)
{
    return AfxShowMessageBox(m_hWndPage ? m_hWndPage : GetHWND(), AfxLoadText(textId),
                             AfxLoadText(IDS_CAPTION_NOTE), MB_TOPMOST | icon);
}

void CDownloadDlg::AppendLog(const CString& text)
{
    if (m_pDownloadInfoEdit)
        m_pDownloadInfoEdit->AppendText(text);
}

void CDownloadDlg::SetControlText(DuiLib::CControlUI* control, const CString& text)
{
    if (control)
        control->SetText(text);
}

bool CDownloadDlg::OpenPortOfMainWindow(int* port, int* baud)
{
    // Called on the worker: each of these sends waits until the main window's thread has handled
    // it, so that thread must not block on the worker without answering sent messages.
    const LRESULT sel = SendDlgItemMessageW(m_hWndMain, kMainPortCombo, CB_GETCURSEL, 0, 0);
    const LRESULT data = sel == CB_ERR ? CB_ERR
                                       : SendDlgItemMessageW(m_hWndMain, kMainPortCombo, CB_GETITEMDATA, sel, 0);
    // An item whose data is -1 counts as no port, just like no selection.
    if (sel == CB_ERR || data == -1) {
        ShowNote(IDS_FW_PORT_NOT_SELECTED, MB_ICONINFORMATION);
        return false;
    }
    *port = static_cast<int>(data);
    *baud = static_cast<int>(GetDlgItemInt(m_hWndMain, kMainBaudEdit, nullptr, TRUE));
    // port and baud are set before the opening, and DownloadFirmware uses them again to reopen
    // after the reset. An edit without a number gives baud 0, which is passed on as it is. When
    // this fails the callers return without closing the port.
    if (!VORN_Interface_RadarDevice_Serial_OpenByPortNum(m_hDevice, *port, *baud, 2, 0, 0, 0, 50)) {
        ShowNote(IDS_FW_PORT_OPEN_FAILED, MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Asks for running mode, device id and partitions in this order. The first one that fails breaks
// out of the do block to the common end, so the port is closed on every way out once it was
// opened.
void CDownloadDlg::UpdateFWInfo()
{
    int port = 0, baud = 0;
    if (!OpenPortOfMainWindow(&port, &baud))
        return;
    AppendLog(AfxLoadText(IDS_FW_QUERY_START));
    // A failure is only logged; whether the module answers is decided by the running mode command
    // that follows.
    if (!VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 50))
        AppendLog(AfxLoadText(IDS_FW_ENABLE_PROGRAM_FAILED));

    CString text;
    uint32_t value = 0;
    do {
        if (VORN_Interface_RadarDevice_Protocol_SendCommand(m_hDevice, CMD_GET_RUNNING_MODE, nullptr, 0,
                                                            DownloadAckCallback, &value,
                                                            FIRMWARE_CMD_TIMEOUT_MS) != 0) {
            AppendLog(AfxLoadText(IDS_FW_RUNNING_MODE_FAILED));
            text.Format(AfxLoadText(IDS_FW_CURRENT_FIRMWARE), L"Unknown");
            SetControlText(m_pRunningMode, text);
            break;
        }
        // With 1 the download skips its soft reset. An application (2 or 4) or an unknown answer
        // gives 0, so the download resets the module first.
        m_bBootLoaderMode = value == 1 ? 1 : 0;
        // These codes are not the partition tags used below: App0 is 2 here but tag 1 there, App1
        // is 4 here but tag 2.
        LPCWSTR mode = value == 1 ? L"BootLoader" : value == 2 ? L"App0" : value == 4 ? L"App1" : L"Unknown";
        text.Format(AfxLoadText(IDS_FW_CURRENT_FIRMWARE), mode);
        SetControlText(m_pRunningMode, text);

        if (VORN_Interface_RadarDevice_Protocol_SendCommand(m_hDevice, CMD_GET_DEVICE_ID, nullptr, 0,
                                                            DownloadAckCallback, &value,
                                                            FIRMWARE_CMD_TIMEOUT_MS) != 0) {
            AppendLog(AfxLoadText(IDS_FW_DEVICE_ID_FAILED));
            SetControlText(m_pDeviceId, AfxLoadText(IDS_FW_DEVICE_ID_UNKNOWN));
            break;
        }
        text.Format(AfxLoadText(IDS_FW_DEVICE_ID), value);
        AppendLog(text);
        SetControlText(m_pDeviceId, text);

        if (VORN_Interface_RadarDevice_Protocol_SendCommand(m_hDevice, CMD_GET_PARTITION_INFO, nullptr, 0,
                                                            DownloadAckCallback, &value,
                                                            FIRMWARE_CMD_TIMEOUT_MS) != 0) {
            AppendLog(AfxLoadText(IDS_FW_PARTITION_INFO_FAILED));
            break;
        }
        // Each set bit is one partition, and the bit's value becomes the item's tag. A mask of 3
        // lists App0 and App1; a mask of 5 lists App0 and an Unknown with tag 4.
        const uint32_t mask = value;
        if (!m_pDownLoadAppCombo) {
            m_nPartitionTag = 0;
            break;
        }
        m_pDownLoadAppCombo->RemoveAll();
        for (int bit = 0; bit < 32; ++bit) {
            const uint32_t tag = 1u << bit;
            if (!(mask & tag))
                continue;
            DuiLib::CListLabelElementUI* item = new DuiLib::CListLabelElementUI;
            item->SetText(tag == 1 ? L"App0" : tag == 2 ? L"App1" : L"Unknown");
            item->SetTag(tag);
            // The combo box owns the item from here on; the RemoveAll of the next query disposes
            // of it.
            m_pDownLoadAppCombo->Add(item);
        }
        // Cleared first, so that a mask of 0 leaves no partition chosen and the download refuses
        // to start.
        m_nPartitionTag = 0;
        if (m_pDownLoadAppCombo->GetCount() > 0) {
            m_pDownLoadAppCombo->SelectItem(0, false);
            // Read directly instead of waiting for an itemselect notification, so the tag is set
            // before the main window is enabled again.
            if (DuiLib::CControlUI* item = m_pDownLoadAppCombo->GetItemAt(m_pDownLoadAppCombo->GetCurSel()))
                m_nPartitionTag = static_cast<unsigned int>(item->GetTag());
        }
    } while (false);

    // A module in the boot loader stays in command mode, and the download relies on that: with the
    // flag set it sends its commands without starting command mode again.
    if (!m_bBootLoaderMode)
        VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    if (m_pDownloadInfoEdit)
        m_pDownloadInfoEdit->EndDown();
    // Closed but not destroyed: the next procedure opens the port again through the same handle.
    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
}
