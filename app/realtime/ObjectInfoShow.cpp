// The realtime show: starting and stopping it, the worker "ReadData", the
// handling of each frame and the readout.
#include "ObjectInfoDlg.h"

#include "ABDFrameScanner.h"
#include "AppStrings_rc.h"
#include "BaseBuffer.h"
#include "ChartLook.h"
#include "DbgOutput.h"
#include "StreamReadLoop.h"

#include <vector>

namespace {

const int kReadTimeoutMs = 2000;
const int kLogLevel = 2;

} // namespace

void CObjectInfoDlg::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (show && VORN_Interface_RadarDevice_IsConnected(m_hDevice)) {
        // Thresholds calculated but not applied are lost.
        if (m_pRadarParam) {
            for (int i = 0; i < REALTIME_GATE_COUNT; ++i) {
                m_dTriggerThreshold[i] = m_pRadarParam->TriggerGateThreshold[i];
                m_dHoldThreshold[i] = m_pRadarParam->HoldGateThreshold[i];
            }
        }
        m_calibFeed.Stop();
        GetDlgItem(IDC_BTN_APPLY_THRES)->EnableWindow(FALSE);
        ResetCharts();
        StartRealtimeShow();
    } else {
        CancelCalculation();
        StopRealtimeShow();
    }
}

// The one button both starts and pauses; m_bRunning decides which.
void CObjectInfoDlg::OnBnClickedStart()
{
    if (m_bRunning)
        StopRealtimeShow();
    else
        StartRealtimeShow();
}

void CObjectInfoDlg::StartRealtimeShow()
{
    if (!VORN_Interface_RadarDevice_IsConnected(m_hDevice)) {
        MessageBox(AfxLoadText(IDS_DEVICE_NOT_CONNECTED), AfxLoadText(IDS_CAPTION_ERROR), MB_ICONERROR);
        return;
    }
    DbgOutputA(kLogLevel, "Start Realtime data show.\r\n");
    m_bRunning = 1;
    SetDlgItemText(IDC_BTN_START, AfxLoadText(IDS_BUTTON_PAUSE));
    GetDlgItem(IDC_BTN_CALC_THRES)->EnableWindow(TRUE);
    GetDlgItem(IDC_BTN_APPLY_THRES)->EnableWindow(FALSE);
    m_TargetInfo.Store(0, 0);
    ResetCharts();
    m_bStop = 0;
    m_thread.StartThread("ReadData", this, 0, 0, 0x400000, 0);
    UpdateTargetInfo();
    m_keepAwake.Begin();
}

void CObjectInfoDlg::StopRealtimeShow()
{
    m_bStop = 1;
    m_thread.StopThread();
    m_bRunning = 0;
    if (m_hWnd) {
        SetDlgItemText(IDC_BTN_START, AfxLoadText(IDS_BUTTON_START));
        GetDlgItem(IDC_BTN_CALC_THRES)->EnableWindow(FALSE);
        GetDlgItem(IDC_BTN_APPLY_THRES)->EnableWindow(FALSE);
    }
    m_TargetInfo.Store(0, 0);
    UpdateTargetInfo();
    // The charts keep their last samples until the next start.
    memset(m_pHistory, 0, static_cast<size_t>(m_nHistoryLen));
    // The screen saver as the start found it; untouched when no start switched it off.
    m_keepAwake.End();
    DbgOutputA(kLogLevel, "Stop Realtime data show.\r\n");
}

// The worker's whole run: switch the module to ABD mode, read and scan until stopped or the link
// is gone, then switch it back. The parameter is not used.
unsigned int CObjectInfoDlg::ThreadProc(unsigned long long param)
{
    (void)param;
    // Each mode change is enclosed in StartCmdMode and StopCmdMode; reading begins after command
    // mode has been left.
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, kCmdModeAttempts, kCmdModeTimeoutMs);
    VORN_Interface_RadarDevice_Protocol_SetABDMode(m_hDevice);
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);

    // Lives as long as the run and goes into every scan, so a frame split between two reads can be
    // completed by the next chunk.
    CBaseBuffer pending;
    const int size = VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(m_hDevice);
    // Starts as Stopped, so a run that never enters the loop is not reported as a lost link.
    StreamReadEnd end = StreamReadEnd::Stopped;
    // No usable buffer size: the run ends at once, and the module still goes
    // back into data transfer mode.
    if (size > 0) {
        std::vector<unsigned char> buffer(static_cast<size_t>(size));
        VORN_RADAR_HANDLE device = m_hDevice;
        // The loop reads through the first function, hands what came to the scanner through the
        // second, and asks the third whether the device has gone. Its result tells a requested
        // stop from a lost link.
        end = RunStreamReadLoop(
            [device](unsigned char* data, int count) {
                return VORN_Interface_RadarDevice_ReadData(device, data, count, kReadTimeoutMs, 0);
            },
            buffer.data(), size, m_bStop,
            [this, &pending](const unsigned char* chunk, int count) {
                ScanABDFrames(pending, chunk, count, m_bStop, &CObjectInfoDlg::OnScannedFrame, this);
            },
            [device] { return !VORN_Interface_RadarDevice_IsConnected(device); });
    }

    // After a lost link these fail at once: the device is closed.
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, kCmdModeAttempts, kCmdModeTimeoutMs);
    VORN_Interface_RadarDevice_Protocol_SetDataTransferMode(m_hDevice);
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    // Posted, not sent: the handler stops this very thread, and a sent message would keep the
    // worker waiting for a handler that waits for the worker.
    if (end == StreamReadEnd::LinkGone && m_hWnd)
        ::PostMessageW(m_hWnd, WM_DEVICE_LINK_LOST, 0, 0);
    return 0;
}

LRESULT CObjectInfoDlg::OnDeviceLinkLost(WPARAM wParam, LPARAM lParam)
{
    // A calculation cannot go on without frames: it ends as its Cancel
    // would, before the main window tells the user.
    CancelCalculation();
    // Already stopped when the main window heard of the loss first.
    if (m_bRunning)
        StopRealtimeShow();
    // The main window closes the port and tells the user.
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessageW(parent, WM_DEVICE_LINK_LOST, wParam, lParam);
    return 1;
}

// Plain function for the scanner's callback; context is the page that ThreadProc passed as this.
void CObjectInfoDlg::OnScannedFrame(void* context, const unsigned char* payload)
{
    static_cast<CObjectInfoDlg*>(context)->OnRealtimeFrame(payload);
}

void CObjectInfoDlg::OnRealtimeFrame(const unsigned char* payload)
{
    RealtimeFrameValues frame;
    DecodeRealtimeFrame(payload, &frame);
    m_TargetInfo.Store(frame.nTargetState, frame.nTargetRange);

    // The frame's candidates and its place in a running calculation, queued
    // for the UI thread together.
    m_calibFeed.OnFrame(
        [this, &frame] {
            UpdateCalibCandidates(frame.nRawEnergy, m_dTriggerSensingScale, m_dHoldSensingScale, m_dCalibTrigger,
                                  m_dCalibHold);
        },
        m_dCalibTrigger, m_dCalibHold);

    if (m_EnergyWaveWnd.m_nWaveCount > 0) {
        m_EnergyWaveWnd.m_Waves[0].Buffer.AppendData(frame.dEnergyDb, REALTIME_GATE_COUNT);
        InvalidateChartWhenIdle(m_EnergyWaveWnd);
    }

    const bool stripMoved =
        PushPresenceHistory(m_pHistory, m_nHistoryLen, static_cast<unsigned char>(frame.nTargetState));
    if (stripMoved)
        m_bHistoryChanged = 1;

    const double range = frame.nTargetRange / 100.0;
    if (m_DistanceWaveWnd.m_nWaveCount > 0)
        m_DistanceWaveWnd.m_Waves[0].Buffer.AppendData(&range, 1);
    if (stripMoved) {
        // The presence strip lives in the plot background: redrawn at the
        // next paint, whatever repaint is pending.
        m_DistanceWaveWnd.m_bPlotDirty = TRUE;
        if (m_DistanceWaveWnd.m_hWnd)
            ::InvalidateRect(m_DistanceWaveWnd.m_hWnd, nullptr, TRUE);
    } else if (m_DistanceWaveWnd.m_nWaveCount > 0) {
        InvalidateChartWhenIdle(m_DistanceWaveWnd);
    }

    // One message at a time: posted messages come before input and painting,
    // so one per frame would starve both once frames outrun the UI thread.
    if (m_hWnd && !m_bUpdatePending.exchange(true)) {
        if (!::PostMessageW(m_hWnd, WM_REALTIME_UPDATE, 0, 0))
            m_bUpdatePending = false;
    }
}

LRESULT CObjectInfoDlg::OnRealtimeUpdate(WPARAM wParam, LPARAM lParam)
{
    (void)wParam, (void)lParam;
    // Cleared first: a frame handled from here on posts again, and what it
    // queued is taken by that message if not by this one.
    m_bUpdatePending = false;
    FeedSensingCollector();
    UpdateTargetInfo();
    return 1;
}

void CObjectInfoDlg::UpdateTargetInfo()
{
    const RealtimeTarget target = m_TargetInfo.Load();
    // State 0 shows 0.00 whatever its range field holds.
    const RealtimeTarget shown = {target.nState, target.nState == 1 ? target.nRange : 0};
    const bool known = shown.nState == 0 || shown.nState == 1;
    // A check that is already set repaints the lamp all the same: set only a new one.
    if (m_btnIndicator.m_hWnd && known) {
        const WPARAM check = shown.nState == 1 ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<WPARAM>(m_btnIndicator.SendMessage(BM_GETCHECK, 0, 0)) != check)
            m_btnIndicator.SendMessage(BM_SETCHECK, check, 0);
    }
    if (m_bShownValid && shown.nState == m_shownTarget.nState && shown.nRange == m_shownTarget.nRange)
        return;
    CString text;
    if (known)
        text.Format(m_strRangeFormat, shown.nRange / 100.0);
    if (m_staticRange.m_hWnd) {
        CString current;
        m_staticRange.GetWindowText(current);
        if (current != text)
            m_staticRange.SetWindowText(text);
    }
    m_shownTarget = shown;
    m_bShownValid = true;
}
