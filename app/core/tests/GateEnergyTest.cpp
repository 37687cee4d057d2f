/*
 * Checks both sides of the cutoff and the uint16_t maximum; the tolerance suits expected values
 * rounded to four decimals.
 */
#include "GateEnergy.h"

#include <gtest/gtest.h>

TEST(GateEnergyToDb, ConvertsRawEnergy)
{
    const struct {
        uint16_t raw;
        double db;
    } cases[] = {{0, 0.0}, {1, 0.0}, {2, 3.0103}, {10, 10.0}, {1000, 30.0}, {65535, 48.1647}};
    for (const auto& c : cases)
        EXPECT_NEAR(GateEnergyToDb(c.raw), c.db, 5e-5) << "raw " << c.raw;
}
