#pragma once
// The parameter page (dialog 2000): the maximum range gate, the absence
// report delay and the 16 trigger and hold thresholds of the shared record,
// each in a numeric edit; reads them from the module, writes them to it, and
// loads and saves them as parameter files. Its values survive a restart in
// "ParamSetting" of the configuration.
#include "DigitalEdit.h"
#include "Framework.h"
#include "ParamPage_rc.h"
#include "RadarParam.h"
#include "VORN_DataProcess.h"
#include "XMLNode.h"

class CParamSettingDlg : public CDialog {
    DECLARE_DYNAMIC(CParamSettingDlg)
public:
    enum { IDD = IDD_PARAM_SETTING };

    explicit CParamSettingDlg(CWnd* parent = nullptr);
    ~CParamSettingDlg() override;

    // Writes the record into all 34 edits (not reported back as changes).
    void UpdateControls();
    // The record from / into the parameter keys of one element.
    void LoadParamKeys(const XMLNode& element);
    void SaveParamKeys(XMLNode element);

    // Lent by the main window before the page's window is created; never freed here.
    VORN_RADAR_HANDLE m_hDevice = nullptr;
    tagRadarParam* m_pRadarParam = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Esc do nothing inside the page.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnEnChangeGateMax();
    afx_msg void OnEnChangeDisappearDelay();
    afx_msg void OnEnChangeTriggerThreshold(UINT id);
    afx_msg void OnEnChangeHoldThreshold(UINT id);
    afx_msg void OnBnClickedReadSensorConfig();
    afx_msg void OnBnClickedSetSensorConfig();
    afx_msg void OnBnClickedLoadConfigFile();
    afx_msg void OnBnClickedSaveConfigFile();

    CDigitalEdit m_editGateMax;
    CDigitalEdit m_editDisappearDelay;
    CDigitalEdit m_editTriggerThreshold[RADAR_GATE_COUNT];
    CDigitalEdit m_editHoldThreshold[RADAR_GATE_COUNT];

private:
    // The value of an unsigned field (2002, 2003), read as the edit reads it.
    uint32_t ReadUnsignedField(int id) const;
    void ShowBox(UINT textId, UINT captionId, UINT icon);
    // After a command: a link the device found gone is reported to the
    // parent (WM_DEVICE_LINK_LOST), which ends the connection.
    void ReportLinkIfGone();
    // The chosen path of a file dialog, or empty when cancelled or too long.
    CString ChooseParamFile(BOOL open);

    DECLARE_MESSAGE_MAP()
};
