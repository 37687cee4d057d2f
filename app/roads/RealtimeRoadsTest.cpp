// The user's roads through the realtime page, each in English and in
// Chinese: the show following the module and its settings kept, thresholds
// calculated from its energies, applied and shown on the parameter page, the
// window maximised and restored; and the link pulled while the show runs.
#include "RoadFixture.h"
#include "RoadTexts.h"

#include "AppStrings_rc.h"
#include "MainDlg_rc.h"
#include "ObjectInfoPage_rc.h"
#include "ParamPage_rc.h"
#include "SensingCollector_rc.h"

#include <commctrl.h>

namespace {

class RealtimeRoad : public CUserRoad {
protected:
    // Connected, on the realtime page with the show running.
    HWND StartTheShow()
    {
        Connect();
        HWND page = ShowPage(IDC_RADIO_REALTIME, IDC_STATIC_RANGE);
        EXPECT_TRUE(page && WaitForText(GetDlgItem(page, IDC_BTN_START), Text(IDS_BUTTON_PAUSE)))
            << "showing the page starts the show";
        return page;
    }
};

}  // namespace

TEST_P(RealtimeRoad, TheRealtimeShowFollowsTheModuleUntilPause)
{
    StartTool(SettingsFile());
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    ASSERT_TRUE(Page(IDC_STATIC_RANGE));
    EXPECT_FALSE(IsWindowVisible(Page(IDC_STATIC_RANGE))) << "the realtime page is hidden until it is chosen";
    HWND page = StartTheShow();
    ASSERT_TRUE(page);
    HWND start = GetDlgItem(page, IDC_BTN_START);
    HWND readout = GetDlgItem(page, IDC_STATIC_RANGE);
    HWND lamp = GetDlgItem(page, IDC_BTN_INDICATOR);
    EXPECT_TRUE(WaitForText(readout, RoadFormat(Text(IDS_TARGET_RANGE), 2.5)));
    EXPECT_TRUE(WaitFor([&] { return SendMessageW(lamp, BM_GETCHECK, 0, 0) == BST_CHECKED; }))
        << "the lamp is red";

    ASSERT_TRUE(m_sim.Ok("scene empty"));
    EXPECT_TRUE(WaitForText(readout, RoadFormat(Text(IDS_TARGET_RANGE), 0.0)));
    EXPECT_TRUE(WaitFor([&] { return SendMessageW(lamp, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }))
        << "the lamp is green";

    // The gates' energies reach the chart: two constant scenes draw it apart.
    HWND energy = GetDlgItem(page, IDC_STATIC_ENERGY_WAVE);
    ASSERT_TRUE(energy);
    ASSERT_TRUE(m_sim.Ok("scene constant 1000"));
    Sleep(1500);
    const ScreenPixels low = SettledPixels(energy);
    ASSERT_TRUE(m_sim.Ok("scene constant 30000"));
    Sleep(1500);
    const ScreenPixels high = SettledPixels(energy);
    EXPECT_FALSE(low == high) << "the energy chart did not follow the module";

    Click(page, IDC_BTN_START);   // Pause
    EXPECT_TRUE(WaitForText(start, Text(IDS_BUTTON_START)));
    EXPECT_TRUE(WaitFor([&] { return SimState("report") == "normal"; })) << "the module back in data transfer mode";
    EXPECT_TRUE(NoPopup());
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    Click(page, IDC_BTN_START);   // Start again, for the picture
    EXPECT_TRUE(WaitForText(readout, RoadFormat(Text(IDS_TARGET_RANGE), 2.5)));
    Sleep(3000);
    FinalScreen("realtime");

    // Closing keeps the page's settings.
    CloseTool();
    const std::string settings = ReadWholeFile(m_settings.Path());
    EXPECT_NE(std::string::npos, settings.find("<ObjectInfo")) << settings;
    EXPECT_NE(std::string::npos, settings.find("HoldSensingScale=\"3.500000\"")) << settings;
}

TEST_P(RealtimeRoad, ThresholdsCalculatedFromTheModulesEnergiesAreAppliedToIt)
{
    StartTool(SettingsFile());
    ASSERT_TRUE(m_sim.Ok("scene constant 1000"));
    ASSERT_TRUE(m_sim.Ok("config framerate 100"));
    HWND page = StartTheShow();
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(page, IDC_BTN_CALC_THRES)) != FALSE; }));

    Click(page, IDC_BTN_CALC_THRES);
    HWND dialog = WaitForPopup();
    ASSERT_TRUE(dialog && GetDlgItem(dialog, IDC_LIST_GATES)) << "the calculation dialog";
    EXPECT_EQ(DialogCaption(IDD_SENSING_COLLECTOR), WindowText(dialog));
    EXPECT_FALSE(IsWindowEnabled(page) && IsWindowEnabled(Main())) << "the page takes input while the dialog is shown";
    EXPECT_FALSE(IsWindowEnabled(Main())) << "the main window takes input while the dialog is shown";
    HWND progress = GetDlgItem(dialog, IDC_PROGRESS_COLLECT);
    EXPECT_TRUE(WaitFor([&] { return SendMessageW(progress, PBM_GETPOS, 0, 0) == 100; }, 30000)) << "to 100 %";
    HWND ok = GetDlgItem(dialog, IDOK);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(ok) != FALSE; }));
    // 1000 of energy in every gate times the trigger and hold factors (5 and
    // 3.5), in dB.
    HWND list = GetDlgItem(dialog, IDC_LIST_GATES);
    for (int gate = 0; gate < 16; ++gate) {
        EXPECT_EQ(L"36.99", RemoteListText(m_tool->Process(), list, gate, 1)) << gate;
        EXPECT_EQ(L"35.44", RemoteListText(m_tool->Process(), list, gate, 2)) << gate;
    }
    SavePicture(dialog, "threshold-calculation");
    Click(dialog, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog) && IsWindowEnabled(page) && IsWindowEnabled(Main()); }));

    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(page, IDC_BTN_APPLY_THRES)) != FALSE; }));
    Click(page, IDC_BTN_APPLY_THRES);
    const ShownBox applied = AnswerMessageBox();
    EXPECT_EQ(Text(IDS_CAPTION_SUCCESS), applied.caption);
    EXPECT_EQ(Text(IDS_SET_THRESHOLD_SUCCEEDED), applied.text);
    // 30 dB of energy, scaled by the page's trigger and hold factors.
    for (int gate = 0; gate < 16; ++gate) {
        EXPECT_EQ(5000ul, SimValue(0x10 + gate)) << gate;
        EXPECT_EQ(3500ul, SimValue(0x20 + gate)) << gate;
    }
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_BTN_START), Text(IDS_BUTTON_PAUSE))) << "the show runs again";
    FinalScreen("threshold-applied");

    // The parameter page shows the applied thresholds.
    HWND paramPage = ShowPage(IDC_RADIO_PARAM, IDC_EDIT_TRIGGER_THRESHOLD_00);
    ASSERT_TRUE(paramPage);
    EXPECT_EQ(L"36.99", WindowText(GetDlgItem(paramPage, IDC_EDIT_TRIGGER_THRESHOLD_00)));
    EXPECT_EQ(L"35.44", WindowText(GetDlgItem(paramPage, IDC_EDIT_HOLD_THRESHOLD_15)));
}

TEST_P(RealtimeRoad, MaximisedAndRestoredEveryControlIsBackAndTheChartsAreRedrawn)
{
    StartTool(SettingsFile());
    // Every frame the same, no target: the charts look the same from one
    // frame to the next, and after they are rebuilt once frames come again.
    ASSERT_TRUE(m_sim.Ok("scene constant 1000"));
    HWND page = StartTheShow();
    ASSERT_TRUE(page);
    Sleep(2000);
    HWND energy = GetDlgItem(page, IDC_STATIC_ENERGY_WAVE);
    HWND distance = GetDlgItem(page, IDC_STATIC_DISTANCE_WAVE);
    ASSERT_TRUE(energy && distance);
    const std::map<HWND, RECT> first = RoadPlaces(Main());
    const ScreenPixels energyBefore = SettledPixels(energy);
    const ScreenPixels distanceBefore = SettledPixels(distance);

    ShowWindowAsync(Main(), SW_MAXIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsZoomed(Main()) != FALSE; }, 10000));
    SettledPixels(Main());
    RECT chart;
    GetWindowRect(energy, &chart);
    EXPECT_GT(chart.right - chart.left, energyBefore.width) << "the chart grows with the window";
    ExpectEveryControlInsideItsParent();
    SavePicture(Main(), "maximised");

    ShowWindowAsync(Main(), SW_RESTORE);
    ASSERT_TRUE(WaitFor([&] { return !IsZoomed(Main()); }, 10000));
    SettledPixels(Main());
    const std::map<HWND, RECT> restored = RoadPlaces(Main());
    for (const auto& place : first) {
        const auto now = restored.find(place.first);
        ASSERT_NE(restored.end(), now) << RoadDescribe(place.first);
        EXPECT_TRUE(EqualRect(&place.second, &now->second)) << RoadDescribe(place.first) << " was at "
                                                             << RoadRect(place.second);
    }
    // Rebuilt at the first size, they fill again from the running show.
    EXPECT_TRUE(SettledPixels(energy) == energyBefore) << "the energy chart is not drawn as before";
    EXPECT_TRUE(SettledPixels(distance) == distanceBefore) << "the distance chart is not drawn as before";
    FinalScreen("restored");
}

// The link pulled while the show runs: the show stops within one read
// time-out, the user is told, the tool idles while the link is down, and
// connects again once it is back.
TEST_P(RealtimeRoad, LinkPulledDuringTheShowStopsItAndTheToolConnectsAgain)
{
    StartTool(SettingsFile());
    ASSERT_TRUE(m_sim.Ok("scene static 250"));
    HWND page = StartTheShow();
    ASSERT_TRUE(page);
    HWND start = GetDlgItem(page, IDC_BTN_START);
    ASSERT_TRUE(WaitForText(GetDlgItem(page, IDC_STATIC_RANGE), RoadFormat(Text(IDS_TARGET_RANGE), 2.5)));

    ASSERT_TRUE(m_sim.Ok("fault drop 8000"));
    const DWORD pulled = GetTickCount();
    // The stream's read waits 2 s; a second more for the page to stop.
    EXPECT_TRUE(WaitForText(start, Text(IDS_BUTTON_START), 3000)) << "the show still runs";
    HWND box = WaitForPopup(3000);
    ASSERT_TRUE(box) << "the user is not told";
    EXPECT_EQ(Text(IDS_CAPTION_ERROR), WindowText(box));
    EXPECT_EQ(Text(IDS_DEVICE_NOT_CONNECTED), WindowText(GetDlgItem(box, 0xFFFF)));
    // While the box and the pulled link last, the tool idles.
    const double cpuBefore = ProcessCpuSeconds(m_tool->Process());
    const DWORD measured = GetTickCount();
    Sleep(3000);
    const double cpuShare = (ProcessCpuSeconds(m_tool->Process()) - cpuBefore) * 1000.0 / (GetTickCount() - measured);
    EXPECT_LT(cpuShare, 0.10) << "the tool spins while the link is down";
    FinalScreen("realtime-link-pulled");
    AnswerMessageBox();
    EXPECT_TRUE(NoPopup()) << "told once";
    EXPECT_EQ(Text(IDS_CONNECT), WindowText(GetDlgItem(Main(), IDC_BTN_CONNECT)));

    WaitFor([&] { return GetTickCount() - pulled > 8500; }, 15000);   // the link back
    Connect();
    Click(page, IDC_BTN_START);
    EXPECT_TRUE(WaitForText(start, Text(IDS_BUTTON_PAUSE)));
    EXPECT_TRUE(WaitForText(GetDlgItem(page, IDC_STATIC_RANGE), RoadFormat(Text(IDS_TARGET_RANGE), 2.5)))
        << "the show follows the module again";
}

VORN_ROADS_IN_BOTH_LANGUAGES(RealtimeRoad);
