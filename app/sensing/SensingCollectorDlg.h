#pragma once
// The threshold calculation dialog "Calculate Threshold" (dialog 3500): a
// hidden popup of the realtime page, owned by the main window. Its list shows
// every range gate's running trigger and hold averages, its progress bar the
// share of the calculation's frames seen. While it is shown its owner takes no
// input. OK hides it and tells the listener; Cancel, Esc and the close box
// only hide it.
//
// The page feeds the two collectors and the list itself; the dialog keeps
// them for it.
#include "CalibrationFeed.h"
#include "Framework.h"
#include "SensingCollectorDlgListener.h"
#include "SensingCollector_rc.h"
#include "VORN_DataProcess.h"
#include "XListCtrl.h"

class CSensingCollectorDlg : public CDialog {
    DECLARE_DYNAMIC(CSensingCollectorDlg)
public:
    enum { IDD = IDD_SENSING_COLLECTOR };

    explicit CSensingCollectorDlg(CWnd* parent = nullptr);
    ~CSensingCollectorDlg() override;

    // Row gate shows both values with two decimals, in the list's colours; a
    // gate without a row changes nothing.
    void SetGateValue(int gate, double trigger, double hold);

    CXListCtrl m_listGates;
    CImageList m_imageList;             // 1 pixel wide; its height sets the rows' height
    CRadarDataCollector m_TriggerCollector;
    CRadarDataCollector m_HoldCollector;
    ISensingCollectorDlgListener* m_pListener;   // not owned
    UINT_PTR m_ListenerContext;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Hide the dialog; OK then tells the listener. Neither ends the dialog.
    void OnOK() override;
    void OnCancel() override;
    // The three centred columns and the rows of gates 0 to 15 at "0.00",
    // sized from the list's client area.
    void InitList();

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    // The owner is disabled while the dialog is shown.
    afx_msg void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};
