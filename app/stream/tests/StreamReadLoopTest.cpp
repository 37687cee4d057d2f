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
        int result;         // what the read returns (bytes, 0 or -1)
        int waitedMs;       // how long it took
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
        timing.now = [this] { return clock; };
        timing.sleep = [this](milliseconds ms) {
            clock += ms;
            events.push_back("sleep " + std::to_string(ms.count()));
        };
        return timing;
    }

    int DoRead(unsigned char* buffer, int size)
    {
        const Read r = reads[next++];
        if (next == reads.size())
            stop = 1;   // the last scripted read ends the run
        clock += milliseconds(r.waitedMs);
        for (int i = 0; i < r.result && i < size; ++i)
            buffer[i] = static_cast<unsigned char>(next);
        events.push_back("read " + std::to_string(r.result));
        return r.result;
    }

    std::vector<std::string> Run()
    {
        unsigned char buffer[64];
        RunStreamReadLoop([this](unsigned char* b, int n) { return DoRead(b, n); }, buffer, sizeof(buffer), stop,
                          [this](const unsigned char* chunk, int count) {
                              events.push_back("chunk " + std::to_string(count) + " of read " +
                                               std::to_string(chunk[0]));
                          },
                          Timing());
        return events;
    }
};

std::vector<std::string> Pause()
{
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
    ScriptedStream s({{-1, 0}, {-1, 0}, {-1, 0}});
    EXPECT_EQ(Join({{"read -1"}, Pause(), {"read -1"}, Pause(), {"read -1"}}), s.Run());
}

TEST(StreamReadLoop, ATimedOutReadIsRepeatedAtOnceAndChunksGoOnInOrder)
{
    ScriptedStream s({{5, 3}, {0, 2000}, {-1, 2000}, {7, 1}, {0, 499}, {3, 0}});
    EXPECT_EQ(Join({{"read 5", "chunk 5 of read 1", "read 0", "read -1", "read 7", "chunk 7 of read 4", "read 0"},
                    Pause(),
                    {"read 3", "chunk 3 of read 6"}}),
              s.Run());
}

TEST(StreamReadLoop, StopEndsThePauseWithinASliceAndNothingIsReadOnceStopped)
{
    ScriptedStream s({{-1, 0}, {1, 0}});
    StreamReadLoopTiming timing = s.Timing();
    int slices = 0;
    timing.sleep = [&](milliseconds) {
        if (++slices == 3)
            s.stop = 1;
    };
    unsigned char buffer[8];
    int reads = 0;
    RunStreamReadLoop([&](unsigned char* b, int n) { ++reads; return s.DoRead(b, n); }, buffer, 8, s.stop,
                      [](const unsigned char*, int) {}, timing);
    EXPECT_EQ(1, reads);
    EXPECT_EQ(3, slices);

    ScriptedStream stopped({{1, 0}});
    stopped.stop = 1;
    EXPECT_TRUE(stopped.Run().empty());
}
