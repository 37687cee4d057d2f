/*
 * Shows the gate list and reports OK to a listener, while the window itself lives on between uses.
 * OnInitDialog builds the list once; SetGateValue then only rewrites cells. OK, Cancel and the
 * close box all end in ShowWindow(SW_HIDE), and OnShowWindow gives the owner its input back from
 * there, so no way of hiding needs its own code for that.
 */
#include "SensingCollectorDlg.h"

namespace {

// Rows that fit the list's client height, header included: 12 (the header
// takes two).
const int kRowsPerClientHeight = 12;
const int kProgressMax = 100;

}  // namespace

IMPLEMENT_DYNAMIC(CSensingCollectorDlg, CDialog)

BEGIN_MESSAGE_MAP(CSensingCollectorDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CSensingCollectorDlg::CSensingCollectorDlg(CWnd* parent)
    : CDialog(IDD_SENSING_COLLECTOR, parent), m_pListener(nullptr), m_ListenerContext(0)
{
}

CSensingCollectorDlg::~CSensingCollectorDlg()
{
    // The window goes first, while the list it holds is alive.
    if (m_hWnd)
        DestroyWindow();
}

void CSensingCollectorDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST_GATES, m_listGates);
}

BOOL CSensingCollectorDlg::OnInitDialog()
{
    // The base call has to come first: InitList works on m_listGates, which DoDataExchange binds
    // to its control.
    CDialog::OnInitDialog();
    InitList();
    ::SendDlgItemMessageW(m_hWnd, IDC_PROGRESS_COLLECT, PBM_SETRANGE, 0, MAKELPARAM(0, kProgressMax));
    return TRUE;
}

void CSensingCollectorDlg::InitList()
{
    m_listGates.ShowScrollBar(SB_VERT, TRUE);
    CRect client;
    m_listGates.GetClientRect(&client);
    const int width = client.Width() - 3;
    // Integer division: a client height of 250 gives 250 / 12 - 1 = 19 for a row, and 38 for the
    // header.
    const int rowHeight = client.Height() / kRowsPerClientHeight - 1;

    m_listGates.m_Header.m_nFixedHeight = 2 * rowHeight;
    m_imageList.Create(1, rowHeight, ILC_COLOR32 | ILC_MASK, 1, 0);
    m_listGates.SetImageList(&m_imageList, LVSIL_SMALL);

    m_listGates.ModifyStyle(0, LVS_SINGLESEL);
    m_listGates.SetExtendedStyle(m_listGates.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                                 LVS_EX_DOUBLEBUFFER | LVS_EX_SINGLEROW);

    const struct {
        UINT heading;
        double share;
    } columns[] = {
        {IDS_COLUMN_RANGE_GATE, 0.3},
        {IDS_COLUMN_TRIGGER_ENERGY, 0.35},
        {IDS_COLUMN_HOLD_ENERGY, 0.35},
    };
    // The cast drops fractions, so the columns never exceed width: 397 gives 119 + 138 + 138 =
    // 395.
    for (int i = 0; i < 3; ++i)
        m_listGates.InsertColumn(i, AfxLoadText(columns[i].heading), static_cast<int>(width * columns[i].share));

    const int columnCount = m_listGates.GetHeaderCtrl()->GetItemCount();
    for (int gate = 0; gate < CALIB_GATE_COUNT; ++gate) {
        CString text;
        text.Format(L"%d", gate);
        // Rows go in by ascending index, so row number and gate number stay equal; after a failed
        // insert the remaining gates get no row.
        if (m_listGates.InsertItem(gate, text) < 0)
            break;
        for (int column = 1; column <= 2 && column < columnCount; ++column)
            m_listGates.SetItemTextDefaultColors(gate, column, L"0.00");
    }
}

void CSensingCollectorDlg::SetGateValue(int gate, double trigger, double hold)
{
    CString text;
    // Rounding keeps the sign, so -0.004 shows as "-0.00".
    text.Format(L"%.2f", trigger);
    m_listGates.SetItemTextDefaultColors(gate, 1, text);
    text.Format(L"%.2f", hold);
    m_listGates.SetItemTextDefaultColors(gate, 2, text);
}

void CSensingCollectorDlg::OnOK()
{
    // Hiding comes before the listener is told: OnShowWindow has then enabled the owner, so the
    // listener can already work with the main window.
    ShowWindow(SW_HIDE);
    if (m_pListener)
        m_pListener->OnSensingCollectorOK(m_ListenerContext);
}

void CSensingCollectorDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

// The close box takes the Cancel path, so the window is hidden and not destroyed.
void CSensingCollectorDlg::OnClose()
{
    OnCancel();
}

void CSensingCollectorDlg::OnDestroy()
{
    // A list view frees its image lists with its window unless told to share
    // them: take the row-height list back first, so that it is freed once,
    // here.
    if (m_listGates.m_hWnd)
        m_listGates.SetImageList(nullptr, LVSIL_SMALL);
    m_imageList.DeleteImageList();
    CDialog::OnDestroy();
}

void CSensingCollectorDlg::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    // For this popup GetParent gives its owner, the main window.
    if (CWnd* owner = GetParent())
        owner->EnableWindow(!show);
}
