#pragma once
// The data page (dialog 4000): a noise scan of one range gate for a set time,
// ten frames a second. A capture reads the module's stream in ABD mode and
// writes every byte read into a new capture file, until its sample count or
// a lost link; a replay reads such a file without a module. Both chart the gate's energy against its trigger
// and hold thresholds and the range of the strongest gate above its trigger.
// Its settings live in "DataProcess" of the configuration.
#include "BaseBuffer.h"
#include "BaseLock.h"
#include "BaseThread.h"
#include "DataPage_rc.h"
#include "DeviceLinkLost.h"
#include "DigitalEdit.h"
#include "Framework.h"
#include "KeepAwake.h"
#include "RadarParam.h"
#include "VORN_DataProcess.h"
#include "WaveWnd.h"

// Posted by the worker when a run ends: wParam carries the run's number.
#define WM_SCAN_FINISHED (WM_USER + 0x102)

class CDataProcessDlg : public CDialog, public IThreadFuncInterface, public IWaveWndTooltipListener {
    DECLARE_DYNAMIC(CDataProcessDlg)
public:
    enum { IDD = IDD_DATA_PROCESS };

    explicit CDataProcessDlg(CWnd* parent = nullptr);
    ~CDataProcessDlg() override;

    void LoadConfig();
    void SaveConfig();
    // Both charts for the current m_dScale; resets the scan.
    void InitWaveWnd();
    // Sizes and zeroes the sample arrays and restarts both charts.
    void ResetScan();
    // A capture (m_bReplay 0) or a replay of m_strReplayPath (m_bReplay 1).
    void StartScan();
    // Stops the worker and waits for it; unlocks the controls.
    void StopScan();

    CString GetTooltipText(int wave, int sample, int xOffset, int samplesPerFrame, double value,
                           UINT_PTR context) override;
    unsigned int ThreadProc(unsigned long long param) override;
    // One 35-byte payload of the run (worker thread).
    void OnScanFrame(const unsigned char* payload);

    // Lent by the main window before the page's window is created; never freed here.
    VORN_RADAR_HANDLE m_hDevice = nullptr;
    tagRadarParam* m_pRadarParam = nullptr;
    double m_dScale = 1.0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Esc do nothing inside the page.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnEnChangeScanTime();
    afx_msg void OnCbnSelchangeRangeGate();
    afx_msg void OnBnClickedBrowse();
    afx_msg void OnBnClickedCapture();
    afx_msg void OnBnClickedLoadData();
    afx_msg LRESULT OnScanFinished(WPARAM wParam, LPARAM lParam);
    // Posted by the worker after its finish when a lost link ended the
    // capture: goes on to the parent.
    afx_msg LRESULT OnDeviceLinkLost(WPARAM wParam, LPARAM lParam);

public:
    // The page's state, open to the main window and to tests; the worker
    // writes the samples and m_nSampleTaken under m_lockSamples.
    CDigitalEdit m_editScanTime;
    CWaveWnd m_EnergyWaveWnd;
    CWaveWnd m_DistanceWaveWnd;
    UINT32 m_EnergyBkColor = 0;
    int m_bEnergyAutoScale = 0;
    int m_nEnergyDisplayMax = 100;
    int m_nEnergyLineWidth = 5;
    UINT32 m_DistanceBkColor = 0;
    int m_nDistanceLineWidth = 5;
    int m_nGate = 0;
    int m_nSampleCount = 0;
    volatile int m_nSampleTaken = 0;
    int m_nScanTime = 20;
    double* m_pEnergySamples = nullptr;
    double* m_pRangeSamples = nullptr;
    CString m_strSaveFolder;
    CBaseThread m_thread;
    volatile int m_bStop = 0;
    int m_bRunning = 0;
    int m_bReplay = 0;
    CString m_strReplayPath;
    // Held around the sample arrays and their pushes (OnScanFrame, ResetScan),
    // always before any chart buffer's own lock.
    CBaseLock m_lockSamples;
    // Numbers the runs; a finish message of an earlier run is ignored.
    volatile LONG m_nRun = 0;
    // When the worker last invalidated the charts (GetTickCount64).
    ULONGLONG m_nLastRepaintTick = 0;
    CKeepAwake m_keepAwake;

protected:
    // Bytes a read asks for, in both modes: the device's write-buffer size
    // (0 without a device: then nothing is read).
    virtual int ReadSize();

private:
    // m_nScanTime x 10 doubles in both arrays, all 0.0 when newly made
    // (the caller holds m_lockSamples).
    void SizeSampleArrays();
    void ConfigureEnergyChart();
    void ConfigureDistanceChart();
    // AppendData of the whole array into wave `wave` of the chart, twice.
    void Push(CWaveWnd& chart, int wave, const double* samples);
    // One sample of the run into every frame the wave keeps, in place.
    void WriteSample(CWaveWnd& chart, int wave, int index, double value);
    // Both charts, at most once per kRepaintIntervalMs while frames come in
    // (worker thread); force: now, as at the end of a run.
    void RepaintCharts(bool force);
    void EnableControls(BOOL idle);
    void RunCapture(unsigned char* buffer, int size, CBaseBuffer& pending);
    void RunReplay(FILE* file, unsigned char* buffer, int size, CBaseBuffer& pending);
    void SwitchReportMode(bool abd);
    static void ScanFrameThunk(void* context, const unsigned char* payload);

    DECLARE_MESSAGE_MAP()
};
