// The hand-over of a threshold calculation's frames from the worker to the UI
// thread: each of frames 1 to 200 of the running calculation once, with its
// own candidates, and nothing of an earlier calculation.
#include "CalibrationFeed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A worker stand-in whose frame k sets gate 0's candidates to k and k + 0.5.
struct FakeWorker {
    explicit FakeWorker(CCalibrationFeed& feed) : feed(feed) {}
    int Frame()
    {
        ++frame;
        return feed.OnFrame(
            [this] {
                trigger[0] = frame;
                hold[0] = frame + 0.5;
                ++updates;
            },
            trigger, hold);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    CCalibrationFeed& feed;
    int frame = 0;
    int updates = 0;
    double trigger[CALIB_GATE_COUNT] = {};
    double hold[CALIB_GATE_COUNT] = {};
};

}  // namespace

TEST(CalibrationFeedTest, CounterStepsUpTo201AndLeavesNegativeValues)
{
    const struct {
        int before, after;
    } cases[] = {{-1, -1}, {-7, -7}, {0, 1}, {1, 2}, {199, 200}, {200, 201}, {201, 201}, {5000, 5000}};
    for (const auto& c : cases) {
        std::atomic<int> count{c.before};
        EXPECT_EQ(c.after, StepCalibrationCount(count)) << c.before;
        EXPECT_EQ(c.after, count.load()) << c.before;
    }
}

TEST(CalibrationFeedTest, EachOfTheFirst200FramesIsQueuedOnceWithItsOwnCandidates)
{
    std::atomic<int> count{-1};
    CCalibrationFeed feed(count);
    FakeWorker worker(feed);
    worker.Frames(3);   // no calculation: no candidates, nothing queued
    EXPECT_EQ(0, worker.updates);
    EXPECT_EQ(-1, count.load());
    EXPECT_TRUE(feed.TakeFrames().empty());

    feed.Start();
    EXPECT_EQ(0, count.load());
    // A burst the UI has not kept up with, then the rest after a first look.
    worker.Frames(150);
    std::vector<CalibrationFrame> frames = feed.TakeFrames();
    worker.Frames(60);   // frames 151 to 210 of the calculation
    std::vector<CalibrationFrame> rest = feed.TakeFrames();
    frames.insert(frames.end(), rest.begin(), rest.end());
    EXPECT_TRUE(feed.TakeFrames().empty()) << "taken once";

    ASSERT_EQ(200u, frames.size());
    for (int k = 1; k <= 200; ++k) {
        const CalibrationFrame& f = frames[k - 1];
        EXPECT_EQ(k, f.nCount);
        EXPECT_EQ(1u, f.nCalculation);
        // Frame k of the calculation is worker frame 3 + k.
        EXPECT_EQ(3.0 + k, f.dTrigger[0]) << k;
        EXPECT_EQ(3.5 + k, f.dHold[0]) << k;
    }
    EXPECT_EQ(201, count.load());
    EXPECT_EQ(210, worker.updates) << "candidates go on while the counter rests at 201";
}

TEST(CalibrationFeedTest, StartAndStopDropWhatAnEarlierCalculationLeftQueued)
{
    std::atomic<int> count{-1};
    CCalibrationFeed feed(count);
    FakeWorker worker(feed);
    feed.Start();
    worker.Frames(150);   // cancelled at 150: nobody takes these
    feed.Start();
    EXPECT_TRUE(feed.TakeFrames().empty()) << "a message pending at the start feeds nothing";
    worker.Frames(2);
    std::vector<CalibrationFrame> frames = feed.TakeFrames();
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(2u, frames[0].nCalculation);
    EXPECT_EQ(1, frames[0].nCount);
    EXPECT_EQ(151.0, frames[0].dTrigger[0]);
    EXPECT_EQ(2u, feed.Calculation());

    worker.Frames(5);
    feed.Stop();
    EXPECT_EQ(-1, count.load());
    EXPECT_TRUE(feed.TakeFrames().empty());
    const int updates = worker.updates;
    EXPECT_EQ(-1, worker.Frame());
    EXPECT_EQ(updates, worker.updates) << "no candidates without a calculation";
    EXPECT_TRUE(feed.TakeFrames().empty());
}

// A start while the worker streams frames is never lost to the worker's
// step: the first frame after every start is frame 1 of the new calculation.
TEST(CalibrationFeedTest, StartIsNotLostToTheWorkersConcurrentStep)
{
    std::atomic<int> count{-1};
    CCalibrationFeed feed(count);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        FakeWorker w(feed);
        while (!stop)
            w.Frame();
    });
    int lost = 0;
    for (int round = 0; round < 2000; ++round) {
        feed.Start();
        std::vector<CalibrationFrame> frames;
        while (frames.empty())
            frames = feed.TakeFrames();
        if (frames[0].nCount != 1 || frames[0].nCalculation != feed.Calculation())
            ++lost;
        for (size_t i = 1; i < frames.size(); ++i)
            if (frames[i].nCount != frames[i - 1].nCount + 1)
                ++lost;
    }
    stop = true;
    worker.join();
    EXPECT_EQ(0, lost);
}
