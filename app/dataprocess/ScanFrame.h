#pragma once
// What one data frame adds to a noise scan: the chosen gate's energy and the
// range of the strongest gate above its own trigger threshold.
#include "ABDFrame.h"

struct ScanFrameSample {
    double energyDb;   // the chosen gate's energy, dB
    double rangeM;     // gate index x 0.7 m of the strongest gate above its trigger; 0.0 when none
};

// payload: the 35 bytes of one data frame; trigger: the 16 trigger
// thresholds in dB. A gate counts when its dB is strictly above its trigger;
// of those the strictly strongest wins, the lower gate on equal energies.
ScanFrameSample EvaluateScanFrame(const unsigned char* payload, int gate, const double trigger[ABD_FRAME_GATE_COUNT]);
