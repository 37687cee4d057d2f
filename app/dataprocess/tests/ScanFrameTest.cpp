/*
 * Checks how a frame's payload becomes one sample, using payloads built in memory. The energy is
 * 10 * log10 of the chosen gate's raw value, and the range is 0.7 m times the strongest gate above
 * its own trigger. The first test runs a table against one common trigger, the second gives a
 * single gate a higher one.
 */
#include "ScanFrame.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

struct Case {
    const char* name;
    int gate;
    std::initializer_list<std::pair<int, uint16_t>> energies;   // gate, raw; others 0
    double energyDb;
    double rangeM;
};

} // namespace

TEST(EvaluateScanFrame, StrongestGateAboveItsTriggerGivesTheRange)
{
    double trigger[ABD_FRAME_GATE_COUNT];
    for (double& t : trigger)
        t = 30.0;
    const Case cases[] = {
        {"one gate above", 3, {{3, 10000}}, 40.0, 3 * 0.7},
        {"equal energies: the lower gate", 3, {{3, 10000}, {5, 10000}}, 40.0, 3 * 0.7},
        {"the stronger wins", 3, {{5, 20000}, {3, 10000}}, 40.0, 5 * 0.7},
        {"equal to the trigger does not count", 7, {{7, 1000}}, 30.0, 0.0},
        {"none above", 0, {{2, 500}, {9, 999}}, 0.0, 0.0},
        {"gate 0 alone above is at 0 m", 0, {{0, 10000}}, 40.0, 0.0},
        {"the chosen gate need not be the strongest", 9, {{9, 500}, {12, 65535}}, 26.9897, 12 * 0.7},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so gates not listed have raw 0, which counts as 0 dB.
        ABDFramePayload payload = {};
        for (const auto& e : c.energies)
            payload.GateEnergy[e.first] = e.second;
        unsigned char bytes[ABD_FRAME_PAYLOAD_LENGTH];
        memcpy(bytes, &payload, sizeof bytes);
        const ScanFrameSample sample = EvaluateScanFrame(bytes, c.gate, trigger);
        // The looser tolerance allows for 26.9897, a rounded 10 * log10(500).
        EXPECT_NEAR(c.energyDb, sample.energyDb, 1e-4) << c.name;
        EXPECT_NEAR(c.rangeM, sample.rangeM, 1e-9) << c.name;
    }
}

// Gate 4 must be passed over without ending the search: 43 is below 45, then gate 6 with 37 above
// 30 gives 4.2 m.
TEST(EvaluateScanFrame, EachGateAgainstItsOwnTrigger)
{
    double trigger[ABD_FRAME_GATE_COUNT];
    for (int i = 0; i < ABD_FRAME_GATE_COUNT; ++i)
        trigger[i] = 30.0;
    trigger[4] = 45.0;   // gate 4 is stronger than gate 6 but under its own trigger
    ABDFramePayload payload = {};
    payload.GateEnergy[4] = 20000;   // 43 dB
    payload.GateEnergy[6] = 5000;    // 37 dB
    unsigned char bytes[ABD_FRAME_PAYLOAD_LENGTH];
    memcpy(bytes, &payload, sizeof bytes);
    EXPECT_NEAR(6 * 0.7, EvaluateScanFrame(bytes, 0, trigger).rangeM, 1e-9);
}
