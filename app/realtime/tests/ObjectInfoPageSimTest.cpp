// The realtime show through a real COM port onto the simulated module.
#include "ObjectInfoPageFixture.h"
#include "TestLanguages.h"

#include <string>
#include <vector>

TEST_F(ObjectInfoPageSimTest, StartAndPauseSwitchTheModuleButtonsAndLog)
{
    Connect();
    CreatePage();   // shown with a module connected: the show starts
    EXPECT_TRUE(m_page.IsRunning());
    EXPECT_EQ(L"Pause", Text(IDC_BTN_START));
    EXPECT_TRUE(Enabled(IDC_BTN_CALC_THRES));
    EXPECT_FALSE(Enabled(IDC_BTN_APPLY_THRES));
    EXPECT_EQ(1, m_log.Count("Start Realtime data show.\r\n"));
    // The module is in ABD mode before the worker's closing word reaches it.
    EXPECT_EQ("OK 0x00FF 0x0062 0x00FE", WaitForCommandsEndingWith(" 0x00FE"));
    EXPECT_EQ("abd", SimState("report"));

    Click(IDC_BTN_START);   // "Pause"
    EXPECT_FALSE(m_page.IsRunning());
    EXPECT_EQ(L"Start", Text(IDC_BTN_START));
    EXPECT_FALSE(Enabled(IDC_BTN_CALC_THRES));
    EXPECT_EQ(1, m_log.Count("Stop Realtime data show.\r\n"));
    // The worker switched the module back before Pause returned.
    EXPECT_EQ("normal", SimState("report"));
    EXPECT_EQ("OK 0x00FF 0x0062 0x00FE 0x00FF 0x0062 0x00FE", m_sim.Command("commands"));
}

TEST_F(ObjectInfoPageSimTest, StartInChineseReadsPause)
{
    Connect();
    CreatePage(kChinese);
    EXPECT_EQ(L"暂停", Text(IDC_BTN_START));
    Click(IDC_BTN_START);
    EXPECT_EQ(L"开始", Text(IDC_BTN_START));
}

TEST_F(ObjectInfoPageSimTest, TheScreenSaverComesBackAsTheUserHadIt)
{
    Connect();
    CreatePage();
    Click(IDC_BTN_START);   // stopped
    for (bool user : {false, true}) {
        SetSaver(user);
        Click(IDC_BTN_START);
        EXPECT_FALSE(SaverActive()) << "while running, user setting " << user;
        Click(IDC_BTN_START);
        EXPECT_EQ(user, SaverActive()) << "after, user setting " << user;
    }
    // A stop that no start preceded (a page switch while stopped) leaves it alone.
    for (bool user : {false, true}) {
        SetSaver(user);
        m_page.ShowWindow(SW_HIDE);
        EXPECT_EQ(user, SaverActive()) << "user setting " << user;
        m_page.ShowWindow(SW_SHOW);
        m_page.ShowWindow(SW_HIDE);
        EXPECT_EQ(user, SaverActive()) << "after a start, user setting " << user;
    }
}

TEST_F(ObjectInfoPageSimTest, ConstantEnergyPlotsThirtyDbOnEveryGate)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene constant 1000"));
    CreatePage();
    ASSERT_TRUE(PumpUntil([&] {
        std::vector<double> frame = LastFrame(m_page.m_EnergyWaveWnd.m_Waves[0].Buffer);
        return frame.size() == 16 && frame[0] > 1.0;
    }));
    std::vector<double> frame = LastFrame(m_page.m_EnergyWaveWnd.m_Waves[0].Buffer);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(30.0, frame[i], 1e-9) << "gate " << i;
    EXPECT_EQ(L"Target Range: 0.00 m\r\n\r\n", Text(IDC_STATIC_RANGE));
    EXPECT_FALSE(LampOn());
}

TEST_F(ObjectInfoPageSimTest, StaticTargetTurnsTheLampRedAndShowsItsRange)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    CreatePage();
    ASSERT_TRUE(WaitForText(L"Target Range: 2.50 m\r\n\r\n"));
    EXPECT_TRUE(LampOn());
    std::vector<double> range = LastFrame(m_page.m_DistanceWaveWnd.m_Waves[0].Buffer);
    ASSERT_EQ(571u, range.size());
    EXPECT_DOUBLE_EQ(2.5, range.back());
    EXPECT_EQ(1, m_page.m_pHistory[570]);

    ASSERT_TRUE(m_sim.Ok("scene empty"));
    ASSERT_TRUE(WaitForText(L"Target Range: 0.00 m\r\n\r\n"));
    EXPECT_FALSE(LampOn());
}

TEST_F(ObjectInfoPageSimTest, FramesSplitOverSmallReadsStillDecode)
{
    ASSERT_TRUE(m_sim.Ok("config buffersize 20"));
    Connect();
    ASSERT_TRUE(m_sim.Ok("config buffersize 20"));
    // The size is learnt when command mode starts: the worker's own start.
    ASSERT_TRUE(m_sim.Ok("scene static 380"));
    CreatePage();
    ASSERT_TRUE(WaitForText(L"Target Range: 3.80 m\r\n\r\n"));
    EXPECT_EQ(20, VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(m_hDevice));
}

TEST_F(ObjectInfoPageSimTest, AFrameWithABadTailIsLoggedOnceAndTheShowGoesOn)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    CreatePage();
    ASSERT_TRUE(WaitForText(L"Target Range: 2.50 m\r\n\r\n"));
    ASSERT_TRUE(m_sim.Ok("fault badtail 1"));
    ASSERT_TRUE(m_sim.Ok("scene static 420"));
    ASSERT_TRUE(WaitForText(L"Target Range: 4.20 m\r\n\r\n"));
    PumpFor(300);
    EXPECT_EQ(1, m_log.Count("Tailer TAG Invalid!\r\n"));
}

// A length byte hit on the line (35 -> 0xFF23) claims 65 KB, some 145 s of
// the stream: the show must go on with the next frame.
TEST_F(ObjectInfoPageSimTest, ADamagedLengthCostsOneFrameAndTheShowGoesOn)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    CreatePage();
    ASSERT_TRUE(WaitForText(L"Target Range: 2.50 m\r\n\r\n"));
    ASSERT_TRUE(m_sim.Ok("fault badlength 0xFF23 1"));
    ASSERT_TRUE(m_sim.Ok("scene static 420"));
    ASSERT_TRUE(WaitForText(L"Target Range: 4.20 m\r\n\r\n"));
    ASSERT_TRUE(m_sim.Ok("scene static 130"));
    ASSERT_TRUE(WaitForText(L"Target Range: 1.30 m\r\n\r\n"));
    EXPECT_EQ(1, m_log.Count("Tailer TAG Invalid!\r\n"));
}

TEST_F(ObjectInfoPageSimTest, APageSwitchStopsAndComingBackRestartsWithTheRecordsThresholds)
{
    Connect();
    CreatePage();
    ASSERT_TRUE(m_page.IsRunning());
    m_page.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_page.IsRunning());
    EXPECT_EQ(1, m_log.Count("Stop Realtime data show.\r\n"));
    EXPECT_EQ("normal", SimState("report"));

    for (int i = 0; i < 16; ++i) {
        m_param.TriggerGateThreshold[i] = 40.0 + i;
        m_param.HoldGateThreshold[i] = 20.0 + i;
    }
    m_page.m_nCalibCount = 150;   // a calculation in progress is dropped
    m_page.ShowWindow(SW_SHOW);
    EXPECT_TRUE(m_page.IsRunning());
    EXPECT_EQ(2, m_log.Count("Start Realtime data show.\r\n"));
    EXPECT_EQ(-1, m_page.m_nCalibCount);
    std::vector<double> trigger = LastFrame(m_page.m_EnergyWaveWnd.m_Waves[1].Buffer);
    std::vector<double> hold = LastFrame(m_page.m_EnergyWaveWnd.m_Waves[2].Buffer);
    ASSERT_EQ(16u, trigger.size());
    ASSERT_EQ(16u, hold.size());
    EXPECT_EQ(55.0, trigger[15]);
    EXPECT_EQ(20.0, hold[0]);
    EXPECT_EQ(40.0, m_page.m_dTriggerThreshold[0]);
    ASSERT_TRUE(WaitFor([&] { return SimState("report") == "abd"; }));
}

// After Pause both charts keep their last samples; the next start begins
// with empty charts and an empty history.
TEST_F(ObjectInfoPageSimTest, PauseKeepsTheChartsAndTheNextStartClearsThem)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    CreatePage();
    ASSERT_TRUE(WaitForText(L"Target Range: 2.50 m\r\n\r\n"));
    CWaveBuffer& energy = m_page.m_EnergyWaveWnd.m_Waves[0].Buffer;
    CWaveBuffer& range = m_page.m_DistanceWaveWnd.m_Waves[0].Buffer;
    Click(IDC_BTN_START);   // Pause: the worker has ended when it returns
    const std::vector<double> energyAtPause = LastFrame(energy);
    const std::vector<double> rangeAtPause = LastFrame(range);
    ASSERT_EQ(16u, energyAtPause.size());
    ASSERT_EQ(571u, rangeAtPause.size());
    EXPECT_GT(energyAtPause[0], 0.0);
    EXPECT_DOUBLE_EQ(2.5, rangeAtPause.back());
    PumpFor(200);
    EXPECT_EQ(energyAtPause, LastFrame(energy));
    EXPECT_EQ(rangeAtPause, LastFrame(range));

    // The next start. Its checks count only while the module streams no ABD
    // frames yet (not in ABD mode, or still in command mode); a late answer
    // to the switch holds the worker's opening up, and a start that the
    // module outran is paused and made again.
    std::vector<double> energyAtStart, rangeAtStart;
    int present = -1;
    bool beforeAnyFrame = false;
    for (int attempt = 0; attempt < 5 && !beforeAnyFrame; ++attempt) {
        if (m_page.IsRunning())
            Click(IDC_BTN_START);
        ASSERT_TRUE(m_sim.Ok("fault delay 0x0062 3000 1"));
        Click(IDC_BTN_START);
        ASSERT_TRUE(m_page.IsRunning());
        energyAtStart = LastFrame(energy);
        rangeAtStart = LastFrame(range);
        present = 0;
        for (int i = 0; i < m_page.m_nHistoryLen; ++i)
            present += m_page.m_pHistory[i] != 0;
        const std::string state = m_sim.Command("state");
        beforeAnyFrame = CSimControlClient::Field(state, "report") != "abd" ||
                         CSimControlClient::Field(state, "cmdmode") == "1";
    }
    ASSERT_TRUE(beforeAnyFrame) << "the module streamed before every check";
    EXPECT_EQ(std::vector<double>(16, 0.0), energyAtStart);
    EXPECT_EQ(std::vector<double>(571, 0.0), rangeAtStart);
    EXPECT_EQ(0, present);
    ASSERT_TRUE(WaitForText(L"Target Range: 2.50 m\r\n\r\n", 10000)) << "the show goes on after the late answer";
}

// Each frame counts a running calculation up from 0 and stops at 201. The
// counter lives on the worker: the test waits without pumping, so that a UI
// thread slower than the stream (heap checking) cannot hold it up.
TEST_F(ObjectInfoPageSimTest, FramesCountACalculationToItsEnd)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene constant 65535"));
    CreatePage();   // pumps: at the module's own rate
    ASSERT_TRUE(m_sim.Ok("config framerate 100"));
    m_page.m_nCalibCount = 0;
    ASSERT_TRUE(WaitFor([&] { return m_page.m_nCalibCount == 201; }, 20000)) << m_page.m_nCalibCount;
    Sleep(100);
    EXPECT_EQ(201, m_page.m_nCalibCount);
    EXPECT_NEAR(55.15443, m_page.m_dCalibTrigger[0], 5e-5);
    EXPECT_NEAR(53.60541, m_page.m_dCalibHold[15], 5e-5);
}

// A pulled link fails the worker's reads: the show ends by itself within one
// read time-out (2 s) and some slack, and the parent is told. Nothing reads
// on while the link is down, and the port opens again once it is back.
TEST_F(ObjectInfoPageSimTest, APulledLinkEndsTheShowAndTellsTheParent)
{
    Connect();
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    CreatePage();
    ASSERT_TRUE(WaitForText(L"Target Range: 2.50 m\r\n\r\n"));

    ASSERT_TRUE(m_sim.Ok("fault drop 3000"));
    const DWORD dropped = GetTickCount();
    EXPECT_TRUE(PumpUntil([&] { return Text(IDC_BTN_START) == L"Start"; }, 3000)) << "no Start within 3 s";
    EXPECT_FALSE(m_page.IsRunning());
    EXPECT_FALSE(m_page.m_thread.IsRunning());
    EXPECT_FALSE(Enabled(IDC_BTN_CALC_THRES));
    EXPECT_FALSE(Enabled(IDC_BTN_APPLY_THRES));
    EXPECT_EQ(L"Target Range: 0.00 m\r\n\r\n", Text(IDC_STATIC_RANGE));
    EXPECT_FALSE(LampOn());
    EXPECT_TRUE(PumpUntil([] { return LinkLostAtHost() > 0; }, 1000));
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
    EXPECT_TRUE(m_modal.messageBoxes.empty()) << "the main window tells the user, not the page";

    // Not a speed test: a loop reading the dead line at once would take a core.
    const double cpuBefore = ProcessCpuSeconds();
    Sleep(2000);
    EXPECT_LT(ProcessCpuSeconds() - cpuBefore, 0.2) << "CPU seconds in 2 s with the link down";
    PumpFor(100);
    EXPECT_EQ(1, LinkLostAtHost());

    // Back after the drop's 3 s, on a new terminal behind the same COM port.
    ReopenAfterDrop(dropped, 3000);
}
