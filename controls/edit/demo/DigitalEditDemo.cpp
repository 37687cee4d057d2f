// Shows a numeric field rejecting a key and a value beyond its maximum, so
// that its balloon can be seen (and photographed) on a real display.
// Argument: how long to stay up, in milliseconds (default 4000).
#include "DialogDouble.h"
#include "Dialog.h"
#include "DigitalEdit.h"
#include "DigitalEditDemoResources.h"

#include <cstdlib>

namespace {

class DemoDialog : public CDialog {
public:
    DemoDialog() : CDialog(IDD_DIGITAL_EDIT_DEMO) {}
    CDigitalEdit m_editThreshold;
    CDigitalEdit m_editGate;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_THRESHOLD, m_editThreshold);
        DDX_Control(dx, IDC_GATE, m_editGate);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_editThreshold.m_nNumberType = DIGITAL_EDIT_DOUBLE;
        m_editThreshold.SetMinValue(DigitalEditValue::Double(1.0), 1e-16);
        m_editThreshold.SetMaxValue(DigitalEditValue::Double(90.0), 1e-16);
        m_editGate.m_nNumberType = DIGITAL_EDIT_UINT;
        m_editGate.SetMinValue(DigitalEditValue::UInt(0), 1e-16);
        m_editGate.SetMaxValue(DigitalEditValue::UInt(15), 1e-16);
        SetDlgItemDouble(this, IDC_THRESHOLD, 30.0);
        SetDlgItemInt(IDC_GATE, 8);
        return TRUE;
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    const int stayMs = commandLine && *commandLine ? _wtoi(commandLine) : 4000;
    DemoDialog dlg;
    if (!dlg.Create(IDD_DIGITAL_EDIT_DEMO))
        return 1;
    dlg.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dlg);

    // The user types "a" (rejected), then "95", and tabs on.
    dlg.m_editThreshold.SetFocus();
    dlg.m_editThreshold.SetSel(0, -1);
    for (wchar_t c : {L'a', L'9', L'5'})
        dlg.m_editThreshold.SendMessage(WM_CHAR, c, 1);
    dlg.m_editGate.SetFocus();

    const UINT_PTR quit = ::SetTimer(nullptr, 0, stayMs > 0 ? stayMs : 4000, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == quit)
            break;
        if (::IsDialogMessageW(dlg, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    dlg.DestroyWindow();
    return 0;
}
