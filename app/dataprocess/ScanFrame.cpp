/*
 * Turns one payload into the chosen gate's dB value and a target range in a single pass.
 */
#include "ScanFrame.h"

#include "GateEnergy.h"

#include <string.h>

namespace {
const double kGateSpacingM = 0.7;
}

ScanFrameSample EvaluateScanFrame(const unsigned char* payload, int gate, const double trigger[ABD_FRAME_GATE_COUNT])
{
    ABDFramePayload frame;
    memcpy(&frame, payload, sizeof(frame));
    ScanFrameSample sample = {0.0, 0.0};
    double best = 0.0;
    for (int j = 0; j < ABD_FRAME_GATE_COUNT; ++j) {
        const double db = GateEnergyToDb(frame.GateEnergy[j]);
        if (j == gate)
            sample.energyDb = db;
        // With triggers at 20, gates 2 and 5 at 30 and 40 dB give 3.5 m.
        if (db > trigger[j] && db > best) {
            best = db;
            sample.rangeM = j * kGateSpacingM;
        }
    }
    return sample;
}
