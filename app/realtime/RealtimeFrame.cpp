#include "RealtimeFrame.h"

#include "GateEnergy.h"

#include <cmath>
#include <cstring>

namespace {

const double kCandidateMaxDb = 90.0;
const double kHistorySeconds = 60.0;

uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

void DecodeRealtimeFrame(const unsigned char* payload, RealtimeFrameValues* values)
{
    values->nTargetState = payload[0];
    values->nTargetRange = ReadU16(payload + 1);
    for (int i = 0; i < REALTIME_GATE_COUNT; ++i) {
        // Gate 0 lies at bytes 3 and 4, gate 15 at 33 and 34, the payload's last.
        values->nRawEnergy[i] = ReadU16(payload + 3 + 2 * i);
        values->dEnergyDb[i] = GateEnergyToDb(values->nRawEnergy[i]);
    }
}

void UpdateCalibCandidate(uint16_t raw, double scale, double* candidate)
{
    const double product = raw * scale;
    // Written as a negation so that a NaN product also returns.
    if (!(product > 1.0))
        return;
    const double db = 10.0 * std::log10(product);
    *candidate = db > kCandidateMaxDb ? kCandidateMaxDb : db;
}

void UpdateCalibCandidates(const uint16_t raw[REALTIME_GATE_COUNT], double triggerScale, double holdScale,
                           double trigger[REALTIME_GATE_COUNT], double hold[REALTIME_GATE_COUNT])
{
    for (int i = 0; i < REALTIME_GATE_COUNT; ++i) {
        UpdateCalibCandidate(raw[i], triggerScale, &trigger[i]);
        UpdateCalibCandidate(raw[i], holdScale, &hold[i]);
    }
}

bool PushPresenceHistory(unsigned char* history, int length, unsigned char state)
{
    if (length < 1)
        return false;
    const bool present = state != 0;
    bool changed = false;
    for (int i = 0; i < length && !changed; ++i)
        changed = (history[i] != 0) != present;
    std::memmove(history, history + 1, static_cast<size_t>(length - 1));
    history[length - 1] = state;
    return changed;
}

int PresenceEntryForColumn(int k, int width, int length)
{
    const double step = static_cast<double>(width) / length;
    const double entry = std::round(k / step);
    // Also catches the NaN of column 0 at width 0.
    if (!(entry >= 0.0))
        return 0;
    // At width 1200 and length 571, column 1199 rounds to 571 and is held at 570.
    return entry > length - 1 ? length - 1 : static_cast<int>(entry);
}

double HistorySampleSeconds(int sample, int length)
{
    // Of 571 samples, sample 0 gives 60 seconds and sample 570 about 0.1.
    return (length - sample) * kHistorySeconds / length;
}
