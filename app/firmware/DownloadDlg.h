#pragma once
// The firmware page "Update FW": a window built from the skin file
// "Download\Download_FW.xml" that queries the module (running firmware,
// device id, application partitions) and downloads a firmware image, each on
// its worker "Download" through a device handle of its own.
//
// The port and the baud rate come from the parent (main) window's port combo
// box 1101 (item data = port number) and baud edit 1102.
#include "DuiLib.h"
#include "BaseThread.h"
#include "VORN_DataProcess.h"

class CString;

class CDownloadDlg : public DuiLib::WindowImplBase, public IThreadFuncInterface {
public:
    CDownloadDlg();
    ~CDownloadDlg() override;   // waits for a running procedure

    LPCWSTR GetWindowClassName() const override;   // "UIDownload"
    UINT GetClassStyle() const override;           // CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS
    void Notify(DuiLib::TNotifyUI& msg) override;
    DuiLib::CControlUI* CreateControl(LPCWSTR pstrClass) override;   // none of its own
    // 0: firmware download; 1: module query.
    unsigned int ThreadProc(unsigned long long param) override;

protected:
    // Waits for a running procedure, then closes and destroys the handle.
    void OnFinalMessage(HWND hWnd) override;
    void InitWindow() override;
    DuiLib::CDuiString GetSkinFile() override;
    DuiLib::CDuiString GetSkinFolder() override;

private:
    friend class DownloadDlgTestAccess;

    void OnPathButton();
    // Starts the worker unless a procedure runs; decided here, on the UI thread.
    bool StartProcedure(unsigned long long param);
    void UpdateFWInfo();
    void DownloadFirmware();
    // The port check: the main window's port and baud, then the port opening.
    // Shows the message box and returns false on failure.
    bool OpenPortOfMainWindow(int* port, int* baud);
    int ShowNote(UINT textId, UINT icon);
    void AppendLog(const CString& text);
    void SetPath(LPCWSTR path);
    static void SetControlText(DuiLib::CControlUI* control, const CString& text);

    DuiLib::CControlUI* m_pRunningMode;
    DuiLib::CControlUI* m_pDeviceId;
    DuiLib::CComboUI* m_pDownLoadAppCombo;
    DuiLib::CControlUI* m_pDownloadingInfoLable;
    DuiLib::CControlUI* m_pFileSize;
    DuiLib::CControlUI* m_pFileVerifyNum;
    DuiLib::CControlUI* m_pDownloadProgressText;
    DuiLib::CProgressUI* m_pDownloadProgress;
    DuiLib::CRichEditUI* m_pDownloadInfoEdit;
    DuiLib::CControlUI* m_pDownloadFilePath;
    int m_bBootLoaderMode;          // 1 when the last successful query found the boot loader
    unsigned int m_nPartitionTag;   // chosen partition (1 App0, 2 App1, ...); 0 = none
    VORN_RADAR_HANDLE m_hDevice;
    CBaseThread m_thread;
    wchar_t m_szFilePath[MAX_PATH];
    // Taken on the UI thread when a procedure starts: the page and its main window.
    HWND m_hWndPage;
    HWND m_hWndMain;
};
