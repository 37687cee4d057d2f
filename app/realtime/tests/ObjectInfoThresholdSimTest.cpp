// The threshold calculation and Apply Thres. through a real COM port onto the
// simulated module.
#include "ObjectInfoPageFixture.h"

#include "AppStrings_rc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Pumps until done() or the time-out, asking done() after every message: the
// stream may post faster than a slowed-down UI thread (heap checking) handles
// its messages, and the queue would then never run dry.
bool PumpEachUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

class ObjectInfoThresholdSimTest : public ObjectInfoPageSimTest {
protected:
    CSensingCollectorDlg& Dlg() { return m_page.m_dlgSensingCollector; }
    HWND DlgItem(int id) { return ::GetDlgItem(Dlg().m_hWnd, id); }
    bool OkEnabled() { return ::IsWindowEnabled(DlgItem(IDOK)) != FALSE; }
    std::wstring Cell(int gate, int column) { return std::wstring(Dlg().m_listGates.GetItemText(gate, column)); }
    void PressDialog(int id) { SendMessageW(Dlg().m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)DlgItem(id)); }
    // The working thresholds that a constant raw energy of 1000 gives.
    void SetWorkingThresholdsOfRaw1000()
    {
        for (int i = 0; i < 16; ++i) {
            m_page.m_dTriggerThreshold[i] = 10.0 * std::log10(5000.0);
            m_page.m_dHoldThreshold[i] = 10.0 * std::log10(3500.0);
        }
    }
};

} // namespace

TEST_F(ObjectInfoThresholdSimTest, ConstantEnergyCalculatesItsThresholdsAndAPageSwitchDropsThem)
{
    Connect();
    // 200 frames in 2 s: a pace the page keeps up with also under heap checking.
    ASSERT_TRUE(m_sim.Ok("config framerate 100"));
    ASSERT_TRUE(m_sim.Ok("scene constant 1000"));
    CreatePage();
    ASSERT_TRUE(Enabled(IDC_BTN_CALC_THRES));
    Click(IDC_BTN_CALC_THRES);
    ASSERT_TRUE(PumpEachUntil([&] { return OkEnabled(); }, 30000));
    for (int gate = 0; gate < 16; ++gate) {
        EXPECT_EQ(L"36.99", Cell(gate, 1)) << gate;
        EXPECT_EQ(L"35.44", Cell(gate, 2)) << gate;
    }
    PressDialog(IDOK);
    EXPECT_TRUE(Enabled(IDC_BTN_APPLY_THRES));
    EXPECT_NEAR(36.9897, m_page.m_dTriggerThreshold[7], 5e-5);

    m_page.ShowWindow(SW_HIDE);
    m_page.ShowWindow(SW_SHOW);
    EXPECT_EQ(m_param.TriggerGateThreshold[7], m_page.m_dTriggerThreshold[7]) << "the record's again";
    EXPECT_EQ(m_param.HoldGateThreshold[7], m_page.m_dHoldThreshold[7]);
    EXPECT_FALSE(Enabled(IDC_BTN_APPLY_THRES));
}

TEST_F(ObjectInfoThresholdSimTest, ApplyWritesTheRecordRestartsTheShowAndReportsTheResult)
{
    struct Case {
        const char* fault;
        const wchar_t* text;
        const wchar_t* caption;
        UINT icon;
        bool restarts;
    };
    const Case cases[] = {
        {nullptr, L"Succeed setting threshold", L"Success", MB_ICONINFORMATION, true},
        {"fault refuse 0x0007", L"Failed to set threshold", L"Error", MB_ICONERROR, true},
        // The link lost while the show runs, after the calculation's OK.
        {"fault drop 1500", L"Device Not Connected", L"Error", MB_ICONERROR, false},
    };
    const std::string opening = " 0x00FF 0x0062 0x00FE";
    uint16_t ids[RADAR_PARAM_COUNT];
    BuildRadarParamIds(ids);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "no fault");
        Connect();
        // Nine parameters a write: 37 take five writes, the 32 thresholds
        // alone would take four. Learnt at the worker's command-mode start.
        ASSERT_TRUE(m_sim.Ok("config buffersize 66"));
        // Integers the module does not hold yet.
        m_param.GateMax = 7;
        m_param.TakeEffectFrameCount = 3;
        m_param.LoseEffectFrameCount = 11;
        m_param.ObjectDisappearDelayTime = 12;
        CreatePage();
        const std::string before = WaitForCommandsEndingWith(opening);
        ASSERT_EQ("abd", SimState("report"));
        SetWorkingThresholdsOfRaw1000();
        const tagRadarParam recordBefore = m_param;
        m_modal.messageBoxes.clear();
        if (c.fault) {
            ASSERT_TRUE(m_sim.Ok(c.fault));
        }

        Click(IDC_BTN_APPLY_THRES);
        // The record holds them in every case, and nothing else changed in it.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m_page.m_dTriggerThreshold[i], m_param.TriggerGateThreshold[i]) << i;
            EXPECT_EQ(m_page.m_dHoldThreshold[i], m_param.HoldGateThreshold[i]) << i;
        }
        EXPECT_NEAR(36.9897, m_param.TriggerGateThreshold[3], 5e-5);
        EXPECT_NEAR(35.4407, m_param.HoldGateThreshold[12], 5e-5);
        tagRadarParam others = m_param;
        std::copy(recordBefore.TriggerGateThreshold, recordBefore.TriggerGateThreshold + 16, others.TriggerGateThreshold);
        std::copy(recordBefore.HoldGateThreshold, recordBefore.HoldGateThreshold + 16, others.HoldGateThreshold);
        EXPECT_EQ(0, memcmp(&recordBefore, &others, sizeof others)) << "Apply changed more than the thresholds";
        ASSERT_FALSE(m_modal.messageBoxes.empty());
        const AfxMessageBoxRequest& box = m_modal.messageBoxes.back();
        EXPECT_EQ(c.text, std::wstring(box.text));
        EXPECT_EQ(c.caption, std::wstring(box.caption));
        EXPECT_EQ(c.icon, box.type & MB_ICONMASK);
        EXPECT_EQ(m_page.m_hWnd, box.owner);
        EXPECT_FALSE(Enabled(IDC_BTN_APPLY_THRES));
        EXPECT_EQ(c.restarts, m_page.IsRunning());
        if (c.restarts) {
            ASSERT_EQ(1u, m_modal.messageBoxes.size());
            // The show's closing words, the bracketed writes, the show's
            // opening words, the last of them answered.
            const std::string after = WaitForCommandsEndingWith(opening, 10000);
            ASSERT_EQ(0u, after.find(before));
            const std::string words = after.substr(before.size());
            const std::string expected = c.fault ? " 0x00FF 0x0062 0x00FE 0x00FF 0x0007 0x00FE" + opening
                                                 : " 0x00FF 0x0062 0x00FE 0x00FF 0x0007 0x0007 0x0007 0x0007 0x0007 0x00FE" +
                                                       opening;
            EXPECT_EQ(expected, words) << "the refused write stops at the first; all 37 parameters take five";
            EXPECT_EQ("abd", SimState("report"));
        } else {
            // No restart on the gone link, so no box of its own: the write's
            // box, then the main window is told to end the connection.
            EXPECT_EQ(1u, m_modal.messageBoxes.size());
            const int lostBefore = LinkLostAtHost();
            EXPECT_TRUE(PumpUntil([&] { return LinkLostAtHost() > lostBefore; }, 3000));
        }
        if (!c.fault) {
            for (int i = 0; i < 16; ++i) {
                EXPECT_EQ("OK 5000", m_sim.Command("get " + std::to_string(0x10 + i))) << i;
                EXPECT_EQ("OK 3500", m_sim.Command("get " + std::to_string(0x20 + i))) << i;
            }
            const uint32_t integers[] = {m_param.Param0000, 7, 3, 11, 12};
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ("OK " + std::to_string(integers[i]), m_sim.Command("get " + std::to_string(ids[i]))) << ids[i];
        }
        m_page.DestroyWindow();
        VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
        m_sim.Ok("fault none");
        ASSERT_TRUE(m_sim.Ok("reset"));
    }
    // The dropped link back for the tests after this one.
    EXPECT_TRUE(WaitFor([&] { return m_sim.Command("state").find("OK") == 0; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return OpenSimulatorPort(); }, 5000, 100));
}

namespace {

// The page's messages as a pump hands them out: update messages handled,
// repaints of the energy chart, and whether a second update message ever
// waited behind the one just taken.
struct PaceWatch {
    HWND page, energy;
    int updates = 0;
    int energyPaints = 0;
    int secondUpdateWaiting = 0;
    // Dispatches every message until done() or the time-out.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > timeoutMs)
                return false;
            MSG msg;
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            if (msg.message == WM_REALTIME_UPDATE && msg.hwnd == page) {
                ++updates;
                MSG next;
                if (PeekMessageW(&next, page, WM_REALTIME_UPDATE, WM_REALTIME_UPDATE, PM_NOREMOVE | PM_NOYIELD))
                    ++secondUpdateWaiting;
            } else if (msg.message == WM_PAINT && msg.hwnd == energy) {
                ++energyPaints;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return true;
    }
};

} // namespace

// Frames at 1000 a second, faster than the page needs to show them: one
// update message at most waits at any time, so the energy chart is still
// painted and a Pause click posted meanwhile comes after at most one update;
// a calculation at this pace still reaches its 200th frame and averages the
// module's energies. (The rates themselves: app_realtime_bench.)
TEST_F(ObjectInfoThresholdSimTest, AThousandFramesASecondLeaveRoomForPaintingPauseAndACalculation)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene constant 1000"));
    // Created at the module's own rate: creating pumps until no message is
    // left, which a UI slower than 1000 frames/s (heap checking) never sees.
    CreatePage();
    ASSERT_TRUE(m_page.IsRunning());
    ASSERT_TRUE(m_sim.Ok("config framerate 1000"));
    PaceWatch watch{m_page.m_hWnd, m_page.m_EnergyWaveWnd.m_hWnd};
    CWaveBuffer& energyFrames = m_page.m_EnergyWaveWnd.m_Waves[0].Buffer;   // one 16-sample frame per frame

    Click(IDC_BTN_CALC_THRES);
    ASSERT_TRUE(watch.PumpUntil([&] { return OkEnabled(); }, 30000)) << "the calculation never reached 100 %";
    for (int gate = 0; gate < 16; ++gate) {
        EXPECT_EQ(L"36.99", Cell(gate, 1)) << gate;
        EXPECT_EQ(L"35.44", Cell(gate, 2)) << gate;
    }
    EXPECT_NEAR(10.0 * std::log10(5000.0), Dlg().m_TriggerCollector.GetCurrentAvgValue(9), 1e-9);
    PressDialog(IDCANCEL);

    // Three seconds of the stream.
    const long long framesBefore = energyFrames.m_nFramesReceived;
    const DWORD start = GetTickCount();
    watch.PumpUntil([&] { return GetTickCount() - start >= 3000; }, 4000);
    const long long frames = energyFrames.m_nFramesReceived - framesBefore;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(0, watch.secondUpdateWaiting) << watch.updates << " updates for " << frames << " frames";
    EXPECT_GT(watch.energyPaints, 0) << "the energy chart was not painted while frames came";
    printf("%lld frames in 3 s: %d update messages handled, %d energy chart repaints\n", frames, watch.updates,
           watch.energyPaints);

    // Pause, clicked while frames pour in.
    const int updatesBefore = watch.updates;
    int updatesUntilPause = -1;
    PostMessageW(m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_BTN_START, BN_CLICKED),
                 (LPARAM)::GetDlgItem(m_page.m_hWnd, IDC_BTN_START));
    ASSERT_TRUE(watch.PumpUntil(
        [&] {
            if (!m_page.IsRunning() && updatesUntilPause < 0)
                updatesUntilPause = watch.updates - updatesBefore;
            return updatesUntilPause >= 0;
        },
        10000));
    EXPECT_LE(updatesUntilPause, 1) << "Pause waited behind the stream's messages";
    EXPECT_EQ(L"Start", Text(IDC_BTN_START));
}
