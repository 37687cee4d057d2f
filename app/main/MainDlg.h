#pragma once
// The tool's main window (dialog 1000): page buttons, port, baud rate and
// connect controls; owns the shared device handle, the parameter record and
// the run's log file.
#include "DownloadDlg.h"
#include "Framework.h"
#include "ParamSettingDlg.h"
#include "RadarParam.h"
#include "VORN_DataProcess.h"

#include <stdio.h>

class CVORN_Parm707KT05_RB37ToolDlg : public CDialogEx {
public:
    explicit CVORN_Parm707KT05_RB37ToolDlg(CWnd* parent = nullptr);
    ~CVORN_Parm707KT05_RB37ToolDlg() override;

    // Opens and initialises a connection; nonzero when the port opened.
    // *modeSwitched: whether the switch to data transfer mode succeeded.
    int ConnectDevice(int portNumber, int baudRate, int* modeSwitched);
    // Sends the function-mode setting inside command mode and closes the port.
    int DisconnectDevice(int* functionModeSet);
    void LoadAppSettings();
    void SaveBaudRate();

    VORN_RADAR_HANDLE GetDevice() const { return m_hDevice; }
    tagRadarParam& GetRadarParam() { return m_RadarParam; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnBnClickedRefresh();
    afx_msg void OnBnClickedConnect();
    afx_msg void OnPageButton(UINT id);

    HICON m_hIcon;
    CParamSettingDlg m_dlgParamSetting;
    CDownloadDlg m_dlgDownload;
    int m_nBaudRate;
    VORN_RADAR_HANDLE m_hDevice;
    tagRadarParam m_RadarParam;
    FILE* m_pLogFile;

    DECLARE_MESSAGE_MAP()
};
