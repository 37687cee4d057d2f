#include "ParamSettingDlg.h"

#include "AppConfig.h"
#include "AppStrings_rc.h"
#include "DeviceLinkLost.h"
#include "DialogDouble.h"
#include "ParamFile.h"
#include "ParamFileChoice.h"
#include "ParamKeys.h"
#include "RadarParamTransfer.h"

#include <cmath>
#include <stdint.h>

namespace {

const int kCmdModeAttempts = 2;
const int kCmdModeTimeoutMs = 150;
const double kLimitTolerance = 1e-16;
const double kThresholdMinDb = 1.0;
const double kThresholdMaxDb = 90.0;
const uint32_t kGateMaxLimit = 15;
// Paths live in buffers of MAX_PATH characters with the terminator.
const int kMaxPathLength = MAX_PATH - 1;

const wchar_t kParamFileFilter[] = L"Radar Parameter Config File(*.xml)|*.xml|All Files (*.*)|*.*||";

// Reading also creates "ParamSetting" when it is not there yet. Without "AppConfig" the result is
// an empty handle, on which loading and saving the keys do nothing.
XMLNode ParamSettingNode()
{
    XMLNode appConfig = GetAppConfigNode();
    return appConfig.IsEmpty() ? XMLNode() : appConfig.GetOrAppendChild("ParamSetting");
}

} // namespace

IMPLEMENT_DYNAMIC(CParamSettingDlg, CDialog)

BEGIN_MESSAGE_MAP(CParamSettingDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_EN_CHANGE(IDC_EDIT_GATE_MAX, &CParamSettingDlg::OnEnChangeGateMax)
    ON_EN_CHANGE(IDC_EDIT_DISAPPEAR_DELAY, &CParamSettingDlg::OnEnChangeDisappearDelay)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_EDIT_TRIGGER_THRESHOLD_00, IDC_EDIT_TRIGGER_THRESHOLD_15,
                     &CParamSettingDlg::OnEnChangeTriggerThreshold)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_EDIT_HOLD_THRESHOLD_00, IDC_EDIT_HOLD_THRESHOLD_15,
                     &CParamSettingDlg::OnEnChangeHoldThreshold)
    ON_BN_CLICKED(IDC_BTN_READ_SENSOR_CONFIG, &CParamSettingDlg::OnBnClickedReadSensorConfig)
    ON_BN_CLICKED(IDC_BTN_SET_SENSOR_CONFIG, &CParamSettingDlg::OnBnClickedSetSensorConfig)
    ON_BN_CLICKED(IDC_BTN_LOAD_CONFIG_FILE, &CParamSettingDlg::OnBnClickedLoadConfigFile)
    ON_BN_CLICKED(IDC_BTN_SAVE_CONFIG_FILE, &CParamSettingDlg::OnBnClickedSaveConfigFile)
END_MESSAGE_MAP()

CParamSettingDlg::CParamSettingDlg(CWnd* parent) : CDialog(IDD_PARAM_SETTING, parent) {}

// The window cannot be left to the base class destructor: by then the base message map would be in
// force, and OnDestroy of this class, which saves the record, would not run.
CParamSettingDlg::~CParamSettingDlg()
{
    // A window still open here goes first, so that its shut-down runs while
    // the edits are alive.
    if (m_hWnd)
        DestroyWindow();
}

void CParamSettingDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT_GATE_MAX, m_editGateMax);
    DDX_Control(dx, IDC_EDIT_DISAPPEAR_DELAY, m_editDisappearDelay);
    // Each edit is reached as first id plus gate, so the resource ids must run without gaps. The
    // threshold change handlers undo the same sum.
    for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
        DDX_Control(dx, IDC_EDIT_TRIGGER_THRESHOLD_00 + i, m_editTriggerThreshold[i]);
        DDX_Control(dx, IDC_EDIT_HOLD_THRESHOLD_00 + i, m_editHoldThreshold[i]);
    }
}

BOOL CParamSettingDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the edit members to their controls.
    CDialog::OnInitDialog();

    m_editGateMax.m_nNumberType = DIGITAL_EDIT_UINT;
    m_editGateMax.SetMinValue(DigitalEditValue::UInt(0), kLimitTolerance);
    m_editGateMax.SetMaxValue(DigitalEditValue::UInt(kGateMaxLimit), kLimitTolerance);
    // The delay is an unsigned field: negative text is refused at the key,
    // and text beyond the 32-bit range is replaced by the limit.
    m_editDisappearDelay.m_nNumberType = DIGITAL_EDIT_UINT;
    m_editDisappearDelay.SetMinValue(DigitalEditValue::UInt(0), kLimitTolerance);
    m_editDisappearDelay.SetMaxValue(DigitalEditValue::UInt(UINT32_MAX), kLimitTolerance);
    for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
        for (CDigitalEdit* edit : {&m_editTriggerThreshold[i], &m_editHoldThreshold[i]}) {
            edit->m_nNumberType = DIGITAL_EDIT_DOUBLE;
            edit->SetMinValue(DigitalEditValue::Double(kThresholdMinDb), kLimitTolerance);
            edit->SetMaxValue(DigitalEditValue::Double(kThresholdMaxDb), kLimitTolerance);
        }
    }

    // The limits are in place before the first value is shown. Keys missing from the configuration
    // leave the record as the owner lent it.
    LoadParamKeys(ParamSettingNode());
    UpdateControls();
    return TRUE;
}

void CParamSettingDlg::LoadParamKeys(const XMLNode& element)
{
    ::LoadParamKeys(element, m_pRadarParam);
}

// The leading :: reaches the free function; without it the name would mean this member. The handle
// comes by value because the free function takes a non-const reference.
void CParamSettingDlg::SaveParamKeys(XMLNode element)
{
    ::SaveParamKeys(element, m_pRadarParam);
}

void CParamSettingDlg::UpdateControls()
{
    // The record is lent before the window exists, so having one does not imply the other.
    if (!m_pRadarParam || !m_hWnd)
        return;
    // Both fields are unsigned: a GateMax of 4294967295 from a file shows as
    // that number, as it is sent.
    SetDlgItemInt(IDC_EDIT_GATE_MAX, m_pRadarParam->GateMax, FALSE);
    SetDlgItemInt(IDC_EDIT_DISAPPEAR_DELAY, m_pRadarParam->ObjectDisappearDelayTime, FALSE);
    for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
        SetDlgItemDouble(this, IDC_EDIT_TRIGGER_THRESHOLD_00 + i, m_pRadarParam->TriggerGateThreshold[i]);
        SetDlgItemDouble(this, IDC_EDIT_HOLD_THRESHOLD_00 + i, m_pRadarParam->HoldGateThreshold[i]);
    }
}

void CParamSettingDlg::OnClose()
{
    // Ends the dialog directly, because OnCancel is overridden to do nothing and a close routed
    // through IDCANCEL would have no effect.
    EndDialog(IDCANCEL);
    Default();
}

void CParamSettingDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The values come from the record and not from the edits, so it does not matter that the
    // window is already going. SaveAppConfig has to come last, or the keys set here would miss the
    // file.
    XMLNode element = ParamSettingNode();
    SaveParamKeys(element);
    SaveAppConfig();
}

void CParamSettingDlg::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    // The record is shared and may have changed while the page was hidden.
    if (show)
        UpdateControls();
}

uint32_t CParamSettingDlg::ReadUnsignedField(int id) const
{
    // The edit's own reading of its text, which it has left in canonical
    // form: the number shown is the number stored.
    const double value = GetDlgItemDouble(m_hWnd, id);
    // Written as a negated comparison so that NaN ends as 0 too; value <= 0.0 would let it through
    // to llround.
    if (!(value > 0.0))
        return 0;
    // Keeps the cast below in range: 4294967294.6 rounds to 4294967295, which still fits, while
    // larger values stop here.
    if (value >= 4294967295.0)
        return UINT32_MAX;
    return static_cast<uint32_t>(std::llround(value));
}

void CParamSettingDlg::OnEnChangeGateMax()
{
    if (m_pRadarParam)
        m_pRadarParam->GateMax = ReadUnsignedField(IDC_EDIT_GATE_MAX);
}

void CParamSettingDlg::OnEnChangeDisappearDelay()
{
    if (m_pRadarParam)
        m_pRadarParam->ObjectDisappearDelayTime = ReadUnsignedField(IDC_EDIT_DISAPPEAR_DELAY);
}

void CParamSettingDlg::OnEnChangeTriggerThreshold(UINT id)
{
    // The id minus the first id is the gate, so the fourth edit stores slot 3. The message map
    // passes only the ids from 00 to 15, which bounds the index.
    if (m_pRadarParam)
        m_pRadarParam->TriggerGateThreshold[id - IDC_EDIT_TRIGGER_THRESHOLD_00] = GetDlgItemDouble(this, id);
}

void CParamSettingDlg::OnEnChangeHoldThreshold(UINT id)
{
    if (m_pRadarParam)
        m_pRadarParam->HoldGateThreshold[id - IDC_EDIT_HOLD_THRESHOLD_00] = GetDlgItemDouble(this, id);
}

void CParamSettingDlg::ShowBox(UINT textId, UINT captionId, UINT icon)
{
    CString text, caption;
    text.LoadString(textId);
    caption.LoadString(captionId);
    MessageBox(text, caption, icon);
}

void CParamSettingDlg::OnBnClickedReadSensorConfig()
{
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, kCmdModeAttempts, kCmdModeTimeoutMs);
    const int result = ReadSetting_RadarOperatorConfig(m_hDevice, m_pRadarParam);
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);

    if (result == RADAR_TRANSFER_NOT_CONNECTED) {
        ShowBox(IDS_DEVICE_NOT_CONNECTED, IDS_CAPTION_ERROR, MB_ICONERROR);
    } else if (result == RADAR_TRANSFER_OK) {
        UpdateControls();
        ShowBox(IDS_READ_PARAM_SUCCEEDED, IDS_CAPTION_SUCCESS, MB_ICONINFORMATION);
    } else {
        ShowBox(IDS_READ_PARAM_FAILED, IDS_CAPTION_ERROR, MB_ICONERROR);
    }
    ReportLinkIfGone();
}

void CParamSettingDlg::OnBnClickedSetSensorConfig()
{
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, kCmdModeAttempts, kCmdModeTimeoutMs);
    const int result = WriteSetting_RadarOperatorConfig(m_hDevice, m_pRadarParam);
    VORN_Interface_RadarDevice_StopCmdMode(m_hDevice);

    if (result == RADAR_TRANSFER_NOT_CONNECTED)
        ShowBox(IDS_DEVICE_NOT_CONNECTED, IDS_CAPTION_ERROR, MB_ICONERROR);
    else if (result == RADAR_TRANSFER_OK)
        ShowBox(IDS_SET_PARAM_SUCCEEDED, IDS_CAPTION_SUCCESS, MB_ICONINFORMATION);
    else
        ShowBox(IDS_SET_PARAM_FAILED, IDS_CAPTION_ERROR, MB_ICONERROR);
    ReportLinkIfGone();
}

void CParamSettingDlg::ReportLinkIfGone()
{
    // The device closes itself when its port goes away: the main window ends
    // the connection (it ignores a report while no port is open).
    if (!VORN_Interface_RadarDevice_IsConnected(m_hDevice)) {
        if (HWND parent = ::GetParent(m_hWnd))
            ::PostMessageW(parent, WM_DEVICE_LINK_LOST, 0, 0);
    }
}

CString CParamSettingDlg::ChooseParamFile(BOOL open)
{
    const std::wstring proposed = ProposedParamFilePath();
    // Opening insists on an existing file. Saving asks before replacing one, and "xml" is added to
    // a typed name that has no extension.
    const DWORD flags = open ? (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY) : (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    CFileDialog dialog(open, open ? nullptr : L"xml", proposed.c_str(), flags, kParamFileFilter, nullptr, 0, TRUE);
    if (dialog.DoModal() != IDOK)
        return CString();   // cancelled: nothing to say
    // A longer path is refused rather than cut: cut, it would name another file.
    CString path = dialog.GetPathName();
    if (path.GetLength() > kMaxPathLength) {
        ShowBox(IDS_PARAM_FILE_PATH_TOO_LONG, IDS_CAPTION_ERROR, MB_ICONERROR);
        return CString();
    }
    return path;
}

void CParamSettingDlg::OnBnClickedLoadConfigFile()
{
    const CString path = ChooseParamFile(TRUE);
    if (path.IsEmpty())
        return;
    // Remembered as soon as it is chosen, so the next dialog proposes this name even if the load
    // below fails.
    RememberParamFile(path);
    ParamFileState state = PARAM_FILE_OK;
    LoadParamFile(path, m_pRadarParam, &state);
    UpdateControls();
    // A file without "RadarParam" is a valid choice that holds nothing; one
    // that cannot be read or is not XML did not load.
    if (state == PARAM_FILE_UNREADABLE || state == PARAM_FILE_MALFORMED)
        ShowBox(IDS_PARAM_FILE_LOAD_FAILED, IDS_CAPTION_ERROR, MB_ICONERROR);
}

void CParamSettingDlg::OnBnClickedSaveConfigFile()
{
    const CString path = ChooseParamFile(FALSE);
    if (path.IsEmpty())
        return;
    RememberParamFile(path);
    const ParamFileSaveResult result = SaveParamFile(path, m_pRadarParam);
    // Only failures are reported. Refused means that what already stands at the path could not be
    // kept and was left alone; a failed write is a different matter and gets its own text.
    if (result == PARAM_SAVE_REFUSED)
        ShowBox(IDS_PARAM_FILE_SAVE_REFUSED, IDS_CAPTION_ERROR, MB_ICONERROR);
    else if (result == PARAM_SAVE_WRITE_FAILED)
        ShowBox(IDS_PARAM_FILE_WRITE_FAILED, IDS_CAPTION_ERROR, MB_ICONERROR);
}
