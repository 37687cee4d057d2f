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
// (The feed's lock keeps them apart here; the step's own exchange is
// guarded by the test after this one.)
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

// The counter's step on its own, racing stores of another thread as Start
// (0) and Stop (-1) make them: a step is one compare-and-exchange, so a stop
// is never overwritten by a step that read the counter before it. (A plain
// load and store would put the old value plus one back over the -1.)
TEST(CalibrationFeedTest, TheStepNeverOverwritesAConcurrentStop)
{
    std::atomic<int> count{-1};
    std::atomic<bool> stop{false};
    std::atomic<long long> steps{0};
    std::thread worker([&] {
        while (!stop) {
            StepCalibrationCount(count);
            ++steps;
        }
    });
    int lost = 0;
    for (int round = 0; round < 20000; ++round) {
        count.exchange(0);
        // Let the worker count up a little, then stop the calculation.
        const long long started = steps.load();
        while (steps.load() < started + 3) {
        }
        count.exchange(-1);
        // Every step begun before the stop has ended once two more have.
        const long long stopped = steps.load();
        while (steps.load() < stopped + 2) {
        }
        if (count.load() != -1)
            ++lost;
    }
    stop = true;
    worker.join();
    EXPECT_EQ(0, lost) << "of 20000 stops";
}
