/*
 * Times each read on the supplied clock, so that a failure that came back at once leads to a pause
 * while a read that already waited is repeated directly.
 */
#include "StreamReadLoop.h"

#include <thread>

StreamReadEnd RunStreamReadLoop(const std::function<int(unsigned char*, int)>& read, unsigned char* buffer, int size,
                                const volatile int& stop, const std::function<void(const unsigned char*, int)>& onChunk,
                                const std::function<bool()>& linkGone, const StreamReadLoopTiming& timing)
{
    auto sleep = timing.sleep ? timing.sleep
                              : std::function<void(std::chrono::milliseconds)>(
                                    [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); });
    while (!stop) {
        const auto started = timing.now();
        const int n = read(buffer, size);
        if (n >= 1) {
            onChunk(buffer, n);
            continue;
        }
        // An empty std::function throws when called, so linkGone is tested first.
        if (n < 0 && linkGone && linkGone())
            return StreamReadEnd::LinkGone;
        if (timing.now() - started >= timing.earlyFailure)
            continue;   // a time-out: the read itself waited
        // Counts slices, not clock time: 100 ms in slices of 10 gives ten sleeps. The slice must
        // be above zero or the count never advances.
        for (auto waited = std::chrono::milliseconds(0); waited < timing.retryPause && !stop; waited += timing.slice)
            sleep(timing.slice);
    }
    return StreamReadEnd::Stopped;
}
