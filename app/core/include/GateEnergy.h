#pragma once
// Raw range-gate energy to dB: 10 x log10(raw) for raw values of 2 and
// more, 0.0 for 0 and 1.
#include <stdint.h>

double GateEnergyToDb(uint16_t raw);
