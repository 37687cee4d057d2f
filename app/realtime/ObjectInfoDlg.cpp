#include "ObjectInfoDlg.h"

#include "AppStrings_rc.h"
#include "UiScale.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CObjectInfoDlg, CDialog)

BEGIN_MESSAGE_MAP(CObjectInfoDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_BTN_START, &CObjectInfoDlg::OnBnClickedStart)
    ON_MESSAGE(WM_REALTIME_UPDATE, &CObjectInfoDlg::OnRealtimeUpdate)
    ON_MESSAGE(WM_DEVICE_LINK_LOST, &CObjectInfoDlg::OnDeviceLinkLost)
    ON_BN_CLICKED(IDC_BTN_CALC_THRES, &CObjectInfoDlg::OnBnClickedCalcThres)
    ON_BN_CLICKED(IDC_BTN_APPLY_THRES, &CObjectInfoDlg::OnBnClickedApplyThres)
END_MESSAGE_MAP()

CObjectInfoDlg::CObjectInfoDlg(CWnd* parent)
    : CDialog(IDD_OBJECT_INFO, parent),
      m_hDevice(nullptr),
      m_pRadarParam(nullptr),
      m_dScale(1.0),
      m_EnergyActiveColor(0xFF000000),
      m_EnergyInactiveColor(0xBFC3C3C3),
      m_bEnergyAutoScale(0),
      m_nEnergyDisplayMax(100),
      m_nEnergyLineWidth(5),
      m_DistanceActiveColor(0xFFC3C3C3),
      m_DistanceInactiveColor(0xFF000000),
      m_nDistanceLineWidth(5),
      m_dTriggerThreshold{},
      m_dHoldThreshold{},
      m_dTriggerSensingScale(5.0),
      m_dHoldSensingScale(3.5),
      m_nCalibCount(-1),
      m_dCalibTrigger{},
      m_dCalibHold{},
      m_calibFeed(m_nCalibCount),
      m_nHistoryLen(REALTIME_HISTORY_LEN),
      m_bHistoryChanged(0),
      m_pHistory(new unsigned char[REALTIME_HISTORY_LEN]()),
      m_bStop(0),
      m_bRunning(0),
      m_bUpdatePending(false),
      m_shownTarget{0, 0},
      m_bShownValid(false)
{
}

CObjectInfoDlg::~CObjectInfoDlg()
{
    // A window still open here goes first: its shut-down stops the worker
    // and writes the settings while the charts and the history are alive.
    if (m_hWnd)
        DestroyWindow();
    // Also covers a page that has no window by now. The flag is set before StopThread so that the
    // worker can see it, and the history is freed only afterwards.
    m_bStop = 1;
    m_thread.StopThread();
    delete[] m_pHistory;
    m_pHistory = nullptr;
}

void CObjectInfoDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BTN_INDICATOR, m_btnIndicator);
    DDX_Control(dx, IDC_STATIC_RANGE, m_staticRange);
    DDX_Control(dx, IDC_STATIC_ENERGY_WAVE, m_EnergyWaveWnd);
    DDX_Control(dx, IDC_STATIC_DISTANCE_WAVE, m_DistanceWaveWnd);
}

BOOL CObjectInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strRangeFormat = AfxLoadText(IDS_TARGET_RANGE);
    m_bShownValid = false;
    m_bUpdatePending = false;
    LoadConfig();
    // A popup owned by the main window, hidden until "Calc. Thres.".
    m_dlgSensingCollector.Create(IDD_SENSING_COLLECTOR, this);
    m_dlgSensingCollector.ShowWindow(SW_HIDE);
    m_dlgSensingCollector.m_pListener = this;
    m_dlgSensingCollector.m_ListenerContext = 0;
    GetDlgItem(IDC_BTN_CALC_THRES)->EnableWindow(FALSE);
    GetDlgItem(IDC_BTN_APPLY_THRES)->EnableWindow(FALSE);
    const int pointSize = ScaledSize(12.0, m_dScale);
    m_btnIndicator.LoadDefaultSkin(pointSize);
    m_staticRange.SetSkin(nullptr, pointSize);
    InitWaveWnd();
    return TRUE;
}

void CObjectInfoDlg::OnClose()
{
    EndDialog(IDCANCEL);
    Default();
}

void CObjectInfoDlg::OnDestroy()
{
    CDialog::OnDestroy();
    StopRealtimeShow();
    // A message still waiting goes with the window: the next window starts
    // with none pending.
    m_bUpdatePending = false;
    SaveConfig();
    // The calculation dialog lives as long as the page's window.
    if (m_dlgSensingCollector.m_hWnd)
        m_dlgSensingCollector.DestroyWindow();
}
