// Per-gate running means of the calibration collector.
#include "VORN_DataProcess.h"

#include <gtest/gtest.h>

TEST(RadarDataCollector, MeansPerGateSinceTheLastStart)
{
    CRadarDataCollector collector;
    EXPECT_EQ(0.0, collector.GetCurrentAvgValue(0)) << "nothing started";
    collector.UpdateValue(0, 5.0);
    EXPECT_EQ(0.0, collector.GetCurrentAvgValue(0)) << "values before a start are ignored";

    collector.StartCollection(16);
    EXPECT_EQ(0.0, collector.GetCurrentAvgValue(3)) << "no samples yet";
    collector.UpdateValue(3, 30.0);
    collector.UpdateValue(3, 33.0);
    collector.UpdateValue(4, 10.0);
    // Gate 3 averages its own two samples, (30 + 33) / 2 = 31.5; the 10 given to gate 4 must not
    // leak into it.
    EXPECT_DOUBLE_EQ(31.5, collector.GetCurrentAvgValue(3));
    EXPECT_DOUBLE_EQ(10.0, collector.GetCurrentAvgValue(4));
    EXPECT_EQ(0.0, collector.GetCurrentAvgValue(5));

    // Gates outside the count neither count nor crash.
    for (int gate : {-1, 16, 1000}) {
        // With 16 gates the valid indexes are 0 to 15, so 16 is the first one past the end and -1
        // the first one below.
        collector.UpdateValue(gate, 99.0);
        EXPECT_EQ(0.0, collector.GetCurrentAvgValue(gate)) << gate;
    }
    // The refused samples must not have landed in a neighbouring gate either.
    EXPECT_DOUBLE_EQ(31.5, collector.GetCurrentAvgValue(3));

    collector.StartCollection(16);
    EXPECT_EQ(0.0, collector.GetCurrentAvgValue(3)) << "a restart forgets";
    collector.UpdateValue(3, 20.0);
    EXPECT_DOUBLE_EQ(20.0, collector.GetCurrentAvgValue(3));

    collector.StartCollection(4);
    collector.UpdateValue(10, 1.0);
    EXPECT_EQ(0.0, collector.GetCurrentAvgValue(10)) << "a smaller restart shrinks the gates";
}

TEST(RadarDataCollector, AveragesManySamplesWithoutDrift)
{
    CRadarDataCollector collector;
    collector.StartCollection(16);
    // Even steps add 20 and odd steps 40, 100 of each, so the mean is 30. The tight tolerance
    // leaves room for rounding but not for an error that grows with the samples.
    for (int i = 0; i < 200; ++i)
        collector.UpdateValue(15, i % 2 ? 40.0 : 20.0);
    EXPECT_NEAR(30.0, collector.GetCurrentAvgValue(15), 1e-12);
}
