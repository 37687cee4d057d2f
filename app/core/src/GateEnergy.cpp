/*
 * Handles 0 and 1 before the logarithm, because log10(0) is minus infinity.
 */
#include "GateEnergy.h"

#include <math.h>

double GateEnergyToDb(uint16_t raw)
{
    if (raw <= 1)
        return 0.0;
    return 10.0 * log10(static_cast<double>(raw));
}
