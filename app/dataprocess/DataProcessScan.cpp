// The data page's noise scan: start and stop, the worker that captures the
// module's stream or replays a capture file, and the handling of each frame.
#include "DataProcessDlg.h"

#include "ABDFrameScanner.h"
#include "AppStrings_rc.h"
#include "CaptureFile.h"
#include "ChartLook.h"
#include "DbgOutput.h"
#include "FileUtils.h"
#include "ScanFrame.h"
#include "ScanSettings.h"
#include "StreamReadLoop.h"

#include <stdio.h>

#include <vector>

namespace {

const int kCmdModeAttempts = 2;
const int kCmdModeTimeoutMs = 150;
const int kReadTimeoutMs = 2000;
// The charts follow a run at about 30 paints a second, whatever the frame rate.
const ULONGLONG kRepaintIntervalMs = 33;

const wchar_t kCaptureFileFilter[] = L"Download Files (*.dat)|*.dat|All Files (*.*)|*.*||";

// The controls locked while a run is active.
const int kSettingControls[] = {IDC_EDIT_SCAN_TIME, IDC_EDIT_SAVE_FOLDER, IDC_BTN_BROWSE_FOLDER,
                                IDC_COMBO_RANGE_GATE};

} // namespace

// Hiding the page waits for the worker, so by then a capture has closed its file and tried to
// switch the module back.
void CDataProcessDlg::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (show)
        ResetScan();
    else
        StopScan();
}

void CDataProcessDlg::OnEnChangeScanTime()
{
    m_nScanTime = static_cast<int>(GetDlgItemInt(IDC_EDIT_SCAN_TIME, nullptr, TRUE));
    ResetScan();
}

void CDataProcessDlg::OnCbnSelchangeRangeGate()
{
    const int selection = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_RANGE_GATE))->GetCurSel();
    if (selection >= 0 && selection < RADAR_GATE_COUNT)
        m_nGate = selection;
    ResetScan();
    // m_bReplay stays 1 after a replay has ended, so choosing another gate evaluates the same file
    // again for that gate. A capture is not repeated.
    if (m_bReplay) {
        StopScan();
        StartScan();
    }
}

void CDataProcessDlg::OnBnClickedCapture()
{
    if (m_bRunning) {
        StopScan();
        return;
    }
    m_bReplay = 0;
    StartScan();
}

void CDataProcessDlg::OnBnClickedLoadData()
{
    GetDlgItemText(IDC_EDIT_SAVE_FOLDER, m_strSaveFolder);
    if (m_strReplayPath.IsEmpty())
        m_strReplayPath = m_strSaveFolder + L"\\RadarData.dat";
    CFileDialog dialog(TRUE, nullptr, m_strReplayPath, OFN_HIDEREADONLY, kCaptureFileFilter, nullptr, 0, TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    // The worker reads m_strReplayPath and m_bReplay, so it must have ended before they change. A
    // cancelled dialog leaves a running replay going.
    StopScan();
    m_strReplayPath = dialog.GetPathName();
    m_bReplay = 1;
    StartScan();
}

LRESULT CDataProcessDlg::OnScanFinished(WPARAM wParam, LPARAM)
{
    // A run that was stopped (and perhaps followed by the next one) still
    // posts its finish: only the current run's ends it.
    if (static_cast<LONG>(wParam) == m_nRun)
        StopScan();
    return 1;
}

LRESULT CDataProcessDlg::OnDeviceLinkLost(WPARAM wParam, LPARAM lParam)
{
    // The capture has ended with its finish; the main window closes the port
    // and tells the user.
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessageW(parent, WM_DEVICE_LINK_LOST, wParam, lParam);
    return 1;
}

void CDataProcessDlg::EnableControls(BOOL idle)
{
    for (int id : kSettingControls)
        GetDlgItem(id)->EnableWindow(idle);
    // One button stays usable during a run: Capture to stop a capture, Load Data to pick another
    // file during a replay.
    GetDlgItem(IDC_BTN_CAPTURE)->EnableWindow(idle || !m_bReplay);
    GetDlgItem(IDC_BTN_LOAD_DATA)->EnableWindow(idle || m_bReplay);
}

void CDataProcessDlg::StartScan()
{
    if (!m_bReplay && !VORN_Interface_RadarDevice_IsConnected(m_hDevice)) {
        MessageBox(AfxLoadText(IDS_DEVICE_NOT_CONNECTED), AfxLoadText(IDS_CAPTION_ERROR), MB_ICONERROR);
        return;
    }
    // Every run starts from zeroed arrays and charts: after it they hold
    // exactly its samples, and zeros after its last frame.
    {
        CAutoBaseLock lock(m_lockSamples);
        ResetScan();
        m_nSampleTaken = 0;
    }
    DbgOutputA(2, "Start Noise scan.\r\n");
    GetDlgItemText(IDC_EDIT_SAVE_FOLDER, m_strSaveFolder);
    RecursiveCreateDirectoryW(m_strSaveFolder);
    m_bRunning = 1;
    SetDlgItemText(IDC_BTN_CAPTURE, AfxLoadText(IDS_STOP_CAPTURE));
    EnableControls(FALSE);
    m_bStop = 0;
    InterlockedIncrement(&m_nRun);
    m_thread.StartThread("ReadData", this, 0, 0, 0x400000, 0);
    m_keepAwake.Begin();
}

// Ends a run whether the user, a hidden page or the worker's finish message asks for it; on an
// idle page it only restores the idle state. The worker must not call it, as it would wait for
// itself.
void CDataProcessDlg::StopScan()
{
    m_bStop = 1;
    m_thread.StopThread();
    if (!m_hWnd)
        return;
    m_bRunning = 0;
    SetDlgItemText(IDC_BTN_CAPTURE, AfxLoadText(IDS_CAPTURE_DATA));
    EnableControls(TRUE);
    m_keepAwake.End();
    DbgOutputA(2, "Stop Noise scan.\r\n");
}

void CDataProcessDlg::ScanFrameThunk(void* context, const unsigned char* payload)
{
    static_cast<CDataProcessDlg*>(context)->OnScanFrame(payload);
}

void CDataProcessDlg::OnScanFrame(const unsigned char* payload)
{
    CAutoBaseLock lock(m_lockSamples);
    const int index = m_nSampleTaken;
    if (index >= m_nSampleCount)
        return;
    const double trigger0[RADAR_GATE_COUNT] = {};
    const double* trigger = m_pRadarParam ? m_pRadarParam->TriggerGateThreshold : trigger0;
    const ScanFrameSample sample = EvaluateScanFrame(payload, m_nGate, trigger);
    m_pEnergySamples[index] = sample.energyDb;
    m_pRangeSamples[index] = sample.rangeM;
    // The charts keep the arrays in every frame: the frame's two samples
    // are all that changes there.
    WriteSample(m_EnergyWaveWnd, 0, index, sample.energyDb);
    WriteSample(m_DistanceWaveWnd, 0, index, sample.rangeM);
    m_nSampleTaken = index + 1;
    RepaintCharts(false);
}

void CDataProcessDlg::RepaintCharts(bool force)
{
    const ULONGLONG now = GetTickCount64();
    if (!force && now - m_nLastRepaintTick < kRepaintIntervalMs)
        return;
    m_nLastRepaintTick = now;
    InvalidateChartWhenIdle(m_EnergyWaveWnd);
    InvalidateChartWhenIdle(m_DistanceWaveWnd);
}

// The mode command has to stand between the start and the end of command mode.
void CDataProcessDlg::SwitchReportMode(bool abd)
{
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, kCmdModeAttempts, kCmdModeTimeoutMs);
    if (abd)
        VORN_Interface_RadarDevice_Protocol_SetABDMode(m_hDevice);
    else
        VORN_Interface_RadarDevice_Protocol_SetDataTransferMode(m_hDevice);
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
}

int CDataProcessDlg::ReadSize()
{
    return VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(m_hDevice);
}

unsigned int CDataProcessDlg::ThreadProc(unsigned long long)
{
    const LONG run = m_nRun;
    const bool replay = m_bReplay != 0;
    FILE* replayFile = nullptr;
    CCaptureFile capture;
    if (replay) {
        replayFile = _wfopen(m_strReplayPath, L"rb");
        if (!replayFile) {
            // Nothing read, the module untouched.
            ::PostMessageW(m_hWnd, WM_SCAN_FINISHED, static_cast<WPARAM>(run), 0);
            return 0;
        }
    } else {
        capture.Create(m_strSaveFolder);
        SwitchReportMode(true);
    }

    CBaseBuffer pending;
    const int size = ReadSize();
    StreamReadEnd end = StreamReadEnd::Stopped;
    if (size > 0) {
        std::vector<unsigned char> buffer(static_cast<size_t>(size));
        if (replay) {
            while (!m_bStop && m_nSampleTaken < m_nSampleCount) {
                const size_t length = fread(buffer.data(), 1, buffer.size(), replayFile);
                if (length == 0)
                    break;   // the end of the file or a read error
                ScanABDFrames(pending, buffer.data(), static_cast<int>(length), m_bStop, ScanFrameThunk, this);
            }
        } else {
            end = RunStreamReadLoop(
                [this](unsigned char* data, int count) {
                    return VORN_Interface_RadarDevice_ReadData(m_hDevice, data, count, kReadTimeoutMs, 0);
                },
                buffer.data(), size, m_bStop,
                [this, &capture, &pending](const unsigned char* chunk, int count) {
                    capture.Write(chunk, static_cast<size_t>(count));
                    ScanABDFrames(pending, chunk, count, m_bStop, ScanFrameThunk, this);
                    if (m_nSampleTaken >= m_nSampleCount)
                        m_bStop = 1;   // the run is complete: the loop ends here
                },
                [this] { return !VORN_Interface_RadarDevice_IsConnected(m_hDevice); });
        }
    } else {
        DbgOutputA(2, "Noise scan: write-buffer size %d, nothing to read.\r\n", size);
    }

    // A capture ended by a lost link ends as any other: the file holds every
    // byte read and is closed; the switch back fails at once.
    if (replayFile)
        fclose(replayFile);
    capture.Close();
    RepaintCharts(true);
    SwitchReportMode(false);
    ::PostMessageW(m_hWnd, WM_SCAN_FINISHED, static_cast<WPARAM>(run), 0);
    if (end == StreamReadEnd::LinkGone)
        ::PostMessageW(m_hWnd, WM_DEVICE_LINK_LOST, 0, 0);
    return 0;
}
