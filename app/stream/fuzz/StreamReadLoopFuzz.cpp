// The live-stream read loop as a worker runs it (the data page's capture):
// scripted reads that bring the module's stream in random chunks, time-outs,
// reads that come back early with nothing, failed reads with the link gone
// or not, a stop raised from outside during a pause or between reads, and
// the capture's own stop once it has its samples. Each chunk is written to
// the capture and scanned for frames.
// Every byte read must reach the capture once, in order, right after its
// read; nothing is read once stop is up or after the link is gone; a pause
// follows an early empty read only, lasts the retry pause in its slices and
// ends at the stop; the frames handled are those of the captured bytes
// scanned in one piece, whenever no scan met a bad tail (around damage the
// chunking decides which frames a claimed length holds back).
#include "ABDFrameScanner.h"
#include "BaseBuffer.h"
#include "DbgOutput.h"
#include "FuzzChunks.h"
#include "StreamReadLoop.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

struct Worker {
    const std::vector<uint8_t>* stream = nullptr;
    size_t delivered = 0;            // stream bytes handed out by reads
    std::vector<uint8_t> captured;   // what the chunks brought
    std::vector<std::string> frames;
    size_t sampleCount = 0;          // the capture stops once it has these frames
    int pendingChunk = 0;            // bytes of the last read not yet handed on
    bool lastReadEarlyEmpty = false;
    bool lastReadFailed = false;
    bool askLink = false;            // the loop was given a link check
    bool askedLink = false;
    bool linkGone = false;
    int sleepsLeft = 0;              // slices the running pause may still take
    int reads = 0;
    volatile int stop = 0;
    std::chrono::steady_clock::time_point clock{};
    CFuzzChunks* chunks = nullptr;
    CFuzzChunks* script = nullptr;
    StreamReadLoopTiming timing;
    unsigned char* buffer = nullptr;
    int size = 0;
};

void OnFrame(void* context, const unsigned char* payload)
{
    Worker& w = *static_cast<Worker*>(context);
    if (w.frames.size() < w.sampleCount)
        w.frames.emplace_back(reinterpret_cast<const char*>(payload), 35);
}

int g_badTails = 0;   // "Tailer TAG Invalid!" lines of the running input

void OnDebugLine(void*, UINT_PTR, const char* text, int length)
{
    if (std::string(text, static_cast<size_t>(length)) == "Tailer TAG Invalid!\r\n")
        ++g_badTails;
}

void OnWholeFrame(void* context, const unsigned char* payload)
{
    static_cast<std::vector<std::string>*>(context)->emplace_back(reinterpret_cast<const char*>(payload), 35);
}

int Read(Worker& w, unsigned char* buffer, int size)
{
    if (w.stop || w.linkGone || w.pendingChunk != 0 || buffer != w.buffer || size != w.size)
        abort();   // read with stop up, after the link went, before the last chunk was handed on, or elsewhere
    if (w.askLink && w.lastReadFailed && !w.askedLink)
        abort();   // the link was not asked about after a failed read
    if (w.sleepsLeft > 0 && w.lastReadEarlyEmpty)
        abort();   // the pause was cut short without a stop
    w.lastReadEarlyEmpty = w.lastReadFailed = w.askedLink = false;
    w.sleepsLeft = 0;
    ++w.reads;
    const size_t remaining = w.stream->size() - w.delivered;
    if (remaining == 0 || w.reads > 200000) {
        w.stop = 1;   // the user stops the capture
        return 0;
    }
    const uint32_t r = w.script->Step();
    const bool early = (r >> 8) % 2 == 0;
    const milliseconds took = early ? milliseconds((r >> 9) % w.timing.earlyFailure.count())
                                    : w.timing.earlyFailure + milliseconds((r >> 9) % 1000);
    w.clock += took;
    int result;
    switch (r % 16) {
    case 0:
        result = 0;
        break;
    case 1:
        result = -1 - static_cast<int>((r >> 20) % 3);
        break;
    case 2:
        w.stop = (r >> 20) % 2;   // stopped from outside while the read waited
        result = 0;
        break;
    default: {
        const size_t n = w.chunks->Next(remaining < static_cast<size_t>(size) ? remaining : static_cast<size_t>(size));
        memcpy(buffer, w.stream->data() + w.delivered, n);
        w.delivered += n;
        w.pendingChunk = static_cast<int>(n);
        return static_cast<int>(n);
    }
    }
    w.lastReadFailed = result < 0;
    w.lastReadEarlyEmpty = took < w.timing.earlyFailure;
    if (w.lastReadEarlyEmpty)
        w.sleepsLeft = static_cast<int>((w.timing.retryPause.count() + w.timing.slice.count() - 1) / w.timing.slice.count());
    return result;
}

void Chunk(Worker& w, CBaseBuffer& pending, const unsigned char* chunk, int count)
{
    if (count != w.pendingChunk || chunk != w.buffer ||
        memcmp(chunk, w.stream->data() + w.delivered - static_cast<size_t>(count), static_cast<size_t>(count)) != 0)
        abort();   // not the bytes of the last read, or handed on twice
    w.pendingChunk = 0;
    w.captured.insert(w.captured.end(), chunk, chunk + count);
    ScanABDFrames(pending, chunk, count, w.stop, OnFrame, &w);
    if (w.frames.size() >= w.sampleCount)
        w.stop = 1;   // the capture has its samples
}

void Sleep(Worker& w, milliseconds ms)
{
    if (!w.lastReadEarlyEmpty || w.stop || w.sleepsLeft <= 0 || ms != w.timing.slice)
        abort();   // a pause after a read that waited, with stop up, too long, or not in slices
    --w.sleepsLeft;
    w.clock += ms;
    if (w.script->Step() % 8 == 0)
        w.stop = 1;   // stopped from outside during the pause
}

bool LinkGone(Worker& w)
{
    if (!w.lastReadFailed || w.askedLink)
        abort();   // asked after a read that did not fail, or twice
    w.askedLink = true;
    w.linkGone = w.script->Step() % 4 == 0;
    return w.linkGone;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = DbgOutputAddCallback(OnDebugLine, nullptr);
    (void)registered;
    g_badTails = 0;
    FuzzedDataProvider input(data, size);
    CFuzzChunks chunks(input.ConsumeIntegral<uint32_t>());
    CFuzzChunks script(input.ConsumeIntegral<uint32_t>());
    const int readSize = input.ConsumeIntegralInRange<int>(1, 8192);
    const std::vector<uint8_t> stream = input.ConsumeRemainingBytes<uint8_t>();

    Worker w;
    w.stream = &stream;
    w.chunks = &chunks;
    w.script = &script;
    w.sampleCount = 1 + script.Step() % 4000;
    w.timing.earlyFailure = milliseconds(1 + script.Step() % 600);
    w.timing.slice = milliseconds(1 + script.Step() % 50);
    w.timing.retryPause = milliseconds(script.Step() % 300);
    w.timing.now = [&w] { return w.clock; };
    w.timing.sleep = [&w](milliseconds ms) { Sleep(w, ms); };
    const bool askLink = script.Step() % 8 != 0;   // a loop may be given no link check
    w.askLink = askLink;
    std::vector<unsigned char> buffer(static_cast<size_t>(readSize));
    w.buffer = buffer.data();
    w.size = readSize;
    CBaseBuffer pending;

    const StreamReadEnd end = RunStreamReadLoop(
        [&w](unsigned char* b, int n) { return Read(w, b, n); }, buffer.data(), readSize, w.stop,
        [&w, &pending](const unsigned char* chunk, int count) { Chunk(w, pending, chunk, count); },
        askLink ? std::function<bool()>([&w] { return LinkGone(w); }) : std::function<bool()>(), w.timing);

    if (w.pendingChunk != 0 || (end == StreamReadEnd::LinkGone) != w.linkGone ||
        (end == StreamReadEnd::Stopped && !w.stop))
        abort();   // a chunk lost, or the loop ended for the wrong reason
    if (w.lastReadFailed && askLink && !w.askedLink)
        abort();
    if (w.captured.size() != w.delivered ||
        (w.delivered > 0 && memcmp(w.captured.data(), stream.data(), w.delivered) != 0))
        abort();   // the capture is not the stream as read

    // The frames handled are those of the captured bytes in one piece.
    std::vector<std::string> whole;
    CBaseBuffer wholePending;
    const volatile int noStop = 0;
    if (!w.captured.empty())
        ScanABDFrames(wholePending, w.captured.data(), static_cast<int>(w.captured.size()), noStop, OnWholeFrame, &whole);
    if (whole.size() > w.sampleCount)
        whole.resize(w.sampleCount);
    if (g_badTails == 0 && whole != w.frames)
        abort();
    return 0;
}
