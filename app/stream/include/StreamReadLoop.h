#pragma once
// The read loop of a worker that reads the module's live stream (the realtime
// page's show, the data page's capture). Plain C++: no window, no Win32.
#include <chrono>
#include <functional>

struct StreamReadLoopTiming {
    // A read that returns nothing sooner than this failed early: a lost link
    // fails every read at once, and reading again at once would spin a core.
    std::chrono::milliseconds earlyFailure{500};
    // After an early failure the loop waits this long before the next read,
    // in slices of `slice`, leaving as soon as stop is set.
    std::chrono::milliseconds retryPause{100};
    std::chrono::milliseconds slice{10};
    // The clock and the sleep; tests put their own in.
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    std::function<void(std::chrono::milliseconds)> sleep;   // default: std::this_thread::sleep_for
};

// Until stop is nonzero: read(buffer, size) returns the bytes placed in the
// buffer (at least 1), or less than 1 when nothing came within its time-out
// or it failed; each chunk goes to onChunk before the next read. A read that
// brought nothing is repeated without limit, after the pause above when it
// came back early. stop is read before every read and every pause slice.
void RunStreamReadLoop(const std::function<int(unsigned char* buffer, int size)>& read, unsigned char* buffer,
                       int size, const volatile int& stop,
                       const std::function<void(const unsigned char* chunk, int count)>& onChunk,
                       const StreamReadLoopTiming& timing = StreamReadLoopTiming());
