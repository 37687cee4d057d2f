#pragma once
// The realtime page (dialog 3000): the presence lamp, the range readout, the
// energy chart of the 16 range gates against the working trigger and hold
// thresholds, and the range chart of the last 60 seconds with the frames in
// which a target was present shaded behind the curve. "Start" runs the show:
// a worker ("ReadData") switches the module into ABD mode and feeds every
// frame to the charts and the readout; "Pause" ends it and switches the
// module back into data transfer mode. A lost link ends it too: the page
// stops and tells its parent (WM_DEVICE_LINK_LOST). "Calc. Thres." averages the next 200
// frames' threshold candidates in the calculation dialog; its OK makes them
// the working thresholds, and "Apply Thres." writes them to the module. Chart
// settings and the two sensing scales live in "ObjectInfo" of the
// configuration.
#include "ASkinButton.h"
#include "BaseThread.h"
#include "CalibrationFeed.h"
#include "ColorStatic.h"
#include "DeviceLinkLost.h"
#include "Framework.h"
#include "KeepAwake.h"
#include "ObjectInfoPage_rc.h"
#include "RadarParam.h"
#include "RealtimeFrame.h"
#include "SensingCollectorDlg.h"
#include "TargetReadout.h"
#include "VORN_DataProcess.h"
#include "WaveWnd.h"

#include <atomic>

// Posted by the worker to the page after a handled frame (wParam and lParam
// 0) when none is pending yet: the handler shows the newest frame and feeds
// every frame a calculation queued since; it returns 1.
#define WM_REALTIME_UPDATE (WM_USER + 0x100)

class CObjectInfoDlg : public CDialog,
                       public IThreadFuncInterface,
                       public IWaveWndDrawListener,
                       public IWaveWndTooltipListener,
                       public ISensingCollectorDlgListener {
    DECLARE_DYNAMIC(CObjectInfoDlg)
public:
    enum { IDD = IDD_OBJECT_INFO };

    explicit CObjectInfoDlg(CWnd* parent = nullptr);
    ~CObjectInfoDlg() override;

    // Both charts set up for m_dScale; their samples are cleared and the
    // energy chart gets the working thresholds again.
    void InitWaveWnd();
    // Energy chart cleared with the working thresholds as waves 1 and 2;
    // range chart cleared.
    void ResetCharts();
    // Starts the show when a module is connected (else one error box).
    void StartRealtimeShow();
    // Waits for the worker, switches the page to stopped and puts the screen
    // saver back as the start found it; does all of it also when no show runs.
    void StopRealtimeShow();
    BOOL IsRunning() const { return m_bRunning != 0; }

    void LoadConfig();
    void SaveConfig();

    // IWaveWndDrawListener: the presence strip of the range chart (context 1).
    void OnDrawBackground(CDC* dc, HBITMAP plotBitmap, void* bits, int width, int height, int stride, RECT* area,
                          UINT_PTR context) override;
    void PaintHistory(CDC* dc, RECT* area);
    // IWaveWndTooltipListener: context 0 the energy chart, 1 the range chart.
    CString GetTooltipText(int wave, int sample, int xOffset, int samplesPerFrame, double value,
                           UINT_PTR context) override;
    // IThreadFuncInterface: the worker "ReadData".
    unsigned int ThreadProc(unsigned long long param) override;
    // One frame's payload (35 bytes), on the worker.
    void OnRealtimeFrame(const unsigned char* payload);
    // Lamp and readout from the newest frame's state and range
    // (m_TargetInfo); nothing is sent to them when they show it already.
    void UpdateTargetInfo();
    // ISensingCollectorDlgListener: the calculation's averages become the
    // working thresholds (not yet the record's).
    void OnSensingCollectorOK(UINT_PTR context) override;

    // Lent by the main window before the page's window is created; never freed here.
    VORN_RADAR_HANDLE m_hDevice;
    tagRadarParam* m_pRadarParam;
    double m_dScale;
    CASkinButton m_btnIndicator;
    CColorStatic m_staticRange;
    CWaveWnd m_EnergyWaveWnd;
    CWaveWnd m_DistanceWaveWnd;
    CSensingCollectorDlg m_dlgSensingCollector;   // created hidden with the page's window
    UINT32 m_EnergyActiveColor;       // 0xAABBGGRR: plot fill of the energy chart
    UINT32 m_EnergyInactiveColor;     // kept in the settings only
    int m_bEnergyAutoScale;
    int m_nEnergyDisplayMax;
    int m_nEnergyLineWidth;
    UINT32 m_DistanceActiveColor;     // 0xAARRGGBB: the presence strip
    UINT32 m_DistanceInactiveColor;   // 0xAABBGGRR: plot fill of the range chart
    int m_nDistanceLineWidth;
    double m_dTriggerThreshold[REALTIME_GATE_COUNT];
    double m_dHoldThreshold[REALTIME_GATE_COUNT];
    double m_dTriggerSensingScale;
    double m_dHoldSensingScale;
    // -1: no threshold calculation; 0 .. 200 frames seen; 201 done. Changed
    // only through m_calibFeed (interlocked).
    std::atomic<int> m_nCalibCount;
    // The worker's candidates, written under m_calibFeed's lock.
    double m_dCalibTrigger[REALTIME_GATE_COUNT];
    double m_dCalibHold[REALTIME_GATE_COUNT];
    // Hands each frame of a calculation to the UI thread.
    CCalibrationFeed m_calibFeed;
    // Target state and range of the newest frame, stored and read together.
    CTargetReadout m_TargetInfo;
    int m_nHistoryLen;
    volatile int m_bHistoryChanged;
    unsigned char* m_pHistory;        // m_nHistoryLen entries, oldest first
    CBaseThread m_thread;
    volatile int m_bStop;
    int m_bRunning;
    // Set by the worker when it posts WM_REALTIME_UPDATE, cleared by the
    // handler before it reads the frame: at most one such message waits.
    std::atomic<bool> m_bUpdatePending;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Esc do nothing inside the page.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnBnClickedStart();
    afx_msg LRESULT OnRealtimeUpdate(WPARAM wParam, LPARAM lParam);
    // The worker's stream ended on a lost link: the show stops, and the
    // message goes on to the parent.
    afx_msg LRESULT OnDeviceLinkLost(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBnClickedCalcThres();
    afx_msg void OnBnClickedApplyThres();

private:
    // Every command-mode start of the page: two attempts of 150 ms.
    enum { kCmdModeAttempts = 2, kCmdModeTimeoutMs = 150 };

    void InitEnergyWaveWnd();
    void InitDistanceWaveWnd();
    void AppendThresholds();
    static void OnScannedFrame(void* context, const unsigned char* payload);
    // Adds the frames the worker queued since the last message to the
    // calculation dialog's averages, while the dialog is shown.
    void FeedSensingCollector();
    // Ends a calculation whose dialog is shown, as its Cancel does, and
    // drops what the worker queued for it.
    void CancelCalculation();

    CKeepAwake m_keepAwake;
    // What the lamp and the readout show, so that an unchanged frame sends
    // them nothing; m_bShownValid is cleared when the window is made.
    RealtimeTarget m_shownTarget;
    bool m_bShownValid;
    CString m_strRangeFormat;   // string 10300, loaded with the window

    DECLARE_MESSAGE_MAP()
};
