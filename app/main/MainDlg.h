#pragma once
// The tool's main window (dialog 1000): page buttons, port, baud rate and
// connect controls; owns the shared device handle, the parameter record and
// the run's log file. Its whole layout, fonts included, scales with its
// client area.
#include "DataProcessDlg.h"
#include "DownloadDlg.h"
#include "Framework.h"
#include "ObjectInfoDlg.h"
#include "ParamSettingDlg.h"
#include "RadarParam.h"
#include "VORN_DataProcess.h"
#include "WndResizeTool.h"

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
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnBnClickedRefresh();
    afx_msg void OnBnClickedConnect();
    afx_msg void OnPageButton(UINT id);
    // A page's stream ended on a lost link: the pages stopped, the port
    // closed, the user told once.
    afx_msg LRESULT OnDeviceLinkLost(WPARAM wParam, LPARAM lParam);

    HICON m_hIcon;
    // Declared before the pages, so that it outlives them and their windows.
    CWndResizeTool m_ResizeTool;
    double m_dScale;          // UI scale factor: the smaller one of the last resize
    CParamSettingDlg m_dlgParamSetting;
    CObjectInfoDlg m_dlgObjectInfo;
    CDataProcessDlg m_dlgDataProcess;
    CDownloadDlg m_dlgDownload;
    int m_nBaudRate;
    VORN_RADAR_HANDLE m_hDevice;
    // From a Connect that opened the port until it is closed again: a lost
    // link is reported while this is set, so only once.
    bool m_bPortOpen;
    tagRadarParam m_RadarParam;
    FILE* m_pLogFile;
    CSize m_sizeLaidOut;      // the client size the layout was last made for

    DECLARE_MESSAGE_MAP()
};
