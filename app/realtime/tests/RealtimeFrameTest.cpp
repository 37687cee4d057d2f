#include "RealtimeFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A payload as the stream carries it, placed one byte off alignment.
struct PayloadBytes {
    PayloadBytes(int state, int rangeCm, const std::vector<unsigned>& raw)
    {
        // bytes[0] stays unused as the pad that puts the payload on an odd offset; state is
        // payload byte 0, range bytes 1 and 2, energies from byte 3.
        bytes[1] = static_cast<unsigned char>(state);
        bytes[2] = static_cast<unsigned char>(rangeCm & 0xFF);
        bytes[3] = static_cast<unsigned char>(rangeCm >> 8);
        for (size_t i = 0; i < raw.size(); ++i) {
            bytes[4 + 2 * i] = static_cast<unsigned char>(raw[i] & 0xFF);
            bytes[5 + 2 * i] = static_cast<unsigned char>(raw[i] >> 8);
        }
    }
    const unsigned char* Payload() const { return bytes + 1; }
    // One pad byte, three bytes of state and range, and 16 energies of two bytes make 36. More
    // than 16 raw values would overrun it; gates not given stay 0.
    unsigned char bytes[36] = {};
};

} // namespace

TEST(RealtimeFrameTest, DecodesStateRangeAndGateEnergiesLittleEndianAndUnaligned)
{
    PayloadBytes p(1, 250, {0, 1, 2, 1000, 65535, 0x1234});
    RealtimeFrameValues v;
    DecodeRealtimeFrame(p.Payload(), &v);
    EXPECT_EQ(1, v.nTargetState);
    EXPECT_EQ(250, v.nTargetRange);
    EXPECT_DOUBLE_EQ(2.5, v.nTargetRange / 100.0);
    // Energies become 10*log10(raw): 2 gives 3.0103 and 1000 gives 30. Raw 0 has no logarithm and
    // has to come out as 0 dB.
    const double expected[] = {0.0, 0.0, 3.0103, 30.0, 48.1647};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(expected[i], v.dEnergyDb[i], 5e-5) << "gate " << i;
    EXPECT_EQ(0x1234, v.nRawEnergy[5]);
    EXPECT_EQ(0.0, v.dEnergyDb[15]);

    // All bits set shows a sign extension: state and range have to read 255 and 65535, not -1.
    PayloadBytes high(255, 0xFFFF, {});
    DecodeRealtimeFrame(high.Payload(), &v);
    EXPECT_EQ(255, v.nTargetState);
    EXPECT_EQ(65535, v.nTargetRange);
}

TEST(RealtimeFrameTest, CandidatesFollowRawTimesScaleAndKeepTheirValueAtOneOrLess)
{
    struct Case {
        unsigned raw;
        double scale;
        double before;
        double after;
    };
    const Case cases[] = {
        {65535, 5.0, 0.0, 55.15443},   // default trigger scale
        {65535, 3.5, 0.0, 53.60541},   // default hold scale
        {0, 5.0, 12.0, 12.0},         // raw 0 keeps the candidate
        {5, 0.2, 12.0, 12.0},         // product exactly 1.0 keeps it
        {6, 0.2, 12.0, 0.7918},       // 1.2 -> 0.79 dB
        {65535, 1e6, 0.0, 90.0},      // held at 90 dB
    };
    for (const Case& c : cases) {
        double candidate = c.before;
        // The candidate is replaced, not kept as a maximum: 6 * 0.2 = 1.2 lowers 12.0 to 0.79 dB.
        // The last case would reach about 108 dB without the limit.
        UpdateCalibCandidate(static_cast<uint16_t>(c.raw), c.scale, &candidate);
        EXPECT_NEAR(c.after, candidate, 5e-5) << "raw " << c.raw << " scale " << c.scale;
    }
}

TEST(RealtimeFrameTest, CandidatesOfEveryGateFromTheirOwnRawEnergy)
{
    uint16_t raw[REALTIME_GATE_COUNT] = {};
    raw[7] = 1000;
    raw[15] = 1000;
    double trigger[REALTIME_GATE_COUNT] = {};
    double hold[REALTIME_GATE_COUNT] = {};
    trigger[0] = hold[0] = 12.0;   // raw 0 keeps them
    UpdateCalibCandidates(raw, 5.0, 3.5, trigger, hold);
    EXPECT_NEAR(36.9897, trigger[7], 5e-5);
    EXPECT_NEAR(35.4407, hold[7], 5e-5);
    EXPECT_NEAR(36.9897, trigger[15], 5e-5);
    EXPECT_NEAR(35.4407, hold[15], 5e-5);
    // Compared exactly, because an untouched value must not even be recomputed.
    EXPECT_EQ(12.0, trigger[0]);
    EXPECT_EQ(12.0, hold[0]);
}

TEST(RealtimeFrameTest, HistoryDropsTheOldestAndEndsWithTheNewestStates)
{
    std::vector<unsigned char> history(REALTIME_HISTORY_LEN, 0);
    history[0] = 9;   // the oldest entry, about to fall out
    history[1] = 7;
    // Each push moves the entries one place down and writes the state at the end, so after three
    // pushes the former entry 3 is first.
    for (unsigned char state : {1, 0, 2})
        PushPresenceHistory(history.data(), REALTIME_HISTORY_LEN, state);
    ASSERT_EQ(571u, history.size());
    EXPECT_EQ(0, history[0]);   // 9 and 7 have fallen out
    EXPECT_EQ(1, history[568]);
    EXPECT_EQ(0, history[569]);
    EXPECT_EQ(2, history[570]);
    for (int i = 0; i < 568; ++i)
        ASSERT_EQ(0, history[i]) << i;
}

// The strip is redrawn only when a push changes it: a shift of a history
// whose entries all show what the new state shows changes nothing.
TEST(RealtimeFrameTest, APushChangesTheStripUnlessEveryEntryAlreadyShowsTheNewState)
{
    const struct {
        const char* what;
        unsigned char fill, oldest, middle;   // every entry, then entries 0 and 300
        unsigned char state;
        bool changed;
    } cases[] = {
        {"empty room stays empty", 0, 0, 0, 0, false},
        {"presence goes on", 1, 2, 1, 2, false},   // any non-zero state is presence
        {"first presence", 0, 0, 0, 1, true},
        {"presence ends", 1, 1, 1, 0, true},
        {"a gap inside the presence moves", 1, 1, 0, 1, true},
        {"a presence inside the empty room moves", 0, 0, 2, 0, true},
        {"only the oldest entry, about to fall out, differs", 1, 0, 1, 1, true},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> history(REALTIME_HISTORY_LEN, c.fill);
        history[0] = c.oldest;
        history[300] = c.middle;
        EXPECT_EQ(c.changed, PushPresenceHistory(history.data(), REALTIME_HISTORY_LEN, c.state)) << c.what;
        EXPECT_EQ(c.state, history[570]) << c.what;
    }
}

TEST(RealtimeFrameTest, PresenceRunsCoverTheColumnsOfNonZeroEntriesUpToTheRightEdge)
{
    std::vector<unsigned char> history(REALTIME_HISTORY_LEN, 0);
    // The second number of a run is the first column after it. Entries 561 to 570 start at column
    // 1121, since 1121/2 = 560.5 rounds to 561, and end at the plot's width.
    for (int i = 561; i < 571; ++i)
        history[i] = 1;
    history[100] = 2;
    std::vector<std::pair<int, int>> runs;
    ForEachPresenceRun(history.data(), REALTIME_HISTORY_LEN, 1142, [&](int a, int b) { runs.push_back({a, b}); });
    // Two columns per entry; 199/2 = 99.5 rounds to 100, 201/2 = 100.5 to 101.
    const std::vector<std::pair<int, int>> expected = {{199, 201}, {1121, 1142}};
    EXPECT_EQ(expected, runs);

    // A plot narrower than the history still reaches its last column.
    runs.clear();
    ForEachPresenceRun(history.data(), REALTIME_HISTORY_LEN, 100, [&](int a, int b) { runs.push_back({a, b}); });
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(100, runs.back().second);
}

TEST(RealtimeFrameTest, SampleSecondsRunFromSixtyAtTheOldestToOneTenthAtTheNewest)
{
    // One entry stands for 60/571 = 0.105 s, and the newest is one such step old, not zero.
    EXPECT_NEAR(0.105079, HistorySampleSeconds(570, REALTIME_HISTORY_LEN), 1e-6);   // shown as 0.1
    EXPECT_DOUBLE_EQ(60.0, HistorySampleSeconds(0, REALTIME_HISTORY_LEN));
}
