// What a data frame adds to a noise scan, for a random payload, gate and
// trigger thresholds (NaN, infinities and negative values among them),
// against the rule written out plainly: the chosen gate's energy (0.0 for a
// gate outside 0..15), and 0.7 m times the gate of highest energy among the
// gates above both 0 dB and their own trigger, the lowest such gate on a tie,
// 0.0 when there is none.
#include "GateEnergy.h"
#include "ScanFrame.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

double AnyThreshold(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: return NAN;
    case 1: return INFINITY;
    case 2: return -INFINITY;
    case 3: return input.ConsumeFloatingPoint<double>();
    default: return input.ConsumeFloatingPointInRange<double>(-5.0, 50.0);
    }
}

// The raw energy of gate j as the stream holds it: little-endian from byte 3.
unsigned RawEnergy(const std::vector<uint8_t>& payload, int j)
{
    return payload[3 + 2 * j] | payload[4 + 2 * j] << 8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int gate = input.ConsumeIntegralInRange<int>(-2, 17);
    double trigger[ABD_FRAME_GATE_COUNT];
    for (double& t : trigger)
        t = AnyThreshold(input);
    std::vector<uint8_t> payload = input.ConsumeBytes<uint8_t>(ABD_FRAME_PAYLOAD_LENGTH);
    payload.resize(ABD_FRAME_PAYLOAD_LENGTH);
    // An exact-size copy, so that a read past the payload is seen.
    std::vector<uint8_t> exact(payload);
    const ScanFrameSample sample = EvaluateScanFrame(exact.data(), gate, trigger);

    double db[ABD_FRAME_GATE_COUNT];
    for (int j = 0; j < ABD_FRAME_GATE_COUNT; ++j)
        db[j] = GateEnergyToDb(static_cast<uint16_t>(RawEnergy(payload, j)));
    const double energy = gate >= 0 && gate < ABD_FRAME_GATE_COUNT ? db[gate] : 0.0;
    int winner = -1;
    for (int j = 0; j < ABD_FRAME_GATE_COUNT; ++j) {
        if (!(db[j] > trigger[j]) || !(db[j] > 0.0))
            continue;
        if (winner < 0 || db[j] > db[winner])
            winner = j;
    }
    const double range = winner < 0 ? 0.0 : winner * 0.7;
    if (memcmp(&sample.energyDb, &energy, sizeof energy) != 0 || fabs(sample.rangeM - range) > 1e-12)
        abort();
    return 0;
}
