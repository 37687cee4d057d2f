#pragma once
// The realtime page (dialog 3000): the presence lamp, the range readout, the
// energy chart of the 16 range gates against the working trigger and hold
// thresholds, and the range chart of the last 60 seconds with the frames in
// which a target was present shaded behind the curve. "Start" runs the show:
// a worker ("ReadData") switches the module into ABD mode and feeds every
// frame to the charts and the readout; "Pause" ends it and switches the
// module back into data transfer mode. Chart settings and the two sensing
// scales live in "ObjectInfo" of the configuration.
#include "ASkinButton.h"
#include "BaseThread.h"
#include "ColorStatic.h"
#include "Framework.h"
#include "KeepAwake.h"
#include "ObjectInfoPage_rc.h"
#include "RadarParam.h"
#include "RealtimeFrame.h"
#include "VORN_DataProcess.h"
#include "WaveWnd.h"

// Posted by the worker to the page after every handled frame (wParam and
// lParam 0); the page's handler returns 1.
#define WM_REALTIME_UPDATE (WM_USER + 0x100)

class CObjectInfoDlg : public CDialog,
                       public IThreadFuncInterface,
                       public IWaveWndDrawListener,
                       public IWaveWndTooltipListener {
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
    // Lamp and readout from m_nTargetState and m_nTargetRange.
    void UpdateTargetInfo();

    // Lent by the main window before the page's window is created; never freed here.
    VORN_RADAR_HANDLE m_hDevice;
    tagRadarParam* m_pRadarParam;
    double m_dScale;
    CASkinButton m_btnIndicator;
    CColorStatic m_staticRange;
    CWaveWnd m_EnergyWaveWnd;
    CWaveWnd m_DistanceWaveWnd;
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
    // -1: no threshold calculation; 0 .. 200 frames seen; 201 done.
    volatile int m_nCalibCount;
    double m_dCalibTrigger[REALTIME_GATE_COUNT];
    double m_dCalibHold[REALTIME_GATE_COUNT];
    volatile int m_nTargetState;
    volatile int m_nTargetRange;
    int m_nHistoryLen;
    volatile int m_bHistoryChanged;
    unsigned char* m_pHistory;        // m_nHistoryLen entries, oldest first
    CBaseThread m_thread;
    volatile int m_bStop;
    int m_bRunning;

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

private:
    void InitEnergyWaveWnd();
    void InitDistanceWaveWnd();
    void AppendThresholds();
    // Invalidates the chart (with erasing) when no repaint is pending yet.
    static void InvalidateWhenIdle(CWaveWnd& chart);
    static void OnScannedFrame(void* context, const unsigned char* payload);

    CKeepAwake m_keepAwake;

    DECLARE_MESSAGE_MAP()
};
