// Frame scanner throughput against a plain memchr/memcpy pass over the same
// bytes (the ceiling: one copy into the pending buffer plus one search), and
// on damaged streams: frames whose length byte is hit, in an ABD stream and
// in a stream of 3-byte frames, where no data frame ends the look-ahead.
// Prints figures only; nothing here fails on speed.
#include "ABDFrameScanner.h"
#include "BenchMode.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

// Only the difference between two readings has a meaning, as the counter has no fixed starting
// point.
double Seconds()
{
    // Static, so the frequency is queried once; it does not change while the system runs.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Valid frames with a few garbage bytes (some of them F4) after every 64th.
std::vector<unsigned char> BuildStream(size_t bytes, size_t* frames)
{
    std::vector<unsigned char> stream;
    // The loop below checks room for the frame only, so the last garbage run can end up to 7 bytes
    // past the limit. The spare 64 bytes cover that without a reallocation.
    stream.reserve(bytes + 64);
    ABDFrame frame = {};
    frame.Head = ABD_FRAME_HEAD;
    frame.Length = ABD_FRAME_PAYLOAD_LENGTH;
    frame.Tail = ABD_FRAME_TAIL;
    size_t n = 0;
    while (stream.size() + sizeof frame <= bytes) {
        frame.Payload.TargetRange = static_cast<uint16_t>(n);
        // Values change with each frame and are cut to 16 bits: at n = 10000, gate 0 gets 70000,
        // stored as 4464.
        for (int g = 0; g < ABD_FRAME_GATE_COUNT; ++g)
            frame.Payload.GateEnergy[g] = static_cast<uint16_t>(n * 7 + g);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&frame);
        stream.insert(stream.end(), p, p + sizeof frame);
        ++n;
        if (n % 64 == 0) {
            static const unsigned char garbage[] = {0x00, 0xF4, 0xF3, 0x17, 0xF4, 0x99, 0x42};
            // The length cycles through 1 to 7 bytes: 2 after frame 64, 7 after frame 384 and 1
            // after frame 448.
            stream.insert(stream.end(), garbage, garbage + (n / 64) % sizeof garbage + 1);
        }
    }
    *frames = n;
    return stream;
}

// Every period-th frame of the stream gets the length 0xFF00 | its low byte
// (35 -> 0xFF23, 3 -> 0xFF03). Returns how many frames were damaged.
size_t DamageLengths(std::vector<unsigned char>* stream, size_t frameSize, size_t period)
{
    size_t damaged = 0;
    for (size_t at = 0, n = 0; at + frameSize <= stream->size(); at += frameSize, ++n)
        if (n % period == period / 2) {
            (*stream)[at + 5] = 0xFF;
            ++damaged;
        }
    return damaged;
}

// Frames of the given payload length back to back, no garbage.
std::vector<unsigned char> PlainFrames(size_t bytes, int length)
{
    std::vector<unsigned char> frame(static_cast<size_t>(length) + ABD_FRAME_OVERHEAD, 0x11);
    const unsigned char head[6] = {0xF4, 0xF3, 0xF2, 0xF1, static_cast<unsigned char>(length), 0};
    const unsigned char tail[4] = {0xF8, 0xF7, 0xF6, 0xF5};
    memcpy(frame.data(), head, sizeof head);
    memcpy(frame.data() + ABD_FRAME_HEADER_SIZE + length, tail, sizeof tail);
    std::vector<unsigned char> stream;
    stream.reserve(bytes);
    while (stream.size() + frame.size() <= bytes)
        stream.insert(stream.end(), frame.begin(), frame.end());
    return stream;
}

struct Counter {
    size_t frames;
    unsigned sum;
};

void CountFrame(void* self, const unsigned char* payload)
{
    Counter* c = static_cast<Counter*>(self);
    ++c->frames;
    // Reads a byte through the pointer so that the callback touches the payload; the sum itself is
    // not printed.
    c->sum += payload[1];
}

double ScanPass(const std::vector<unsigned char>& stream, int chunk, Counter* counter)
{
    // One buffer serves the whole pass, so that a frame cut by a chunk border can be completed
    // from the next chunk.
    CBaseBuffer pending;
    volatile int stop = 0;
    double t0 = Seconds();
    for (size_t at = 0; at < stream.size(); at += static_cast<size_t>(chunk)) {
        int n = static_cast<int>(std::min(static_cast<size_t>(chunk), stream.size() - at));
        ScanABDFrames(pending, stream.data() + at, n, stop, CountFrame, counter);
    }
    return Seconds() - t0;
}

double CeilingPass(const std::vector<unsigned char>& stream, int chunk, size_t* heads)
{
    // Allocated before the clock starts, so the time covers only copying and searching.
    std::vector<unsigned char> buffer(static_cast<size_t>(chunk));
    size_t found = 0;
    double t0 = Seconds();
    for (size_t at = 0; at < stream.size(); at += static_cast<size_t>(chunk)) {
        size_t n = std::min(static_cast<size_t>(chunk), stream.size() - at);
        memcpy(buffer.data(), stream.data() + at, n);
        const unsigned char* p = buffer.data();
        const unsigned char* end = p + n;
        // After a hit on the last byte p equals end, and memchr with length 0 returns null, which
        // ends the loop. F4 bytes inside payloads and garbage count too, so the total is not a
        // frame count.
        while ((p = static_cast<const unsigned char*>(memchr(p, 0xF4, static_cast<size_t>(end - p)))) != nullptr) {
            ++found;
            ++p;
        }
    }
    *heads = found;
    return Seconds() - t0;
}

} // namespace

int main()
{
    const size_t kBytes = BenchLength(64u, 4u) << 20;
    const size_t kDamagedBytes = BenchLength(16u, 1u) << 20;
    size_t frames = 0;
    std::vector<unsigned char> stream = BuildStream(kBytes, &frames);
    const double mb = static_cast<double>(stream.size()) / (1024.0 * 1024.0);
    printf("stream: %.1f MB, %zu frames\n", mb, frames);

    const int chunks[] = {64, 4096, 65536};
    for (int chunk : chunks) {
        Counter counter = {0, 0};
        double scan = ScanPass(stream, chunk, &counter);
        size_t heads = 0;
        double ceiling = CeilingPass(stream, chunk, &heads);
        printf("chunk %6d B: scanner %8.1f MB/s (%zu frames%s)   memchr+memcpy %8.1f MB/s   ratio %.2f\n",
               chunk, mb / scan, counter.frames, counter.frames == frames ? "" : ", MISSED SOME",
               mb / ceiling, ceiling / scan);
    }

    // Damaged streams, in the 256-byte chunks of a live read.
    const int kLiveChunk = 256;
    {
        std::vector<unsigned char> abd = PlainFrames(kDamagedBytes, ABD_FRAME_PAYLOAD_LENGTH);
        const size_t placed = abd.size() / sizeof(ABDFrame);
        const size_t damaged = DamageLengths(&abd, sizeof(ABDFrame), 3000);
        Counter counter = {0, 0};
        double scan = ScanPass(abd, kLiveChunk, &counter);
        printf("ABD stream, 1 length in 3000 damaged (35 -> 0xFF23), chunk %d B: %8.1f MB/s, "
               "%zu of %zu frames out (%zu damaged)\n",
               kLiveChunk, static_cast<double>(abd.size()) / (1024.0 * 1024.0) / scan, counter.frames, placed,
               damaged);
    }
    {
        std::vector<unsigned char> normal = PlainFrames(kDamagedBytes, 3);
        const size_t damaged = DamageLengths(&normal, 13, 20000);
        Counter counter = {0, 0};
        double scan = ScanPass(normal, kLiveChunk, &counter);
        printf("3-byte frames, 1 length in 20000 damaged (3 -> 0xFF03), chunk %d B: %8.1f MB/s (%zu damaged)\n",
               kLiveChunk, static_cast<double>(normal.size()) / (1024.0 * 1024.0) / scan, damaged);
    }
    return 0;
}
