// The threshold calculation of the realtime page: "Calc. Thres." and the
// feeding of the calculation dialog, its OK, and "Apply Thres.".
#include "ObjectInfoDlg.h"

#include "AppStrings_rc.h"
#include "RadarParamTransfer.h"
#include "TimeUtils.h"

static_assert(static_cast<int>(REALTIME_GATE_COUNT) == static_cast<int>(CALIB_GATE_COUNT), "one candidate per range gate");

namespace {

const int kRestartDelayMs = 1000;
const int kProgressFull = 100;

}  // namespace

void CObjectInfoDlg::OnBnClickedCalcThres()
{
    CSensingCollectorDlg& dlg = m_dlgSensingCollector;
    // The list starts with the working thresholds.
    dlg.m_listGates.SendMessage(WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < REALTIME_GATE_COUNT; ++i)
        dlg.SetGateValue(i, m_dTriggerThreshold[i], m_dHoldThreshold[i]);
    dlg.m_listGates.SendMessage(WM_SETREDRAW, TRUE, 0);

    // Its owner, the main window with this page, takes no input while it is shown.
    dlg.ShowWindow(SW_SHOW);
    dlg.m_TriggerCollector.StartCollection(REALTIME_GATE_COUNT);
    dlg.m_HoldCollector.StartCollection(REALTIME_GATE_COUNT);
    ::SendDlgItemMessageW(dlg.m_hWnd, IDC_PROGRESS_COLLECT, PBM_SETPOS, 0, 0);
    ::EnableWindow(::GetDlgItem(dlg.m_hWnd, IDOK), FALSE);
    GetDlgItem(IDC_BTN_APPLY_THRES)->EnableWindow(FALSE);
    m_calibFeed.Start();
}

void CObjectInfoDlg::CancelCalculation()
{
    if (m_dlgSensingCollector.m_hWnd && m_dlgSensingCollector.IsWindowVisible()) {
        m_calibFeed.Stop();
        m_dlgSensingCollector.ShowWindow(SW_HIDE);
    }
}

void CObjectInfoDlg::FeedSensingCollector()
{
    // Taken also while the dialog is hidden, so that nothing of a cancelled
    // calculation waits for the next.
    const std::vector<CalibrationFrame> frames = m_calibFeed.TakeFrames();
    CSensingCollectorDlg& dlg = m_dlgSensingCollector;
    if (frames.empty() || !dlg.m_hWnd || !dlg.IsWindowVisible())
        return;

    dlg.m_listGates.SendMessage(WM_SETREDRAW, FALSE, 0);
    for (const CalibrationFrame& frame : frames) {
        for (int i = 0; i < REALTIME_GATE_COUNT; ++i) {
            dlg.m_TriggerCollector.UpdateValue(i, frame.dTrigger[i]);
            dlg.m_HoldCollector.UpdateValue(i, frame.dHold[i]);
        }
    }
    for (int i = 0; i < REALTIME_GATE_COUNT; ++i)
        dlg.SetGateValue(i, dlg.m_TriggerCollector.GetCurrentAvgValue(i), dlg.m_HoldCollector.GetCurrentAvgValue(i));
    dlg.m_listGates.SendMessage(WM_SETREDRAW, TRUE, 0);

    // Progress and OK follow the newest frame's place in the calculation.
    const int percent = frames.back().nCount * kProgressFull / CALIB_FRAME_COUNT;
    ::SendDlgItemMessageW(dlg.m_hWnd, IDC_PROGRESS_COLLECT, PBM_SETPOS, percent, 0);
    if (percent >= kProgressFull)
        ::EnableWindow(::GetDlgItem(dlg.m_hWnd, IDOK), TRUE);
}

void CObjectInfoDlg::OnSensingCollectorOK(UINT_PTR context)
{
    (void)context;
    CSensingCollectorDlg& dlg = m_dlgSensingCollector;
    int rows = dlg.m_listGates.GetItemCount();
    if (rows > REALTIME_GATE_COUNT)
        rows = REALTIME_GATE_COUNT;
    for (int i = 0; i < rows; ++i) {
        m_dTriggerThreshold[i] = dlg.m_TriggerCollector.GetCurrentAvgValue(i);
        m_dHoldThreshold[i] = dlg.m_HoldCollector.GetCurrentAvgValue(i);
    }
    AppendThresholds();
    GetDlgItem(IDC_BTN_APPLY_THRES)->EnableWindow(TRUE);
}

void CObjectInfoDlg::OnBnClickedApplyThres()
{
    if (m_pRadarParam) {
        for (int i = 0; i < REALTIME_GATE_COUNT; ++i) {
            m_pRadarParam->TriggerGateThreshold[i] = m_dTriggerThreshold[i];
            m_pRadarParam->HoldGateThreshold[i] = m_dHoldThreshold[i];
        }
    }
    StopRealtimeShow();
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, kCmdModeAttempts, kCmdModeTimeoutMs);
    const int result = WriteSetting_RadarOperatorConfig(m_hDevice, m_pRadarParam);
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    // A link that went away under the write: no restart (it could only fail
    // with a box of its own); the main window ends the connection after
    // this command's box.
    const bool linkGone = !VORN_Interface_RadarDevice_IsConnected(m_hDevice);
    if (!linkGone) {
        HQ_Sleep(kRestartDelayMs);
        StartRealtimeShow();
    }

    if (result == RADAR_TRANSFER_OK)
        MessageBox(AfxLoadText(IDS_SET_THRESHOLD_SUCCEEDED), AfxLoadText(IDS_CAPTION_SUCCESS), MB_ICONINFORMATION);
    else if (result == RADAR_TRANSFER_NOT_CONNECTED)
        MessageBox(AfxLoadText(IDS_DEVICE_NOT_CONNECTED), AfxLoadText(IDS_CAPTION_ERROR), MB_ICONERROR);
    else
        MessageBox(AfxLoadText(IDS_SET_THRESHOLD_FAILED), AfxLoadText(IDS_CAPTION_ERROR), MB_ICONERROR);
    if (linkGone) {
        if (HWND parent = ::GetParent(m_hWnd))
            ::PostMessageW(parent, WM_DEVICE_LINK_LOST, 0, 0);
    }
}
