// The realtime page's per-frame work, driven by a random sequence: frames
// decoded and fed to a threshold calculation with random scales (NaN,
// infinities, zero and negative values among them), the calculation started,
// stopped and its queued frames taken by the UI, the presence history
// pushed and the presence strip laid out for random plot widths.
// Each step is checked against a plain model: the payload's fields read
// little-endian, each candidate 10 x log10(raw) + 10 x log10(scale) at most
// 90 dB where raw x scale is above 1 and unchanged elsewhere, every frame 1
// to 200 of a calculation taken once, in order, with the candidates it had,
// the history the last entries pushed, and the strip's runs exactly the
// columns whose entry is set.
#include "CalibrationFeed.h"
#include "RealtimeFrame.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <deque>
#include <vector>

namespace {

double AnyScale(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return NAN;
    case 1: return INFINITY;
    case 2: return -input.ConsumeFloatingPointInRange<double>(0.0, 10.0);
    case 3: return 0.0;
    case 4: return input.ConsumeFloatingPoint<double>();
    case 5: return input.ConsumeFloatingPointInRange<double>(0.0, 1e6);   // up to 108 dB: the 90 dB cap
    default: return input.ConsumeFloatingPointInRange<double>(0.0, 10.0);
    }
}

// The candidate after one frame, or the old one.
bool CandidateMatches(unsigned raw, double scale, double before, double after)
{
    if (raw == 0 || !(scale > 0.0))
        return memcmp(&before, &after, sizeof before) == 0;   // the product is not above 1
    const double db = 10.0 * log10(static_cast<double>(raw)) + 10.0 * log10(scale);
    if (fabs(db) < 1e-9)
        return true;   // a product within rounding of 1: either is right
    if (db < 0.0)
        return memcmp(&before, &after, sizeof before) == 0;
    const double expected = db > 90.0 ? 90.0 : db;
    return fabs(after - expected) <= 1e-9 * (1.0 + fabs(expected));
}

struct Model {
    int count = -1;                         // the page's counter
    unsigned calculation = 0;
    std::vector<CalibrationFrame> queued;
    std::deque<unsigned char> history;
};

bool SameFrame(const CalibrationFrame& a, const CalibrationFrame& b)
{
    return a.nCalculation == b.nCalculation && a.nCount == b.nCount &&
           memcmp(a.dTrigger, b.dTrigger, sizeof a.dTrigger) == 0 && memcmp(a.dHold, b.dHold, sizeof a.dHold) == 0;
}

void Frame(FuzzedDataProvider& input, CCalibrationFeed& feed, std::atomic<int>& count, Model& model,
           double trigger[], double hold[], double triggerScale, double holdScale, unsigned char* history)
{
    std::vector<uint8_t> payload = input.ConsumeBytes<uint8_t>(35);
    payload.resize(35);
    std::vector<uint8_t> exact(payload);   // exact size: a read past it is seen
    RealtimeFrameValues values;
    memset(&values, 0xA5, sizeof values);
    DecodeRealtimeFrame(exact.data(), &values);
    if (values.nTargetState != payload[0] || values.nTargetRange != (payload[1] | payload[2] << 8))
        abort();
    for (int i = 0; i < REALTIME_GATE_COUNT; ++i) {
        const unsigned raw = payload[3 + 2 * i] | payload[4 + 2 * i] << 8;
        if (values.nRawEnergy[i] != raw)
            abort();
        const double db = values.dEnergyDb[i];
        if (raw <= 1 ? db != 0.0 : fabs(pow(10.0, db / 10.0) - raw) > 1e-9 * raw)
            abort();   // not the energy in dB
    }

    double triggerBefore[REALTIME_GATE_COUNT], holdBefore[REALTIME_GATE_COUNT];
    memcpy(triggerBefore, trigger, sizeof triggerBefore);
    memcpy(holdBefore, hold, sizeof holdBefore);
    const int after = feed.OnFrame(
        [&] { UpdateCalibCandidates(values.nRawEnergy, triggerScale, holdScale, trigger, hold); }, trigger, hold);
    const bool running = model.count >= 0;
    for (int i = 0; i < REALTIME_GATE_COUNT; ++i) {
        const bool same = memcmp(&trigger[i], &triggerBefore[i], sizeof(double)) == 0 &&
                          memcmp(&hold[i], &holdBefore[i], sizeof(double)) == 0;
        if (running ? !CandidateMatches(values.nRawEnergy[i], triggerScale, triggerBefore[i], trigger[i]) ||
                          !CandidateMatches(values.nRawEnergy[i], holdScale, holdBefore[i], hold[i])
                    : !same)
            abort();   // a wrong candidate, or candidates renewed with no calculation running
    }
    if (model.count >= 0 && model.count <= CALIB_FRAME_COUNT)
        ++model.count;
    if (after != model.count || count.load() != model.count)
        abort();
    if (model.count >= 1 && model.count <= CALIB_FRAME_COUNT && running) {
        CalibrationFrame frame;
        frame.nCalculation = model.calculation;
        frame.nCount = model.count;
        memcpy(frame.dTrigger, trigger, sizeof frame.dTrigger);
        memcpy(frame.dHold, hold, sizeof frame.dHold);
        model.queued.push_back(frame);
    }

    PushPresenceHistory(history, REALTIME_HISTORY_LEN, payload[0]);
    model.history.pop_front();
    model.history.push_back(payload[0]);
}

void CheckHistory(const unsigned char* history, const Model& model)
{
    for (int i = 0; i < REALTIME_HISTORY_LEN; ++i)
        if (history[i] != model.history[static_cast<size_t>(i)])
            abort();   // not the last entries pushed, oldest first
}

void Strip(FuzzedDataProvider& input, const unsigned char* history)
{
    const int width = input.ConsumeIntegralInRange<int>(0, 4000);
    std::vector<int> entry(static_cast<size_t>(width));
    for (int k = 0; k < width; ++k) {
        entry[static_cast<size_t>(k)] = PresenceEntryForColumn(k, width, REALTIME_HISTORY_LEN);
        if (entry[static_cast<size_t>(k)] < 0 || entry[static_cast<size_t>(k)] >= REALTIME_HISTORY_LEN ||
            (k > 0 && entry[static_cast<size_t>(k)] < entry[static_cast<size_t>(k - 1)]))
            abort();   // an entry outside the history, or columns out of time order
    }
    std::vector<char> filled(static_cast<size_t>(width), 0);
    int lastEnd = -1;
    ForEachPresenceRun(history, REALTIME_HISTORY_LEN, width, [&](int first, int end) {
        if (first <= lastEnd || first >= end || end > width)
            abort();   // runs overlapping, touching, empty or past the plot
        for (int k = first; k < end; ++k)
            filled[static_cast<size_t>(k)] = 1;
        lastEnd = end;
    });
    for (int k = 0; k < width; ++k)
        if ((filled[static_cast<size_t>(k)] != 0) != (history[entry[static_cast<size_t>(k)]] != 0))
            abort();   // a column drawn that shows no presence, or the reverse
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    std::atomic<int> count(-1);
    CCalibrationFeed feed(count);
    Model model;
    model.history.assign(REALTIME_HISTORY_LEN, 0);
    std::vector<unsigned char> history(REALTIME_HISTORY_LEN, 0);
    double trigger[REALTIME_GATE_COUNT] = {}, hold[REALTIME_GATE_COUNT] = {};
    double triggerScale = 5.0, holdScale = 3.5;
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
            feed.Start();
            ++model.calculation;
            model.count = 0;
            model.queued.clear();
            // The page starts each calculation from empty candidates.
            memset(trigger, 0, sizeof trigger);
            memset(hold, 0, sizeof hold);
            break;
        case 1:
            feed.Stop();
            model.count = -1;
            model.queued.clear();
            break;
        case 2: {
            const std::vector<CalibrationFrame> taken = feed.TakeFrames();
            if (taken.size() != model.queued.size() || taken.size() > CALIB_FRAME_COUNT)
                abort();
            for (size_t i = 0; i < taken.size(); ++i)
                if (!SameFrame(taken[i], model.queued[i]))
                    abort();   // a frame lost, repeated, out of order or with other candidates
            model.queued.clear();
            if (feed.Calculation() != model.calculation)
                abort();
            break;
        }
        case 3:
            triggerScale = AnyScale(input);
            holdScale = AnyScale(input);
            break;
        case 4:
            CheckHistory(history.data(), model);
            Strip(input, history.data());
            break;
        default:
            Frame(input, feed, count, model, trigger, hold, triggerScale, holdScale, history.data());
            break;
        }
    }
    CheckHistory(history.data(), model);
    return 0;
}
