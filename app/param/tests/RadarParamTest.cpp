/*
 * Checks the record's defaults, the id order and the threshold conversions without a device. The
 * conversion tables cover ordinary values as well as the edges: zero, negative, NaN, infinity and
 * the 32-bit limit.
 */
#include "RadarParam.h"

#include <gtest/gtest.h>
#include <math.h>

TEST(RadarParam, Defaults)
{
    tagRadarParam p;
    InitRadarParam(&p);
    EXPECT_EQ(p.GateMax, 15u);
    EXPECT_EQ(p.TakeEffectFrameCount, 2u);
    EXPECT_EQ(p.LoseEffectFrameCount, 10u);
    EXPECT_EQ(p.ObjectDisappearDelayTime, 10u);
    EXPECT_EQ(p.DataType, 0u);
    for (int g = 0; g < RADAR_GATE_COUNT; ++g) {
        EXPECT_EQ(p.TriggerGateThreshold[g], 30.0);
        EXPECT_EQ(p.HoldGateThreshold[g], 30.0);
    }
}

TEST(RadarParam, IdsInTransferOrder)
{
    uint16_t ids[RADAR_PARAM_COUNT];
    BuildRadarParamIds(ids);
    EXPECT_EQ(ids[0], 0x0000);
    EXPECT_EQ(ids[4], 0x0004);
    EXPECT_EQ(ids[5], 0x0010);
    // Index 20 is trigger gate 15, the last before the hold ids begin.
    EXPECT_EQ(ids[20], 0x001F);
    EXPECT_EQ(ids[21], 0x0020);
    EXPECT_EQ(ids[36], 0x002F);
}

TEST(ThresholdConversion, RawToDb)
{
    struct Case { uint32_t raw; double db; };
    const Case cases[] = {{0, 0.0}, {1, 0.0}, {10, 10.0}, {1000, 30.0}, {1000000000, 90.0},
                          {4294967295u, 96.3295986114628}};
    for (const Case& c : cases)
        EXPECT_NEAR(ThresholdRawToDb(c.raw), c.db, 1e-9) << c.raw;
}

TEST(ThresholdConversion, DbToRaw)
{
    struct Case { double db; uint32_t raw; };
    // 96.33 dB lies just above the largest raw value (about 96.3296 dB), so it is clamped; 3.0103
    // dB is the doubling that gives 2.
    const Case cases[] = {
        {30.0, 1000}, {1.0, 1}, {0.0, 0}, {-5.0, 0}, {90.0, 1000000000}, {12.5, 18},
        {3.0103, 2}, {96.33, 4294967295u}, {200.0, 4294967295u}, {INFINITY, 4294967295u},
        {NAN, 0}, {-INFINITY, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThresholdDbToRaw(c.db), c.raw) << c.db;
}

TEST(ThresholdConversion, RoundTripAboveTheCoarseLowRange)
{
    // Starts at 10 dB because lower values round too coarsely: 1 dB would come back as 0. At 11
    // dB, 12.59 becomes 13, an error of about 0.14 dB.
    for (int db = 10; db <= 90; ++db)
        EXPECT_NEAR(ThresholdRawToDb(ThresholdDbToRaw(db)), db, 0.5) << db;
}
