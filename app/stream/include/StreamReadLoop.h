#pragma once
// The read loop of a worker that reads the module's live stream (the realtime
// page's show, the data page's capture). Plain C++: no window, no Win32.
#include <chrono>
#include <functional>

struct StreamReadLoopTiming {
    // A read that returns nothing sooner than this failed early: a failing
    // line may fail every read at once, and reading again at once would spin
    // a core.
    std::chrono::milliseconds earlyFailure{500};
    // After an early failure the loop waits this long before the next read,
    // in slices of `slice`, leaving as soon as stop is set.
    std::chrono::milliseconds retryPause{100};
    std::chrono::milliseconds slice{10};
    // The clock and the sleep; tests put their own in.
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    std::function<void(std::chrono::milliseconds)> sleep;   // default: std::this_thread::sleep_for
};

// Why the loop ended.
enum class StreamReadEnd {
    Stopped,    // stop was set
    LinkGone,   // a read failed and the link was gone
};

// Until stop is nonzero: read(buffer, size) returns the bytes placed in the
// buffer (at least 1), 0 when nothing came within its time-out, or less than
// 0 when it failed; each chunk goes to onChunk before the next read. After a
// failed read linkGone() is asked (when given): true ends the loop with
// LinkGone, since no later read can bring anything. Any other read that
// brought nothing is repeated without limit, after the pause above when it
// came back early. stop is read before every read and every pause slice.
StreamReadEnd RunStreamReadLoop(const std::function<int(unsigned char* buffer, int size)>& read,
                                unsigned char* buffer, int size, const volatile int& stop,
                                const std::function<void(const unsigned char* chunk, int count)>& onChunk,
                                const std::function<bool()>& linkGone,
                                const StreamReadLoopTiming& timing = StreamReadLoopTiming());
