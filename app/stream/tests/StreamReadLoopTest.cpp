/*
 * Drives RunStreamReadLoop with scripted reads on a simulated clock and compares the exact order
 * of what the loop did. ScriptedStream supplies the read, link, chunk and sleep callbacks, which
 * all append to one event list; Run returns that list and leaves the loop's result in end. The
 * script's last read raises stop, so a run ends without real waiting or a second thread.
 */
#include "StreamReadLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// A clock that moves only when the loop sleeps or a read says it waited;
// every read and every pause is written down in order.
struct ScriptedStream {
    struct Read {
        int result;             // what the read returns (bytes, 0 or -1)
        int waitedMs;           // how long it took
        bool linkGone = false;  // what linkGone answers after it
    };
    explicit ScriptedStream(std::vector<Read> script) : reads(std::move(script)) {}

    std::vector<Read> reads;
    size_t next = 0;
    volatile int stop = 0;
    std::chrono::steady_clock::time_point clock{};
    std::vector<std::string> events;

    StreamReadLoopTiming Timing()
    {
        StreamReadLoopTiming timing;
        // Both lambdas hold this, so the timing must not be used after the stream is gone.
        timing.now = [this] { return clock; };
        timing.sleep = [this](milliseconds ms) {
            clock += ms;
            events.push_back("sleep " + std::to_string(ms.count()));
        };
        return timing;
    }

    int DoRead(unsigned char* buffer, int size)
    {
        // From here on next is the 1-based number of the current read. Reading beyond the script
        // would index past the vector; the stop raised below prevents that.
        const Read r = reads[next++];
        // Stop is raised while the read is still under way, so the loop still handles this result:
        // its chunk is delivered, but a pause after it has no slices.
        if (next == reads.size())
            stop = 1;   // the last scripted read ends the run
        clock += milliseconds(r.waitedMs);
        // Fills the chunk with the read's number, so the chunk event can tell which read it came
        // from. A result of 0 or -1 writes nothing.
        for (int i = 0; i < r.result && i < size; ++i)
            buffer[i] = static_cast<unsigned char>(next);
        events.push_back("read " + std::to_string(r.result));
        return r.result;
    }

    bool LinkGone()
    {
        events.push_back("link?");
        // DoRead has already moved next on, so the read just made is at next - 1.
        return reads[next - 1].linkGone;
    }

    // With askLink false the loop is given no linkGone.
    std::vector<std::string> Run(bool askLink = false)
    {
        unsigned char buffer[64];
        end = RunStreamReadLoop(
            [this](unsigned char* b, int n) { return DoRead(b, n); }, buffer, sizeof(buffer), stop,
            [this](const unsigned char* chunk, int count) {
                events.push_back("chunk " + std::to_string(count) + " of read " + std::to_string(chunk[0]));
            },
            askLink ? std::function<bool()>([this] { return LinkGone(); }) : std::function<bool()>(), Timing());
        return events;
    }

    StreamReadEnd end = StreamReadEnd::Stopped;
};

std::vector<std::string> Pause()
{
    // The default timing: 100 ms in slices of 10 ms.
    return std::vector<std::string>(10, "sleep 10");
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST(StreamReadLoop, AReadThatFailsAtOnceIsRetriedAfterAPauseUntilStopped)
{
    // No pause follows the third failure, since that read has already set stop.
    ScriptedStream s({{-1, 0}, {-1, 0}, {-1, 0}});
    EXPECT_EQ(Join({{"read -1"}, Pause(), {"read -1"}, Pause(), {"read -1"}}), s.Run());
    EXPECT_EQ(StreamReadEnd::Stopped, s.end);
}

// The link is asked about after a failed read only; a gone link ends the
// loop at once (the scripts' last read, which would stop it, is never made).
TEST(StreamReadLoop, AFailedReadOnAGoneLinkEndsTheLoopAndAnyOtherIsRetried)
{
    const bool gone = true, up = false;
    struct Case {
        const char* name;
        std::vector<ScriptedStream::Read> reads;
        std::vector<std::string> events;
        StreamReadEnd end;
    };
    // In the time-out case both empty reads are marked gone to show that a result of 0 never asks.
    // The first took 2000 ms and is repeated directly; the second took 0 ms and is followed by a
    // pause.
    const Case cases[] = {
        {"the first read fails on a gone link",
         {{-1, 0, gone}, {1, 0}},
         {"read -1", "link?"},
         StreamReadEnd::LinkGone},
        {"after chunks, a read that waited and failed on a gone link",
         {{4, 1}, {-1, 2000, gone}, {1, 0}},
         {"read 4", "chunk 4 of read 1", "read -1", "link?"},
         StreamReadEnd::LinkGone},
        {"a failure with the link still up pauses and reads again",
         {{-1, 0, up}, {-1, 0, gone}, {1, 0}},
         Join({{"read -1", "link?"}, Pause(), {"read -1", "link?"}}),
         StreamReadEnd::LinkGone},
        {"a late failure with the link still up reads again at once",
         {{-1, 2000, up}, {3, 0}},
         {"read -1", "link?", "read 3", "chunk 3 of read 2"},
         StreamReadEnd::Stopped},
        {"a time-out is no failure: the link is not asked",
         {{0, 2000, gone}, {0, 0, gone}, {2, 0}},
         Join({{"read 0", "read 0"}, Pause(), {"read 2", "chunk 2 of read 3"}}),
         StreamReadEnd::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStream s(c.reads);
        EXPECT_EQ(c.events, s.Run(true));
        EXPECT_EQ(c.end, s.end);
    }
}

TEST(StreamReadLoop, ATimedOutReadIsRepeatedAtOnceAndChunksGoOnInOrder)
{
    // Brackets the 500 ms limit: reads of 2000 ms are repeated without a pause, whether they gave
    // 0 or -1, while 499 ms still counts as early.
    ScriptedStream s({{5, 3}, {0, 2000}, {-1, 2000}, {7, 1}, {0, 499}, {3, 0}});
    EXPECT_EQ(Join({{"read 5", "chunk 5 of read 1", "read 0", "read -1", "read 7", "chunk 7 of read 4", "read 0"},
                    Pause(),
                    {"read 3", "chunk 3 of read 6"}}),
              s.Run());
}

TEST(StreamReadLoop, StopEndsThePauseWithinASliceAndNothingIsReadOnceStopped)
{
    // Two reads are scripted so that the first is not the last and leaves stop alone; only the
    // sleep below raises it.
    ScriptedStream s({{-1, 0}, {1, 0}});
    StreamReadLoopTiming timing = s.Timing();
    int slices = 0;
    timing.sleep = [&](milliseconds) {
        // Leaves the pause after 3 of its 10 slices.
        if (++slices == 3)
            s.stop = 1;
    };
    unsigned char buffer[8];
    int reads = 0;
    EXPECT_EQ(StreamReadEnd::Stopped,
              RunStreamReadLoop([&](unsigned char* b, int n) { ++reads; return s.DoRead(b, n); }, buffer, 8, s.stop,
                                [](const unsigned char*, int) {}, [] { return false; }, timing));
    EXPECT_EQ(1, reads);
    EXPECT_EQ(3, slices);

    ScriptedStream stopped({{1, 0}});
    stopped.stop = 1;
    EXPECT_TRUE(stopped.Run().empty());
}
