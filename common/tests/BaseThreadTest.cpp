/*
 * Checks that a thread object runs one procedure at a time, that StopThread waits for it to
 * return, and that the object can then be started again. Worker loops until its stop flag is set
 * and records what happened for the test to read.
 */
#include "BaseThread.h"

#include <gtest/gtest.h>
#include <atomic>

namespace {

class Worker : public IThreadFuncInterface {
public:
    std::atomic<int> runs{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    // Not atomic, so the tests read it only after StopThread has waited for the thread.
    unsigned long long param = 0;
    unsigned int ThreadProc(unsigned long long p) override
    {
        param = p;
        ++runs;
        while (!stop)
            Sleep(1);
        Sleep(50);   // winding down after the stop flag: StopThread must wait for it
        finished = true;
        return 0;
    }
};

} // namespace

TEST(BaseThread, StopWithoutThreadReturnsAtOnce)
{
    CBaseThread thread;
    thread.StopThread();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(BaseThread, RunsOnceAndStopWaits)
{
    Worker worker;
    CBaseThread thread;
    ASSERT_TRUE(thread.StartThread("ReadData", &worker, 42, 0, 0x400000, 0));
    // Waiting for the first run makes sure the next two checks meet a live thread.
    while (worker.runs == 0)
        Sleep(1);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.StartThread("ReadData", &worker, 1, 0, 0x400000, 0)) << "one run at a time";
    worker.stop = true;
    thread.StopThread();
    EXPECT_TRUE(worker.finished) << "StopThread returned before ThreadProc did";
    EXPECT_FALSE(thread.IsRunning());
    // Still 1, so the refused second start never reached ThreadProc.
    EXPECT_EQ(worker.runs, 1);
    EXPECT_EQ(worker.param, 42u);

    // Both flags are reset first; a leftover finished would let the second check pass without any
    // wait.
    worker.stop = false;
    worker.finished = false;
    ASSERT_TRUE(thread.StartThread("ReadData", &worker, 7, 0, 0x400000, 0)) << "restart after the end";
    // This may happen before the new thread enters its loop. The run still counts, because
    // ThreadProc stores param and raises runs before it looks at stop.
    worker.stop = true;
    thread.StopThread();
    EXPECT_TRUE(worker.finished);
    EXPECT_EQ(worker.runs, 2);
    EXPECT_EQ(worker.param, 7u);
}
