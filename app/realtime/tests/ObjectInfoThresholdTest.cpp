// The threshold calculation on the page without a module: frames handed to
// the page's frame handler by a thread standing in for the worker, then the
// page's messages pumped. Gate 0's raw energy is 100 x k in frame k, the
// other gates' 1000, so every average is known exactly.
#include "ObjectInfoPageFixture.h"

#include <cmath>
#include <thread>

namespace {

const int kOtherGatesRaw = 1000;   // 36.99 dB trigger, 35.44 dB hold at the default scales

// Gate i takes two bytes, the low one at 3 + 2i and the high one at 4 + 2i, so gate 15 ends in
// byte 34, the last of the 35. A raw value has to lie within 0 to 65535. Frame 200 gives gate 0
// the value 20000, or 0x4E20: byte 3 is 0x20 and byte 4 is 0x4E.
void MakePayload(unsigned char payload[35], int gate0Raw, int otherRaw)
{
    memset(payload, 0, 35);
    for (int i = 0; i < 16; ++i) {
        const int raw = i == 0 ? gate0Raw : otherRaw;
        payload[3 + 2 * i] = static_cast<unsigned char>(raw & 0xFF);
        payload[4 + 2 * i] = static_cast<unsigned char>(raw >> 8);
    }
}

// The mean over frames 1 to 200 of 10 x log10(100 k x scale).
double MeanOfFrames1To200(double scale)
{
    // The decibel values are averaged, not the raw energies. At scale 5.0 this gives about 45.73
    // dB, while the mean raw energy of 10050 converted afterwards would give 47.01 dB, so the two
    // ways cannot be confused. Counting starts at 1 because the logarithm of 0 has no finite
    // value.
    double sum = 0.0;
    for (int k = 1; k <= 200; ++k)
        sum += 10.0 * std::log10(100.0 * k * scale);
    return sum / 200.0;
}

// Two decimals, as in the cells of the dialog's list, so that a calculated mean can be compared
// with the text shown.
std::wstring Formatted(double value)
{
    wchar_t text[32];
    swprintf(text, 32, L"%.2f", value);
    return text;
}

class ObjectInfoThresholdTest : public ObjectInfoPageTest {
protected:
    void SetUp() override
    {
        ObjectInfoPageTest::SetUp();
        CreatePage();
        for (int i = 0; i < 16; ++i) {
            m_page.m_dTriggerThreshold[i] = 30.0;
            m_page.m_dHoldThreshold[i] = 30.0;
        }
    }
    CSensingCollectorDlg& Dlg() { return m_page.m_dlgSensingCollector; }
    HWND DlgItem(int id) { return ::GetDlgItem(Dlg().m_hWnd, id); }
    // Frames first .. last from a worker stand-in; frame k has gate 0 at raw
    // 100 k unless gate0Raw says otherwise. Their messages wait.
    void Frames(int first, int last, int gate0Raw = -1)
    {
        // The join means that every frame has been handled when this returns, while the messages
        // stay queued until the test pumps them. The frame handler must therefore post and not
        // send: a sent message would wait for this thread, which is itself waiting in the join.
        std::thread worker([&] {
            unsigned char payload[35];
            for (int k = first; k <= last; ++k) {
                MakePayload(payload, gate0Raw >= 0 ? gate0Raw : 100 * k, kOtherGatesRaw);
                m_page.OnRealtimeFrame(payload);
            }
        });
        worker.join();
    }
    int Progress() { return (int)SendMessageW(DlgItem(IDC_PROGRESS_COLLECT), PBM_GETPOS, 0, 0); }
    bool OkEnabled() { return ::IsWindowEnabled(DlgItem(IDOK)) != FALSE; }
    std::wstring Cell(int gate, int column) { return std::wstring(Dlg().m_listGates.GetItemText(gate, column)); }
    // The command is sent, not posted, so the button's handler has finished when this returns and
    // its effects can be checked at once.
    void PressDialog(int id) { SendMessageW(Dlg().m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)DlgItem(id)); }
    // The dialog shows the averages of frames 1 to 200 and nothing else.
    void ExpectAveragesOfFrames1To200()
    {
        // 5.0 and 3.5 are the default trigger and hold scales. Gate 0 changes with each frame and
        // exposes a lost, repeated or foreign frame, while gate 15 is constant and checks the
        // plain conversion.
        const double trigger = MeanOfFrames1To200(5.0), hold = MeanOfFrames1To200(3.5);
        EXPECT_NEAR(trigger, Dlg().m_TriggerCollector.GetCurrentAvgValue(0), 1e-9);
        EXPECT_NEAR(hold, Dlg().m_HoldCollector.GetCurrentAvgValue(0), 1e-9);
        EXPECT_EQ(Formatted(trigger), Cell(0, 1));
        EXPECT_EQ(Formatted(hold), Cell(0, 2));
        EXPECT_NEAR(10.0 * std::log10(5000.0), Dlg().m_TriggerCollector.GetCurrentAvgValue(15), 1e-9);
        EXPECT_EQ(L"36.99", Cell(15, 1));
        EXPECT_EQ(L"35.44", Cell(15, 2));
        EXPECT_EQ(100, Progress());
        EXPECT_TRUE(OkEnabled());
    }
};

// Pumps as the tool's modal loop does (the dialog's keys reach it).
void PumpLikeTheTool()
{
    // A message that the translate chain reports as handled is not dispatched again. This is the
    // way by which Esc, pressed in a child control, reaches the dialog.
    PumpPending([](MSG* msg) { return AfxPreTranslateChain(msg, nullptr) != FALSE; });
}

} // namespace

TEST_F(ObjectInfoThresholdTest, CalcThresStartsFromTheWorkingThresholdsWithOkAndApplyDisabled)
{
    // A finished and confirmed calculation first: OK and Apply enabled, 100 %.
    Click(IDC_BTN_CALC_THRES);
    Frames(1, 200);
    PumpPending();
    ASSERT_TRUE(OkEnabled());
    PressDialog(IDOK);
    ASSERT_TRUE(Enabled(IDC_BTN_APPLY_THRES));
    // The OK above made the averages the working thresholds. They go back to 30 so that the cells
    // show whether the second click reads the current thresholds or keeps the old results.
    for (int i = 0; i < 16; ++i)
        m_page.m_dTriggerThreshold[i] = m_page.m_dHoldThreshold[i] = 30.0;

    Click(IDC_BTN_CALC_THRES);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_FALSE(::IsWindowEnabled(m_main)) << "the main window takes no input while it is shown";
    for (int gate = 0; gate < 16; ++gate) {
        EXPECT_EQ(L"30.00", Cell(gate, 1)) << gate;
        EXPECT_EQ(L"30.00", Cell(gate, 2)) << gate;
    }
    EXPECT_EQ(0, Progress());
    EXPECT_FALSE(OkEnabled());
    EXPECT_FALSE(Enabled(IDC_BTN_APPLY_THRES));
    // The click sets the counter to 0, which starts the counting of frames; -1 stands for no
    // calculation.
    EXPECT_EQ(0, m_page.m_nCalibCount);
}

TEST_F(ObjectInfoThresholdTest, OneMessagePerFrameMovesTheProgressAndEnablesOkAtThe200th)
{
    Click(IDC_BTN_CALC_THRES);
    for (int k = 1; k <= 200; ++k) {
        Frames(k, k);
        PumpPending();
        if (k == 1 || k == 2 || k == 199 || k == 200) {
            // Integer division drops the half: frames 1 and 2 give 0 and 1, and frames 199 and 200
            // give 99 and 100.
            EXPECT_EQ(k / 2, Progress()) << "frame " << k;
            EXPECT_EQ(k == 200, OkEnabled()) << "frame " << k;
        }
    }
    ExpectAveragesOfFrames1To200();
}

// 200 frames while the UI thread is busy: one update message waits for all
// of them, and still each frame reaches the averages once.
TEST_F(ObjectInfoThresholdTest, FramesThatOutrunTheUiAreEachAveragedOnce)
{
    Click(IDC_BTN_CALC_THRES);
    Frames(1, 200);
    EXPECT_EQ(1, DispatchUpdateMessages(m_page.m_hWnd));
    PumpPending();
    ExpectAveragesOfFrames1To200();
    // Handled, the message lets the next frame post again.
    Frames(201, 201, 60000);
    EXPECT_EQ(1, DispatchUpdateMessages(m_page.m_hWnd));
}

TEST_F(ObjectInfoThresholdTest, AMessagePendingWhenCalcThresIsClickedFeedsNothing)
{
    // Raw 60000 is far above gate 0's other values, about 54.77 dB at scale 5.0, so even one stray
    // addition would move the average beyond the tolerance of 1e-9.
    Frames(1, 1, 60000);   // no calculation yet; its message waits
    Click(IDC_BTN_CALC_THRES);
    PumpPending();
    EXPECT_EQ(0, Progress());
    EXPECT_EQ(L"30.00", Cell(0, 1));
    // An empty collector reports 0. The 30.00 in the cell is the working threshold that was put
    // there at the click, not an average.
    EXPECT_EQ(0.0, Dlg().m_TriggerCollector.GetCurrentAvgValue(0)) << "nothing added";
    Frames(1, 200);
    PumpPending();
    ExpectAveragesOfFrames1To200();
}

TEST_F(ObjectInfoThresholdTest, ACancelledCalculationFeedsNothingIntoTheNext)
{
    Click(IDC_BTN_CALC_THRES);
    Frames(1, 150, 60000);
    PumpPending();
    EXPECT_EQ(75, Progress());
    PressDialog(IDCANCEL);
    // If these ten messages were counted in the next calculation, its progress would stand at 5
    // before its first frame.
    Frames(151, 160, 60000);   // its messages still wait when the next one starts
    Click(IDC_BTN_CALC_THRES);
    PumpPending();
    EXPECT_EQ(0, Progress());
    Frames(1, 200);
    PumpPending();
    ExpectAveragesOfFrames1To200();
}

TEST_F(ObjectInfoThresholdTest, FramesAfterThe200thLeaveTheDialogAsItIs)
{
    Click(IDC_BTN_CALC_THRES);
    Frames(1, 200);
    PumpPending();
    Frames(201, 230, 60000);
    PumpPending();
    ExpectAveragesOfFrames1To200();
    // The counter takes one step past 200 and stays there, however many frames follow, so later
    // frames can be told from the 200 that count.
    EXPECT_EQ(201, m_page.m_nCalibCount);
}

TEST_F(ObjectInfoThresholdTest, OkMakesTheAveragesTheWorkingThresholdsAndTheChartsLines)
{
    Click(IDC_BTN_CALC_THRES);
    Frames(1, 200);
    PumpPending();
    // Taken before OK is pressed, so that the check below compares the counter with its own
    // earlier value.
    const int counter = m_page.m_nCalibCount;
    PressDialog(IDOK);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_TRUE(::IsWindowEnabled(m_main));
    EXPECT_TRUE(Enabled(IDC_BTN_APPLY_THRES));
    EXPECT_EQ(counter, m_page.m_nCalibCount) << "OK leaves the counter";
    EXPECT_NEAR(MeanOfFrames1To200(5.0), m_page.m_dTriggerThreshold[0], 1e-9);
    EXPECT_NEAR(MeanOfFrames1To200(3.5), m_page.m_dHoldThreshold[0], 1e-9);
    const std::vector<double> trigger = LastFrame(m_page.m_EnergyWaveWnd.m_Waves[1].Buffer);
    const std::vector<double> hold = LastFrame(m_page.m_EnergyWaveWnd.m_Waves[2].Buffer);
    ASSERT_EQ(16u, trigger.size());
    ASSERT_EQ(16u, hold.size());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m_page.m_dTriggerThreshold[i], trigger[i]) << i;
        EXPECT_EQ(m_page.m_dHoldThreshold[i], hold[i]) << i;
    }
    EXPECT_NEAR(10.0 * std::log10(3500.0), hold[15], 1e-9);
    // A freshly initialised record serves as the reference, since OK changes the page's thresholds
    // and the chart but must leave m_param as it was set up.
    const tagRadarParam untouched = [] { tagRadarParam p{}; InitRadarParam(&p); return p; }();
    EXPECT_EQ(untouched.TriggerGateThreshold[0], m_param.TriggerGateThreshold[0]) << "the record waits for Apply";
}

TEST_F(ObjectInfoThresholdTest, CancelEscAndTheCloseBoxOnlyHide)
{
    enum Way { kCancel, kEsc, kCloseBox };
    for (Way way : {kCancel, kEsc, kCloseBox}) {
        SCOPED_TRACE(way);
        Click(IDC_BTN_CALC_THRES);
        Frames(1, 200);
        PumpPending();
        // The trigger line is captured after the calculation has finished and before the dialog
        // closes, so a change made by the closing itself would be seen.
        const std::vector<double> before = LastFrame(m_page.m_EnergyWaveWnd.m_Waves[1].Buffer);
        if (way == kCancel) {
            PressDialog(IDCANCEL);
        } else if (way == kEsc) {
            ::SetFocus(Dlg().m_listGates.m_hWnd);
            // The key is posted so that it passes through the message queue and the translate
            // chain. A sent message would go straight to the list control and skip both.
            PostMessageW(Dlg().m_listGates.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
            PumpLikeTheTool();
        } else {
            SendMessageW(Dlg().m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        EXPECT_FALSE(Dlg().IsWindowVisible());
        EXPECT_TRUE(::IsWindowEnabled(m_main));
        EXPECT_FALSE(Enabled(IDC_BTN_APPLY_THRES));
        EXPECT_EQ(30.0, m_page.m_dTriggerThreshold[0]);
        EXPECT_EQ(before, LastFrame(m_page.m_EnergyWaveWnd.m_Waves[1].Buffer));
    }
}

TEST_F(ObjectInfoThresholdTest, OkTakesOnlyTheGatesThatHaveARow)
{
    Click(IDC_BTN_CALC_THRES);
    Frames(1, 200);
    PumpPending();
    // Rows are deleted from the bottom up, so that each remaining row's index still equals its
    // gate number. Deleting row 12 first would move gate 13 into its place. With 12 rows left, OK
    // takes gates 0 to 11.
    for (int gate = 15; gate >= 12; --gate)
        Dlg().m_listGates.DeleteItem(gate);
    PressDialog(IDOK);
    EXPECT_NEAR(MeanOfFrames1To200(5.0), m_page.m_dTriggerThreshold[0], 1e-9);
    EXPECT_NEAR(10.0 * std::log10(5000.0), m_page.m_dTriggerThreshold[11], 1e-9);
    for (int gate = 12; gate < 16; ++gate) {
        EXPECT_EQ(30.0, m_page.m_dTriggerThreshold[gate]) << gate;
        EXPECT_EQ(30.0, m_page.m_dHoldThreshold[gate]) << gate;
    }
}

TEST_F(ObjectInfoThresholdTest, HidingThePageHidesTheDialogAndEndsTheCalculation)
{
    Click(IDC_BTN_CALC_THRES);
    Frames(1, 20);
    PumpPending();
    m_page.ShowWindow(SW_HIDE);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_TRUE(::IsWindowEnabled(m_main));
    EXPECT_EQ(-1, m_page.m_nCalibCount);
    // Frames that arrive after the page was hidden must leave the counter at -1, so that they do
    // not bring the dropped calculation back to life.
    Frames(21, 30);
    PumpPending();
    EXPECT_EQ(-1, m_page.m_nCalibCount);
}
