#include "DbgOutput.h"
#include "BaseLock.h"

#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Collect uses the lock and the lines. SlowSink uses the atomics alone, so that its calls can
// overlap on several threads.
struct Sink {
    CBaseLock lock;
    std::vector<std::string> lines;
    std::atomic<int> inside{0};
    std::atomic<bool> closed{false};
    std::atomic<int> lateCalls{0};
};

void Collect(void* user, UINT_PTR, const char* text, int length)
{
    Sink* sink = static_cast<Sink*>(user);
    CAutoBaseLock hold(sink->lock);
    // Copies the text by its given length, so the stored line does not depend on the caller's
    // buffer.
    sink->lines.emplace_back(text, static_cast<size_t>(length));
}

// A slow sink that notices being called after its owner closed it.
void SlowSink(void* user, UINT_PTR, const char*, int)
{
    Sink* sink = static_cast<Sink*>(user);
    sink->inside++;
    // The pause widens the window in which a removal can meet a running call. The closed flag is
    // read after it, so a call that outlives the removal is counted.
    Sleep(2);
    if (sink->closed)
        sink->lateCalls++;
    sink->inside--;
}

} // namespace

TEST(DbgOutput, FormatsAndStampsLines)
{
    Sink sink;
    ASSERT_TRUE(DbgOutputAddCallback(Collect, &sink));
    // Tag, process and thread ids and time stamp are settings of the log and not of one callback.
    // They are switched off here so that the first line must equal the formatted text exactly.
    DbgOutputSetTag(nullptr, 0);
    DbgOutputSetIncludePIDTID(0);
    DbgOutputSetTimeType(0);
    DbgOutputA(2, "%s, result: %s\r\n", "Read", "Success");
    DbgOutputSetTimeType(1);
    DbgOutputA(2, "Start Realtime data show.\r\n");
    DbgOutputDelCallback(Collect);
    DbgOutputA(2, "not seen\r\n");
    // Puts the setting back, because later tests in the same process share it.
    DbgOutputSetTimeType(0);

    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0], "Read, result: Success\r\n");
    const std::string& stamped = sink.lines[1];
    // The stamp takes 24 characters, with a dash at 4, a colon at 13 and a dot at 19. The size is
    // asserted first so that the indexing below stays in range.
    ASSERT_EQ(stamped.size(), 24 + strlen("Start Realtime data show.\r\n"));
    EXPECT_EQ(stamped[4], '-');
    EXPECT_EQ(stamped[13], ':');
    EXPECT_EQ(stamped[19], '.');
    EXPECT_EQ(stamped.substr(24), "Start Realtime data show.\r\n");
}

TEST(DbgOutput, RemoveWaitsForRunningCalls)
{
    // Other threads log while the sink is added and removed; once removal has
    // returned, no call of the sink may still run (the log file is closed then).
    for (int round = 0; round < 20; ++round) {
        Sink sink;
        std::atomic<bool> stop{false};
        std::vector<std::thread> loggers;
        // The loggers start before the callback is added and run on after it is gone, so both
        // operations happen in the middle of logging.
        for (int t = 0; t < 3; ++t)
            loggers.emplace_back([&, t] {
                while (!stop)
                    DbgOutputA(2, "line %d\r\n", t);
            });
        ASSERT_TRUE(DbgOutputAddCallback(SlowSink, &sink));
        Sleep(10);
        DbgOutputDelCallback(SlowSink);
        EXPECT_EQ(sink.inside.load(), 0) << "round " << round;
        // Set only after removal has returned. The loggers keep going for another 10 ms, which
        // gives a wrongly kept callback time to be counted as late.
        sink.closed = true;
        Sleep(10);
        stop = true;
        for (auto& t : loggers)
            t.join();
        EXPECT_EQ(sink.lateCalls.load(), 0) << "round " << round;
    }
}

namespace {

// A sink that holds its caller inside the call until the test lets it go.
struct HeldSink {
    // Both events are manual-reset, so a signal stays set even if the other thread starts waiting
    // later.
    HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> calls{0};
    std::atomic<bool> returned{false};
    ~HeldSink()
    {
        CloseHandle(entered);
        CloseHandle(release);
    }
};

void HoldingSink(void* user, UINT_PTR, const char*, int)
{
    HeldSink* sink = static_cast<HeldSink*>(user);
    sink->calls++;
    SetEvent(sink->entered);
    // The time limit keeps a failing test from hanging forever.
    WaitForSingleObject(sink->release, 5000);
    sink->returned = true;
}

void CountingSink(void* user, UINT_PTR, const char*, int)
{
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
}

} // namespace

TEST(DbgOutput, RemovalThatWaitsForACallEndsAfterItAndFreesTheEntryOnce)
{
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        HeldSink sink;
        ASSERT_TRUE(DbgOutputAddCallback(HoldingSink, &sink));
        std::thread logger([] { DbgOutputA(2, "held line\r\n"); });
        // Waits until the logger is inside the callback, so the removal below is certain to meet a
        // running call.
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sink.entered, 5000));

        std::atomic<bool> removerDone{false};
        bool callEndedFirst = false;
        std::thread remover([&] {
            DbgOutputDelCallback(HoldingSink);
            // Taken directly after the removal returns, to show whether the held call had ended by
            // then. The test reads this plain bool only after joining the thread.
            callEndedFirst = sink.returned.load();
            removerDone = true;
        });
        // Gives the remover time to reach its wait. If it is already done at this point, it did
        // not wait for the held call.
        Sleep(50);
        EXPECT_FALSE(removerDone.load()) << "removal returned while the call still ran";
        SetEvent(sink.release);
        logger.join();
        remover.join();
        EXPECT_TRUE(callEndedFirst);
        EXPECT_EQ(1, sink.calls.load());

        // The freed entry's memory is the next entry's: adding, logging and
        // removing again must work (a second free of the old entry breaks it).
        std::atomic<int> counted{0};
        ASSERT_TRUE(DbgOutputAddCallback(CountingSink, &counted));
        DbgOutputA(2, "counted\r\n");
        EXPECT_TRUE(DbgOutputDelCallback(CountingSink));
        DbgOutputA(2, "not counted\r\n");
        EXPECT_EQ(1, counted.load());
        EXPECT_EQ(1, sink.calls.load());
    }
}

namespace {

// Tells the test each time a removal starts waiting for a running call, and
// on which thread.
struct WaitWatch {
    HANDLE changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::vector<DWORD> threads;   // written inside the library's lock
    std::atomic<int> count{0};
    ~WaitWatch() { CloseHandle(changed); }
};

void NoteWait(void* context)
{
    WaitWatch* watch = static_cast<WaitWatch*>(context);
    watch->threads.push_back(GetCurrentThreadId());
    watch->count++;
    SetEvent(watch->changed);
}

// A remover on a thread of its own that notes, as it returns, whether the
// held call had ended by then, and tells the watch that it returned.
struct Remover {
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    BOOL result = FALSE;
    bool callEndedFirst = false;
    DWORD threadId = 0;
    std::thread thread;
    Remover(HeldSink& sink, WaitWatch& watch)
    {
        thread = std::thread([this, &sink, &watch] {
            threadId = GetCurrentThreadId();
            SetEvent(started);
            result = DbgOutputDelCallback(HoldingSink);
            callEndedFirst = sink.returned.load();
            SetEvent(done);
            SetEvent(watch.changed);
        });
        WaitForSingleObject(started, INFINITE);
    }
    ~Remover()
    {
        if (thread.joinable())
            thread.join();
        CloseHandle(started);
        CloseHandle(done);
    }
};

// Waits until the watch has seen n waits or the remover has returned.
bool WaitOrReturn(WaitWatch& watch, int n, Remover& remover)
{
    while (watch.count < n) {
        if (WaitForSingleObject(remover.done, 0) == WAIT_OBJECT_0)
            return false;
        if (WaitForSingleObject(watch.changed, 10000) == WAIT_TIMEOUT)
            return false;
    }
    return true;
}

} // namespace

// Two removals of a callback whose call is held: the second comes while the
// first waits and finds the registration already gone; it too returns only
// after the call (the log file it guards is closed once it returns).
TEST(DbgOutput, ASecondRemovalWaitsForTheRunningCallAsTheFirstDoes)
{
    HeldSink sink;
    WaitWatch watch;
    ASSERT_TRUE(DbgOutputAddCallback(HoldingSink, &sink));
    std::thread logger([] { DbgOutputA(2, "held line\r\n"); });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sink.entered, 5000));
    DbgOutputSetWaitObserver(NoteWait, &watch);

    Remover first(sink, watch);
    const bool firstWaits = WaitOrReturn(watch, 1, first);
    Remover second(sink, watch);
    const bool secondWaits = WaitOrReturn(watch, 2, second);
    SetEvent(sink.release);
    logger.join();
    first.thread.join();
    second.thread.join();
    DbgOutputSetWaitObserver(nullptr, nullptr);

    EXPECT_TRUE(first.callEndedFirst);
    EXPECT_TRUE(second.callEndedFirst) << "the second removal returned while the call still ran";
    EXPECT_TRUE(firstWaits);
    EXPECT_TRUE(secondWaits);
    EXPECT_EQ(std::vector<DWORD>({first.threadId, second.threadId}), watch.threads);
    EXPECT_TRUE(first.result);
    EXPECT_FALSE(second.result) << "nothing left for it to remove";
    EXPECT_EQ(1, sink.calls.load());

    // The entry was freed once, after both: the callback can be added,
    // called and removed again, and its old entry is not called.
    HeldSink again;
    SetEvent(again.release);
    ASSERT_TRUE(DbgOutputAddCallback(HoldingSink, &again));
    DbgOutputA(2, "again\r\n");
    EXPECT_TRUE(DbgOutputDelCallback(HoldingSink));
    EXPECT_EQ(1, again.calls.load());
    EXPECT_EQ(1, sink.calls.load());
}

namespace {

// Removes itself from inside its own call, on the thread that is logging.
void RemovesItself(void* user, UINT_PTR, const char*, int)
{
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
    DbgOutputDelCallback(RemovesItself);
}

} // namespace

TEST(DbgOutput, ACallbackRemovingItselfReturnsAndIsNotCalledAgain)
{
    std::atomic<int> calls{0};
    ASSERT_TRUE(DbgOutputAddCallback(RemovesItself, &calls));
    DbgOutputA(2, "first\r\n");
    // Finds no callback any more, so the count stays at 1.
    DbgOutputA(2, "second\r\n");
    EXPECT_EQ(1, calls.load());
    EXPECT_FALSE(DbgOutputDelCallback(RemovesItself)) << "already gone";
}
