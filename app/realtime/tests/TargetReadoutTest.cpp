// The newest frame's target state and range, written by the worker while the
// UI thread reads them: a read never pairs one frame's state with another's
// range.
#include "TargetReadout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(TargetReadoutTest, KeepsStateAndRangeOfOneFrameOverTheirWholeRanges)
{
    const struct {
        int state, range;
    } cases[] = {{0, 0}, {1, 250}, {2, 420}, {255, 65535}, {1, 0}, {0, 65535}};
    CTargetReadout readout;
    for (const auto& c : cases) {
        readout.Store(c.state, c.range);
        const RealtimeTarget target = readout.Load();
        EXPECT_EQ(c.state, target.nState) << c.state << " " << c.range;
        EXPECT_EQ(c.range, target.nRange) << c.state << " " << c.range;
    }
}

// Two frames written in turn as fast as the writer can while the reader
// reads: with state and range as two separate stores and loads, the reader
// soon sees state 1 with range 420 or state 2 with range 250.
TEST(TargetReadoutTest, AReaderNeverPairsTwoFramesWhileTheyAreWrittenInTurn)
{
    CTargetReadout readout;
    readout.Store(1, 250);
    std::atomic<bool> stop{false};
    std::atomic<long long> writes{0};
    std::thread writer([&] {
        while (!stop) {
            readout.Store(2, 420);
            readout.Store(1, 250);
            writes += 2;
        }
    });
    long long mixed = 0, reads = 0;
    // Reads until the writer has changed the frame many times while they ran.
    while (writes < 2000000 || reads < 2000000) {
        const RealtimeTarget target = readout.Load();
        ++reads;
        if (!((target.nState == 1 && target.nRange == 250) || (target.nState == 2 && target.nRange == 420)))
            ++mixed;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(0, mixed) << "of " << reads << " reads";
}
