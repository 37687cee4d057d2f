// The data page's window, its settings and the choice of the save folder.
#include "DataProcessDlg.h"

#include "AppConfig.h"
#include "FileUtils.h"
#include "ModalSeams.h"
#include "ScanSettings.h"
#include "ValueConvert.h"

#include <shlobj.h>
#include <string.h>

namespace {

const double kLimitTolerance = 1e-16;

// "DataProcess" under "AppConfig"; an empty handle without "AppConfig".
XMLNode DataProcessNode()
{
    XMLNode appConfig = GetAppConfigNode();
    return appConfig.IsEmpty() ? XMLNode() : appConfig.GetOrAppendChild("DataProcess");
}

// Preselects the page's folder and centres the browser on its owner.
int CALLBACK BrowseFolderCallback(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    // The folder can be selected only once the browser's window exists. data is the text pointer
    // that OnBnClickedBrowse put into lParam.
    if (message != BFFM_INITIALIZED)
        return 0;
    ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    RECT box, around;
    if (owner && ::GetWindowRect(hwnd, &box) && ::GetWindowRect(owner, &around)) {
        // Lines up the two centres: an owner from 100 to 900 and a box 300 wide give 500 - 150 =
        // 350.
        const int x = (around.left + around.right) / 2 - (box.right - box.left) / 2;
        const int y = (around.top + around.bottom) / 2 - (box.bottom - box.top) / 2;
        ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CDataProcessDlg, CDialog)

BEGIN_MESSAGE_MAP(CDataProcessDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_EN_CHANGE(IDC_EDIT_SCAN_TIME, &CDataProcessDlg::OnEnChangeScanTime)
    ON_CBN_SELCHANGE(IDC_COMBO_RANGE_GATE, &CDataProcessDlg::OnCbnSelchangeRangeGate)
    ON_BN_CLICKED(IDC_BTN_BROWSE_FOLDER, &CDataProcessDlg::OnBnClickedBrowse)
    ON_BN_CLICKED(IDC_BTN_CAPTURE, &CDataProcessDlg::OnBnClickedCapture)
    ON_BN_CLICKED(IDC_BTN_LOAD_DATA, &CDataProcessDlg::OnBnClickedLoadData)
    ON_MESSAGE(WM_SCAN_FINISHED, &CDataProcessDlg::OnScanFinished)
    ON_MESSAGE(WM_DEVICE_LINK_LOST, &CDataProcessDlg::OnDeviceLinkLost)
END_MESSAGE_MAP()

CDataProcessDlg::CDataProcessDlg(CWnd* parent) : CDialog(IDD_DATA_PROCESS, parent) {}

CDataProcessDlg::~CDataProcessDlg()
{
    // A window still open here goes first: its shut-down stops the worker
    // and saves the settings while the members are alive.
    if (m_hWnd)
        DestroyWindow();
    // Runs even if no window was open, and a second time after OnDestroy if one was, so StopScan
    // has to tolerate repeated calls. It must stay ahead of the deletes, because a running scan
    // uses the sample arrays.
    StopScan();
    delete[] m_pEnergySamples;
    delete[] m_pRangeSamples;
}

void CDataProcessDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT_SCAN_TIME, m_editScanTime);
    DDX_Control(dx, IDC_STATIC_SCAN_ENERGY_WAVE, m_EnergyWaveWnd);
    DDX_Control(dx, IDC_STATIC_SCAN_RANGE_WAVE, m_DistanceWaveWnd);
}

// The order matters: the base class attaches the controls through DoDataExchange, the edit gets
// its limits before LoadConfig fills it, and the charts are set up from the loaded settings.
BOOL CDataProcessDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editScanTime.m_nNumberType = DIGITAL_EDIT_UINT;
    m_editScanTime.SetMinValue(DigitalEditValue::UInt(SCAN_TIME_MIN), kLimitTolerance);
    m_editScanTime.SetMaxValue(DigitalEditValue::UInt(SCAN_TIME_MAX), kLimitTolerance);
    LoadConfig();
    InitWaveWnd();
    CComboBox* gates = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_RANGE_GATE));
    for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
        CString item;
        item.Format(L"%d", i);
        gates->AddString(item);
    }
    // Selects by list position, so gate i has to stand at index i in the list.
    gates->SetCurSel(m_nGate);
    return TRUE;
}

void CDataProcessDlg::LoadConfig()
{
    XMLNode node = DataProcessNode();
    if (!node.IsEmpty()) {
        node.ReadAttributeValue("EnergyWaveWnd_BkColor", &m_EnergyBkColor, VALUE_TYPE_UINT32);
        node.ReadAttributeValue("EnergyWaveWnd_ValueAutoScale", &m_bEnergyAutoScale, VALUE_TYPE_FLAG);
        node.ReadAttributeValue("EnergyWaveWnd_ValueDisplayMax", &m_nEnergyDisplayMax, VALUE_TYPE_INT32);
        node.ReadAttributeValue("EnergyWaveWnd_WaveLineWidth", &m_nEnergyLineWidth, VALUE_TYPE_INT32);
        node.ReadAttributeValue("DistanceWaveWnd_BkColor", &m_DistanceBkColor, VALUE_TYPE_UINT32);
        node.ReadAttributeValue("DistanceWaveWnd_WaveLineWidth", &m_nDistanceLineWidth, VALUE_TYPE_INT32);
        // The edit's limits hold for a stored value too: the arrays need a
        // positive count, and the count must fit an int.
        m_nScanTime = ScanTimeFromSetting(node.GetAttributeValue("ScanTime"), m_nScanTime);
    }
    SetDlgItemInt(IDC_EDIT_SCAN_TIME, static_cast<UINT>(m_nScanTime), TRUE);
    {
        CAutoBaseLock lock(m_lockSamples);
        SizeSampleArrays();
    }
    std::wstring folder;
    if (node.GetAttributeText("SaveFilePath", &folder) && !folder.empty()) {
        SetDlgItemText(IDC_EDIT_SAVE_FOLDER, folder.c_str());
    } else {
        wchar_t program[MAX_PATH] = L"", path[MAX_PATH] = L"";
        GetProgramPathW(GetCurrentProcessId(), program);
        CombinePathNameW(path, program, L"SaveData");
        SetDlgItemText(IDC_EDIT_SAVE_FOLDER, path);
    }
}

void CDataProcessDlg::SaveConfig()
{
    XMLNode node = DataProcessNode();
    if (!node.IsEmpty()) {
        node.SetAttributeHex("EnergyWaveWnd_BkColor", m_EnergyBkColor);
        node.SetAttributeInt("EnergyWaveWnd_ValueAutoScale", m_bEnergyAutoScale);
        node.SetAttributeInt("EnergyWaveWnd_ValueDisplayMax", m_nEnergyDisplayMax);
        node.SetAttributeInt("EnergyWaveWnd_WaveLineWidth", m_nEnergyLineWidth);
        node.SetAttributeHex("DistanceWaveWnd_BkColor", m_DistanceBkColor);
        node.SetAttributeInt("DistanceWaveWnd_WaveLineWidth", m_nDistanceLineWidth);
        node.SetAttributeInt("ScanTime", static_cast<unsigned int>(m_nScanTime));
        wchar_t folder[MAX_PATH] = L"";
        ::GetDlgItemTextW(m_hWnd, IDC_EDIT_SAVE_FOLDER, folder, MAX_PATH);
        node.SetAttributeText("SaveFilePath", folder);
    }
    SaveAppConfig();
}

void CDataProcessDlg::OnClose()
{
    EndDialog(IDCANCEL);
    Default();
}

void CDataProcessDlg::OnDestroy()
{
    // The child controls outlive the handling of WM_DESTROY, so SaveConfig can still read the
    // folder edit. The scan is stopped before the settings are written.
    CDialog::OnDestroy();
    StopScan();
    SaveConfig();
}

void CDataProcessDlg::OnBnClickedBrowse()
{
    CString current;
    GetDlgItemText(IDC_EDIT_SAVE_FOLDER, current);
    BROWSEINFOW info = {};
    info.hwndOwner = m_hWnd;
    // Only folders of the file system: a virtual folder has no path to save into.
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseFolderCallback;
    // Points into current's own buffer, so current must stay alive and unchanged until the browser
    // returns.
    info.lParam = reinterpret_cast<LPARAM>(current.GetString());
    PIDLIST_ABSOLUTE chosen = AfxBrowseForFolder(&info);
    // Null means that no folder was chosen; the edit keeps its text.
    if (!chosen)
        return;
    wchar_t path[MAX_PATH] = L"";
    // A failed conversion or an empty path also leaves the old folder in place; the item list is
    // freed in either case. The new folder reaches the configuration only with the next
    // SaveConfig.
    if (::SHGetPathFromIDListW(chosen, path) && path[0])
        SetDlgItemText(IDC_EDIT_SAVE_FOLDER, path);
    ::CoTaskMemFree(chosen);
}
