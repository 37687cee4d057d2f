#pragma once
// The arithmetic of the realtime page, free of windows: one frame's readout
// and energies, the threshold candidates of a running calculation, the
// presence history and the presence strip's columns. Plain C++.
#include <stdint.h>

enum : int {
    REALTIME_GATE_COUNT = 16,
    // Entries of the presence history: the range chart's 571 samples, shown
    // as the last 60 seconds.
    REALTIME_HISTORY_LEN = 571,
};

// What one 35-byte payload says, the energies already in dB.
struct RealtimeFrameValues {
    int nTargetState;                        // 0 to 255
    int nTargetRange;                        // centimetres
    uint16_t nRawEnergy[REALTIME_GATE_COUNT];
    double dEnergyDb[REALTIME_GATE_COUNT];   // 0.0 for raw 0 and 1
};

// Reads a payload as it lies in the stream: little-endian, unaligned.
void DecodeRealtimeFrame(const unsigned char* payload, RealtimeFrameValues* values);

// The candidate of one gate: 10 x log10(raw x scale), at most 90.0, into
// *candidate when the product is above 1.0; a product of 1.0 or less (raw 0
// among them) leaves *candidate as it was.
void UpdateCalibCandidate(uint16_t raw, double scale, double* candidate);

// The 16 trigger and hold candidates of one frame, each as
// UpdateCalibCandidate makes it (the counter is the calculation feed's).
void UpdateCalibCandidates(const uint16_t raw[REALTIME_GATE_COUNT], double triggerScale, double holdScale,
                           double trigger[REALTIME_GATE_COUNT], double hold[REALTIME_GATE_COUNT]);

// Drops the oldest entry (index 0) and appends state as the newest. Returns
// whether the presence strip changed: false only when every entry already
// showed what state shows (all zero, or all non-zero and state non-zero).
bool PushPresenceHistory(unsigned char* history, int length, unsigned char state);

// The history entry shown under plot column k of a plot width pixels wide:
// k / (width / length) rounded half away from zero, within 0 .. length - 1.
int PresenceEntryForColumn(int k, int width, int length);

// Calls fill(first, end) for every run of plot columns [first, end) whose
// entries are non-zero, left to right; a run still open at the right edge
// ends at width.
template <typename Fill>
void ForEachPresenceRun(const unsigned char* history, int length, int width, Fill fill)
{
    int runStart = -1;
    for (int k = 0; k < width; ++k) {
        const bool present = history[PresenceEntryForColumn(k, width, length)] != 0;
        if (present && runStart < 0)
            runStart = k;
        else if (!present && runStart >= 0) {
            fill(runStart, k);
            runStart = -1;
        }
    }
    if (runStart >= 0)
        fill(runStart, width);
}

// Seconds before now of range-chart sample `sample` (the newest is 570).
double HistorySampleSeconds(int sample, int length);
