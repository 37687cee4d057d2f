// Read Sensor Config and Set Sensor Config through a real COM port onto the
// simulated module, answering and refusing.
#include "ParamPageFixture.h"

#include "DialogDouble.h"
#include "SimControlClient.h"

#include <cstring>
#include <string>

namespace {

// The module's raw value of parameter id, as the simulator holds it.
unsigned long SimValue(CSimControlClient& sim, int id)
{
    const std::string reply = sim.Command("get " + std::to_string(id));
    // A reply of "OK 18" gives 18. Any other reply gives 0xFFFFFFFF, so a failed query shows up as
    // a wrong value in the comparison.
    return reply.compare(0, 3, "OK ") == 0 ? std::stoul(reply.substr(3)) : 0xFFFFFFFFul;
}

class ParamPageSimTest : public ParamPageTest {
protected:
    void SetUp() override
    {
        ParamPageTest::SetUp();
        ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ASSERT_TRUE(OpenSimulatorPort());
        CreatePage();
    }
    void TearDown() override
    {
        m_sim.Ok("fault none");
        VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
        ParamPageTest::TearDown();
    }
    void ExpectOneBox(const wchar_t* text, const wchar_t* caption, UINT icon)
    {
        ASSERT_EQ(1u, m_modal.messageBoxes.size());
        const AfxMessageBoxRequest& box = m_modal.messageBoxes[0];
        EXPECT_EQ(std::wstring(text), (LPCWSTR)box.text);
        EXPECT_EQ(std::wstring(caption), (LPCWSTR)box.caption);
        EXPECT_EQ(icon, box.type & MB_ICONMASK);
        EXPECT_EQ(m_page.m_hWnd, box.owner);
    }

    CSimControlClient m_sim;
};

} // namespace

TEST_F(ParamPageSimTest, SuccessfulReadFillsTheEditsBeforeItsMessage)
{
    // Parameter 1 is the gate maximum and 4 the delay; trigger thresholds start at 16 and hold
    // thresholds at 32, so 26 is trigger 10 and 47 is hold 15. A raw value is 10^(dB/10): 100
    // shows as 20, 31623 as 45.
    for (const char* command : {"set 1 7", "set 4 25", "set 16 100", "set 26 1000000000", "set 47 31623", "set 32 10"})
        ASSERT_TRUE(m_sim.Ok(command)) << command;
    Click(IDC_BTN_READ_SENSOR_CONFIG);

    ExpectOneBox(L"Succeed reading parameters", L"Success", MB_ICONINFORMATION);
    ASSERT_EQ(1u, m_modal.editsAtBox.size());
    // This is the snapshot from the moment of the message, not the present state of the page.
    // Triggers start at index 2 and holds at 2 + 16 = 18, so hold 15 is at 33.
    const std::vector<std::wstring>& shown = m_modal.editsAtBox[0];
    EXPECT_EQ(L"7", shown[0]);
    EXPECT_EQ(L"25", shown[1]);
    EXPECT_EQ(L"20", shown[2]);        // trigger 0: raw 100
    EXPECT_EQ(L"90", shown[2 + 10]);   // trigger 10: raw 10^9
    EXPECT_EQ(L"45", shown[2 + 31]);   // hold 15: raw 31623
    EXPECT_EQ(L"10", shown[2 + 16]);   // hold 0: raw 10
    EXPECT_EQ(7u, m_param.GateMax);
    EXPECT_EQ(25u, m_param.ObjectDisappearDelayTime);
}

TEST_F(ParamPageSimTest, SetSendsExactlyWhatTheEditsShow)
{
    Type(IDC_EDIT_GATE_MAX, L"9");
    Type(IDC_EDIT_DISAPPEAR_DELAY, L"12");
    Type(IDC_EDIT_TRIGGER_THRESHOLD_02, L"40");
    Type(IDC_EDIT_HOLD_THRESHOLD_07, L"12.5");
    Type(IDC_EDIT_HOLD_THRESHOLD_08, L"95");   // replaced by its limit, 90
    Click(IDC_BTN_SET_SENSOR_CONFIG);

    ExpectOneBox(L"Succeed setting parameters", L"Success", MB_ICONINFORMATION);
    EXPECT_EQ(9ul, SimValue(m_sim, 1));
    EXPECT_EQ(12ul, SimValue(m_sim, 4));
    EXPECT_EQ(10000ul, SimValue(m_sim, 0x10 + 2));
    EXPECT_EQ(18ul, SimValue(m_sim, 0x20 + 7));          // 10^1.25 = 17.78
    EXPECT_EQ(1000000000ul, SimValue(m_sim, 0x20 + 8));
    // Going through all 32 thresholds, including those not typed, shows that no gate is skipped,
    // swapped or sent from a source other than its edit.
    for (int gate = 0; gate < RADAR_GATE_COUNT; ++gate) {
        const double trigger = GetDlgItemDouble(&m_page, IDC_EDIT_TRIGGER_THRESHOLD_00 + gate);
        const double hold = GetDlgItemDouble(&m_page, IDC_EDIT_HOLD_THRESHOLD_00 + gate);
        EXPECT_EQ(ThresholdDbToRaw(trigger), SimValue(m_sim, 0x10 + gate)) << gate;
        EXPECT_EQ(ThresholdDbToRaw(hold), SimValue(m_sim, 0x20 + gate)) << gate;
    }
}

TEST_F(ParamPageSimTest, PastedTextIsShownStoredAndSentAsOneValue)
{
    struct Case {
        int id;
        const wchar_t* pasted;
        const wchar_t* shown;
        double stored;        // the record's field
        unsigned long sent;   // the module's raw value
    };
    const int gate = IDC_EDIT_GATE_MAX, delay = IDC_EDIT_DISAPPEAR_DELAY;
    const int trigger = IDC_EDIT_TRIGGER_THRESHOLD_03, hold = IDC_EDIT_HOLD_THRESHOLD_05;
    // Pasting bypasses the key by key refusal, so text that could not be typed arrives here. The
    // leading number is used: "12abc" gives 12, and whole-number edits round, 12.6 to 13 and 15.4
    // to 15. Thresholds keep their decimals: 30.256 dB is sent as 10^3.0256 = 1060.7, rounded to
    // 1061.
    const Case cases[] = {
        {gate, L"15.4", L"15", 15, 15},
        {gate, L"1e1", L"10", 10, 10},
        {gate, L"12abc", L"12", 12, 12},
        {gate, L"\uff11\uff15", L"0", 0, 0},   // full-width digits: no number
        {delay, L"4294967295", L"4294967295", 4294967295.0, 4294967295ul},
        {delay, L"1e3", L"1000", 1000, 1000},
        {delay, L"12.6", L"13", 13, 13},
        {delay, L"-5", L"0", 0, 0},             // below the minimum
        {trigger, L"45.5abc", L"45.5", 45.5, 35481},
        {trigger, L"1e1", L"10", 10, 10},
        {hold, L"30.256", L"30.256", 30.256, 1061},
        {hold, L"\uff11\uff15", L"1", 1, 1},   // no number: 0, below the minimum
    };
    // A double holds any 32-bit unsigned value exactly, so one return type serves both the counts
    // and the thresholds.
    auto stored = [&](int id) -> double {
        if (id == gate)
            return m_param.GateMax;
        if (id == delay)
            return m_param.ObjectDisappearDelayTime;
        if (id == trigger)
            return m_param.TriggerGateThreshold[3];
        return m_param.HoldGateThreshold[5];
    };
    auto moduleId = [&](int id) {
        return id == gate ? 1 : id == delay ? 4 : id == trigger ? 0x10 + 3 : 0x20 + 5;
    };
    // The page is not reset between cases, so earlier values remain in the other edits; each case
    // checks only its own edit, field and module parameter.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edit " << c.id << " pasted " << testing::PrintToString(std::wstring(c.pasted)));
        Paste(c.id, c.pasted);
        EXPECT_EQ(std::wstring(c.shown), Text(c.id));
        EXPECT_EQ(c.stored, stored(c.id));
        m_modal.messageBoxes.clear();
        Click(IDC_BTN_SET_SENSOR_CONFIG);
        ExpectOneBox(L"Succeed setting parameters", L"Success", MB_ICONINFORMATION);
        EXPECT_EQ(c.sent, SimValue(m_sim, moduleId(c.id)));
    }
}

TEST_F(ParamPageSimTest, RefusingModuleGivesTheFailureMessageAndChangesNoEdit)
{
    struct Case {
        int button;
        const wchar_t* text;
    };
    const Case cases[] = {
        {IDC_BTN_READ_SENSOR_CONFIG, L"Failed to read parameters"},
        {IDC_BTN_SET_SENSOR_CONFIG, L"Failed to set parameters"},
    };
    for (const Case& c : cases) {
        // The 3 differs from the default of 15, so it would show in the edit if a failed Read got
        // through, and would be overwritten in the module if a failed Set did.
        ASSERT_TRUE(m_sim.Ok("set 1 3"));
        ASSERT_TRUE(m_sim.Ok("fault noanswer 20"));
        m_modal.messageBoxes.clear();
        const std::vector<std::wstring> edits = EditTexts(m_page.m_hWnd);
        // The record is copied whole, so a Read that stores some parameters before it fails is
        // also detected.
        const tagRadarParam before = m_param;
        Click(c.button);

        ExpectOneBox(c.text, L"Error", MB_ICONERROR);
        EXPECT_EQ(edits, EditTexts(m_page.m_hWnd));
        EXPECT_EQ(0, memcmp(&before, &m_param, sizeof(m_param)));
        ASSERT_TRUE(m_sim.Ok("fault none"));
        EXPECT_EQ(3ul, SimValue(m_sim, 1));   // nothing reached the module
    }
}
