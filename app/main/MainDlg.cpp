#include "MainDlg.h"

#include "AppConfig.h"
#include "AppStrings_rc.h"
#include "LogFile.h"
#include "MainDlg_rc.h"
#include "ParamPage_rc.h"
#include "RadarParamTransfer.h"
#include "VORN_Common.h"

#include <algorithm>

namespace {

const int kCmdModeAttempts = 2;
const int kCmdModeTimeoutMs = 150;
const int kParamTimeoutMs = 2000;

} // namespace

// ON_CONTROL_RANGE routes every id from IDC_RADIO_PARAM to IDC_RADIO_FIRMWARE to OnPageButton, so
// the page buttons need consecutive ids with no other button between them.
BEGIN_MESSAGE_MAP(CVORN_Parm707KT05_RB37ToolDlg, CDialogEx)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_BTN_REFRESH, &CVORN_Parm707KT05_RB37ToolDlg::OnBnClickedRefresh)
    ON_BN_CLICKED(IDC_BTN_CONNECT, &CVORN_Parm707KT05_RB37ToolDlg::OnBnClickedConnect)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_PARAM, IDC_RADIO_FIRMWARE, &CVORN_Parm707KT05_RB37ToolDlg::OnPageButton)
    ON_MESSAGE(WM_DEVICE_LINK_LOST, &CVORN_Parm707KT05_RB37ToolDlg::OnDeviceLinkLost)
END_MESSAGE_MAP()

CVORN_Parm707KT05_RB37ToolDlg::CVORN_Parm707KT05_RB37ToolDlg(CWnd* parent)
    : CDialogEx(IDD_MAIN_DIALOG, parent),
      m_hIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(128))),
      m_dScale(1.0),
      m_nBaudRate(115200),
      m_hDevice(nullptr),
      m_bPortOpen(false),
      m_pLogFile(nullptr)
{
    // Fills the set before LoadAppSettings, which replaces DataType only if the configuration has
    // one.
    InitRadarParam(&m_RadarParam);
}

CVORN_Parm707KT05_RB37ToolDlg::~CVORN_Parm707KT05_RB37ToolDlg()
{
    // A window still open here (a test that never closed it) goes first, so
    // that its shut-down runs while the members are alive.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CVORN_Parm707KT05_RB37ToolDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CString caption;
    GetWindowText(caption);
    wchar_t module[260] = L"";
    // Starts empty, so a module without version information still gives a valid title, ending in
    // "(v)".
    wchar_t version[260] = L"";
    GetModuleFileNameW(nullptr, module, 260);
    GetFileVersionW(module, version, 260);
    CString title;
    title.Format(L"%s(v%s)", (LPCWSTR)caption, version);
    SetWindowText(title);

    LoadAppSettings();
    SetDlgItemInt(IDC_EDIT_BAUDRATE, static_cast<UINT>(m_nBaudRate), TRUE);

    m_hDevice = VORN_Interface_RadarDevice_Serial_Create();
    // The pages get the handle and the parameter set before Create, because Create already runs
    // their initialisation.
    m_dlgParamSetting.m_hDevice = m_hDevice;
    m_dlgParamSetting.m_pRadarParam = &m_RadarParam;
    m_dlgObjectInfo.m_hDevice = m_hDevice;
    m_dlgObjectInfo.m_pRadarParam = &m_RadarParam;
    m_dlgDataProcess.m_hDevice = m_hDevice;
    m_dlgDataProcess.m_pRadarParam = &m_RadarParam;

    CRect pageArea;
    GetDlgItem(IDC_STATIC_PAGE_AREA)->GetWindowRect(&pageArea);
    // Child windows are placed in client coordinates, but GetWindowRect gives screen coordinates.
    ScreenToClient(&pageArea);
    m_dlgParamSetting.Create(IDD_PARAM_SETTING, this);
    m_dlgParamSetting.MoveWindow(&pageArea, TRUE);
    m_dlgObjectInfo.Create(IDD_OBJECT_INFO, this);
    m_dlgObjectInfo.MoveWindow(&pageArea, TRUE);
    m_dlgDataProcess.Create(IDD_DATA_PROCESS, this);
    m_dlgDataProcess.MoveWindow(&pageArea, TRUE);
    m_dlgDownload.Create(m_hWnd, L"DownloadDlg", 0x56000000, 0x100);
    ::MoveWindow(m_dlgDownload.GetHWND(), pageArea.left, pageArea.top, pageArea.Width(), pageArea.Height(), FALSE);

    GetDlgItem(IDC_STATIC_PAGE_AREA)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_STATIC_VERSION)->ShowWindow(SW_HIDE);
    CheckRadioButton(IDC_RADIO_PARAM, IDC_RADIO_FIRMWARE, IDC_RADIO_PARAM);
    m_dlgParamSetting.ShowWindow(SW_HIDE);
    m_dlgObjectInfo.ShowWindow(SW_HIDE);
    m_dlgDataProcess.ShowWindow(SW_HIDE);
    m_dlgDownload.ShowWindow(false, true);
    m_dlgParamSetting.ShowWindow(SW_SHOW);

    m_pLogFile = OpenRunLogFile();
    // Registered even when the file could not be opened: LogFileSink ignores a null stream.
    DbgOutputAddCallback(LogFileSink, m_pLogFile);
    DbgOutputSetTag(nullptr, 0);
    DbgOutputSetTimeType(1);
    DbgOutputSetIncludePIDTID(0);

    OnBnClickedRefresh();

    // Every window and page exists now: the layout is recorded as it is.
    m_ResizeTool.Attach(m_hWnd);
    CRect client;
    GetClientRect(&client);
    // Remembered so that OnSize can recognise a message that repeats this size.
    m_sizeLaidOut = client.Size();
    return TRUE;
}

void CVORN_Parm707KT05_RB37ToolDlg::OnSize(UINT type, int cx, int cy)
{
    CDialogEx::OnSize(type, cx, cy);
    if (type == SIZE_MINIMIZED || type == SIZE_MAXHIDE)
        return;
    // Restoring a minimised window repeats the size it had: nothing to redo.
    if (m_ResizeTool.m_bAttached && cx == m_sizeLaidOut.cx && cy == m_sizeLaidOut.cy)
        return;
    double sx = 1.0, sy = 1.0;
    // On failure the size is not recorded, so the next message with the same size tries again.
    if (!m_ResizeTool.Resize(cx, cy, &sx, &sy))
        return;
    m_sizeLaidOut = CSize(cx, cy);
    // The smaller factor keeps the charts within both directions: 1.5 in width and 1.2 in height
    // give 1.2.
    m_dScale = std::min(sx, sy);
    m_dlgObjectInfo.m_dScale = m_dScale;
    m_dlgObjectInfo.InitWaveWnd();
    m_dlgDataProcess.m_dScale = m_dScale;
    m_dlgDataProcess.InitWaveWnd();
}

void CVORN_Parm707KT05_RB37ToolDlg::OnClose()
{
    EndDialog(IDCANCEL);
    Default();
}

// The shut-down sits here and not in OnClose, so it also runs when the window is destroyed without
// being closed, as the destructor does. The order matters: the pages use the device handle, so
// they go first; then the link is ended, and only then is the handle destroyed.
void CVORN_Parm707KT05_RB37ToolDlg::OnDestroy()
{
    CDialogEx::OnDestroy();
    // Each page writes its settings as its window goes.
    m_dlgParamSetting.DestroyWindow();
    m_dlgObjectInfo.DestroyWindow();
    m_dlgDataProcess.DestroyWindow();
    if (VORN_Interface_RadarDevice_IsConnected(m_hDevice)) {
        int functionModeSet = 0;
        DisconnectDevice(&functionModeSet);
    }
    VORN_Interface_RadarDevice_Serial_Destroy(m_hDevice);
    m_hDevice = nullptr;
    // The edit control can still be read, since a parent gets WM_DESTROY before its children are
    // destroyed.
    m_nBaudRate = static_cast<int>(GetDlgItemInt(IDC_EDIT_BAUDRATE, nullptr, TRUE));
    SaveBaudRate();
    // The callback is removed before fclose, so that no late text is written to a closed stream.
    DbgOutputDelCallback(LogFileSink);
    if (m_pLogFile)
        fclose(m_pLogFile);
    m_pLogFile = nullptr;
}

// A missing or empty attribute leaves the value as it was: 115200 for the baud rate, and what
// InitRadarParam set for the data type.
void CVORN_Parm707KT05_RB37ToolDlg::LoadAppSettings()
{
    XMLNode app = GetAppConfigNode();
    const char* baud = app.GetAttributeValue("BaudRate");
    if (baud && *baud)
        DigtalStringToValue(baud, static_cast<int>(strlen(baud)), &m_nBaudRate, VALUE_TYPE_INT32);
    const char* dataType = app.GetAttributeValue("DataType");
    if (dataType && *dataType)
        DigtalStringToValue(dataType, static_cast<int>(strlen(dataType)), &m_RadarParam.DataType, VALUE_TYPE_UINT32);
}

void CVORN_Parm707KT05_RB37ToolDlg::SaveBaudRate()
{
    XMLNode app = GetAppConfigNode();
    app.SetAttributeInt("BaudRate", m_nBaudRate);
    SaveAppConfig();
}

// Rebuilds the port list. Each entry carries its port number as item data, "COM12" for instance
// 12, and connecting uses that number instead of the text.
void CVORN_Parm707KT05_RB37ToolDlg::OnBnClickedRefresh()
{
    CComboBox* ports = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_PORT));
    ports->ResetContent();
    CPtrListCtrl names;
    EnumSerialPortNameW(&names);
    for (int i = 0; i < names.GetCount(); ++i) {
        const wchar_t* name = static_cast<const wchar_t*>(names.GetAt(i));
        // The number after "COM"; a name too short for one gives port 0.
        int number = wcslen(name) > 3 ? _wtoi(name + 3) : 0;
        int index = ports->AddString(name);
        // AddString returns a negative value on failure. The returned index is used, not i,
        // because the two need not match, for example in a sorted list.
        if (index >= 0)
            ports->SetItemData(index, static_cast<DWORD_PTR>(number));
    }
    FreeSerialPortNameA(&names);
    // With an empty list nothing gets selected, and Connect then reports that there is no device.
    ports->SetCurSel(0);
}

void CVORN_Parm707KT05_RB37ToolDlg::OnBnClickedConnect()
{
    CWaitCursor wait;
    m_nBaudRate = static_cast<int>(GetDlgItemInt(IDC_EDIT_BAUDRATE, nullptr, TRUE));
    CString caption = AfxLoadText(IDS_CAPTION_ERROR);
    if (VORN_Interface_RadarDevice_IsConnected(m_hDevice)) {
        m_dlgObjectInfo.StopRealtimeShow();
        m_dlgDataProcess.StopScan();
        int functionModeSet = 0;
        DisconnectDevice(&functionModeSet);
        if (!functionModeSet)
            MessageBox(AfxLoadText(IDS_SET_FUNCTION_MODE_FAILED), caption, MB_ICONERROR);
        SetDlgItemText(IDC_BTN_CONNECT, AfxLoadText(IDS_CONNECT));
    } else {
        CComboBox* ports = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_PORT));
        int selection = ports->GetCurSel();
        DWORD_PTR data = selection >= 0 ? ports->GetItemData(selection) : static_cast<DWORD_PTR>(-1);
        if (selection < 0 || data == static_cast<DWORD_PTR>(CB_ERR)) {
            MessageBox(AfxLoadText(IDS_NO_DEVICE), caption, MB_ICONERROR | MB_TOPMOST);
        } else {
            // A replay runs without a module, and its end switches the
            // module's mode on this handle: it must not do so in the middle
            // of the connect sequence. The connect resets the page anyway.
            m_dlgDataProcess.StopScan();
            int modeSwitched = 0;
            if (!ConnectDevice(static_cast<int>(data), m_nBaudRate, &modeSwitched)) {
                MessageBox(AfxLoadText(IDS_OPEN_DEVICE_FAILED), caption, MB_ICONERROR | MB_TOPMOST);
            } else {
                if (!modeSwitched)
                    MessageBox(AfxLoadText(IDS_SET_DATA_TRANSFER_FAILED), caption, MB_ICONERROR);
                SetDlgItemText(IDC_BTN_CONNECT, AfxLoadText(IDS_DISCONNECT));
            }
        }
    }
    wait.Restore();
    SaveBaudRate();
}

// Returns 0 only when the port cannot be opened. A failed switch to data transfer is reported
// through modeSwitched alone, with the connection kept.
int CVORN_Parm707KT05_RB37ToolDlg::ConnectDevice(int portNumber, int baudRate, int* modeSwitched)
{
    if (!VORN_Interface_RadarDevice_Serial_OpenByPortNum(m_hDevice, portNumber, baudRate, kCmdModeAttempts, 1, 1, 1,
                                                         kCmdModeTimeoutMs))
        return 0;
    // Records that this window opened the port; OnDeviceLinkLost needs it to tell a real loss from
    // a late report.
    m_bPortOpen = true;
    CBaseStringA version, serial;
    VORN_Interface_RadarDevice_GetVersion(m_hDevice, &version);
    VORN_Interface_RadarDevice_GetSerialNumber(m_hDevice, &serial);
    CString label;
    label.Format(L"Version\uFF1A%s\r\nSN:%s", (LPCWSTR)AfxCodePageToWide(CP_THREAD_ACP, version.GetString()),
                 (LPCWSTR)AfxCodePageToWide(CP_THREAD_ACP, serial.GetString()));
    GetDlgItem(IDC_STATIC_VERSION)->ShowWindow(SW_SHOW);
    SetDlgItemText(IDC_STATIC_VERSION, label);

    // The open left the module in command mode.
    ReadSetting_RadarOperatorConfig(m_hDevice, &m_RadarParam);
    m_dlgParamSetting.UpdateControls();
    for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
        // The page keeps its own copies of the thresholds, so they are refreshed from the set just
        // read before the charts are reset.
        m_dlgObjectInfo.m_dTriggerThreshold[i] = m_RadarParam.TriggerGateThreshold[i];
        m_dlgObjectInfo.m_dHoldThreshold[i] = m_RadarParam.HoldGateThreshold[i];
    }
    m_dlgObjectInfo.ResetCharts();
    m_dlgDataProcess.ResetScan();

    *modeSwitched = VORN_Interface_RadarDevice_Protocol_SetDataTransferMode(m_hDevice);
    // Command mode ends only after the configuration has been read and the transfer mode set, as
    // both are exchanged in that mode.
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    return 1;
}

// The return value is always 1; whether the module accepted the setting is told by
// functionModeSet. The port is closed in either case. Callers check that the device is connected
// first.
int CVORN_Parm707KT05_RB37ToolDlg::DisconnectDevice(int* functionModeSet)
{
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, kCmdModeAttempts, kCmdModeTimeoutMs);
    // SetParameter takes parallel arrays of ids and values; with a count of 1, the addresses of
    // two single variables do.
    const unsigned short id = 0x0000;
    const unsigned int value = 100;
    *functionModeSet = VORN_Interface_RadarDevice_Protocol_SetParameter(m_hDevice, CMD_SET_FUNCTION_MODE, 1, &id,
                                                                         &value, kParamTimeoutMs);
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);
    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    m_bPortOpen = false;
    GetDlgItem(IDC_STATIC_VERSION)->ShowWindow(SW_HIDE);
    return 1;
}

LRESULT CVORN_Parm707KT05_RB37ToolDlg::OnDeviceLinkLost(WPARAM, LPARAM)
{
    // Both pages may report the same loss, and a report may come after the
    // port was closed or opened again: those change nothing.
    if (!m_bPortOpen || VORN_Interface_RadarDevice_IsConnected(m_hDevice))
        return 1;
    m_bPortOpen = false;
    // Their workers have ended; this waits for them and resets the pages. A
    // realtime page that reported the loss itself has stopped already (and
    // logged its stop line once).
    if (m_dlgObjectInfo.IsRunning())
        m_dlgObjectInfo.StopRealtimeShow();
    m_dlgDataProcess.StopScan();
    // No function-mode setting: nothing reaches the module.
    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    GetDlgItem(IDC_STATIC_VERSION)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_BTN_CONNECT, AfxLoadText(IDS_CONNECT));
    MessageBox(AfxLoadText(IDS_DEVICE_NOT_CONNECTED), AfxLoadText(IDS_CAPTION_ERROR), MB_ICONERROR);
    return 1;
}

void CVORN_Parm707KT05_RB37ToolDlg::OnPageButton(UINT id)
{
    // All pages are hidden first, so it need not be known which one was visible.
    m_dlgParamSetting.ShowWindow(SW_HIDE);
    m_dlgObjectInfo.ShowWindow(SW_HIDE);
    m_dlgDataProcess.ShowWindow(SW_HIDE);
    m_dlgDownload.ShowWindow(false, true);
    if (id == IDC_RADIO_PARAM)
        m_dlgParamSetting.ShowWindow(SW_SHOW);
    if (id == IDC_RADIO_REALTIME)
        m_dlgObjectInfo.ShowWindow(SW_SHOW);
    if (id == IDC_RADIO_DATA)
        m_dlgDataProcess.ShowWindow(SW_SHOW);
    if (id == IDC_RADIO_FIRMWARE) {
        m_dlgDownload.ShowWindow(true, true);
        if (VORN_Interface_RadarDevice_IsConnected(m_hDevice)) {
            // The firmware page opens the same port through its own handle.
            int functionModeSet = 0;
            // The result is not reported here. Going back to another page does not reconnect; the
            // user has to press Connect again, hence the caption change.
            DisconnectDevice(&functionModeSet);
            SetDlgItemText(IDC_BTN_CONNECT, AfxLoadText(IDS_CONNECT));
        }
    }
}
