// The frame scanner fed a random stream in random chunks. The stream is the
// input's bytes (any damage: false heads, claimed lengths, bad tails) with
// up to eight well-formed data frames placed behind them. Checked:
// - every payload handed over lies, whole, between a head with length 35
//   and its tail in the pending bytes;
// - every placed frame comes out, in order, after the damage, in one chunk
//   and in random chunks; excused are only placed frames that end where a
//   head in the damage claims a frame of another length with a good tail
//   (that frame is skipped, as frames of other lengths are);
// - when neither scan wrote a "Tailer TAG Invalid!" line, scanning in one
//   chunk and in random chunks hands over the same frames and leaves the
//   same bytes pending;
// - one chunk of the run is scanned with the stop flag raised, which must
//   only delay the frames, never lose or repeat one.
#include "ABDFrameScanner.h"
#include "DbgOutput.h"
#include "FuzzChunks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

const unsigned char kHead[4] = {0xF4, 0xF3, 0xF2, 0xF1};
const unsigned char kTail[4] = {0xF8, 0xF7, 0xF6, 0xF5};

struct Run {
    std::vector<std::string> payloads;
    int badTails = 0;
};

Run* g_current = nullptr;

void OnFrame(void* context, const unsigned char* payload)
{
    Run* run = static_cast<Run*>(context);
    if (memcmp(payload - 6, kHead, 4) != 0 || payload[-2] != 35 || payload[-1] != 0 ||
        memcmp(payload + 35, kTail, 4) != 0)
        abort();   // handed over something that is not a whole data frame
    run->payloads.emplace_back(reinterpret_cast<const char*>(payload), 35);
}

void OnDebugLine(void*, UINT_PTR, const char* text, int length)
{
    if (g_current && std::string(text, static_cast<size_t>(length)) == "Tailer TAG Invalid!\r\n")
        ++g_current->badTails;
}

std::string Pending(const CBaseBuffer& pending)
{
    return std::string(reinterpret_cast<const char*>(pending.GetBuffer()), pending.GetAvailSize());
}

// The payload of placed frame i: bytes below 0x80, so that no head or tail
// can be read into the placed frames anywhere but at their own.
std::string PlacedPayload(size_t i)
{
    std::string payload(35, '\0');
    for (size_t b = 0; b < payload.size(); ++b)
        payload[b] = static_cast<char>((i * 31 + b * 7 + 1) & 0x7F);
    return payload;
}

// How many of the placed frames (from the first) a head in the damage may
// swallow: a head before them claiming a length other than 35 whose tail
// falls on a placed frame's tail makes a frame of another length with a
// good tail, which the scanner skips whole.
size_t ExcusedPlacedFrames(const std::vector<uint8_t>& stream, size_t damage, size_t placed)
{
    size_t excused = 0;
    for (size_t p = 0; p < damage && p + 6 <= stream.size(); ++p) {
        if (memcmp(&stream[p], kHead, 4) != 0)
            continue;
        const size_t length = stream[p + 4] | static_cast<size_t>(stream[p + 5]) << 8;
        const size_t tail = p + 6 + length;
        if (length == 35 || tail < damage + 41)
            continue;
        const size_t j = (tail - damage - 41) / 45;   // the placed frame whose tail offset this could be
        if ((tail - damage - 41) % 45 == 0 && j < placed && j + 1 > excused)
            excused = j + 1;
    }
    return excused;
}

// Whether the placed frames not excused come out last, in order.
bool EndsWithPlacedFrames(const Run& run, size_t excused, size_t placed)
{
    const size_t required = placed - excused;
    if (run.payloads.size() < required)
        return false;
    for (size_t i = 0; i < required; ++i)
        if (run.payloads[run.payloads.size() - required + i] != PlacedPayload(excused + i))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = DbgOutputAddCallback(OnDebugLine, nullptr);
    (void)registered;
    FuzzedDataProvider input(data, size);
    CFuzzChunks chunks(input.ConsumeIntegral<uint32_t>());
    const unsigned stopAt = input.ConsumeIntegral<uint8_t>();
    const size_t placed = input.ConsumeIntegralInRange<size_t>(0, 8);
    std::vector<uint8_t> stream = input.ConsumeRemainingBytes<uint8_t>();
    const size_t damage = stream.size();
    for (size_t i = 0; i < placed; ++i) {
        const std::string payload = PlacedPayload(i);
        stream.insert(stream.end(), kHead, kHead + 4);
        stream.push_back(35);
        stream.push_back(0);
        stream.insert(stream.end(), payload.begin(), payload.end());
        stream.insert(stream.end(), kTail, kTail + 4);
    }
    if (stream.empty())
        return 0;

    Run chunked;
    g_current = &chunked;
    CBaseBuffer pending;
    volatile int stop = 0;
    unsigned index = 0;
    for (size_t pos = 0; pos < stream.size(); ++index) {
        // Each chunk in a block of its own, so a read past it is seen.
        const size_t n = chunks.Next(stream.size() - pos);
        std::vector<uint8_t> chunk(stream.begin() + pos, stream.begin() + pos + n);
        stop = index == stopAt;
        const size_t before = chunked.payloads.size();
        ScanABDFrames(pending, chunk.data(), static_cast<int>(n), stop, OnFrame, &chunked);
        if (stop && chunked.payloads.size() != before)
            abort();   // a frame handed over although the stop flag was up
        pos += n;
    }
    // Bytes left pending after a stopped scan are scanned with the next
    // chunk; when the stop hit the last chunk, give them one more look.
    stop = 0;
    ScanABDFrames(pending, nullptr, 0, stop, OnFrame, &chunked);

    Run whole;
    g_current = &whole;
    CBaseBuffer wholePending;
    ScanABDFrames(wholePending, stream.data(), static_cast<int>(stream.size()), stop, OnFrame, &whole);
    g_current = nullptr;

    const size_t excused = ExcusedPlacedFrames(stream, damage, placed);
    if (!EndsWithPlacedFrames(whole, excused, placed) || !EndsWithPlacedFrames(chunked, excused, placed))
        abort();   // damage cost a well-formed frame behind it
    // Damage may be found at a different place when its claim is proven bad
    // by a later frame before its own bytes are all here; without damage
    // the chunking must not matter.
    if (chunked.badTails == 0 && whole.badTails == 0 &&
        (chunked.payloads != whole.payloads || Pending(pending) != Pending(wholePending)))
        abort();   // the chunking changed what the scanner found
    return 0;
}
