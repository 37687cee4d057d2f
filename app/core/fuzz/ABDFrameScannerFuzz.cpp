// The frame scanner fed a random stream in random chunks. Every payload it
// hands over must lie, whole, between a head with length 35 and its tail in
// the pending bytes; scanning the same stream in one chunk must hand over the
// same frames, write the same "Tailer TAG Invalid!" lines and leave the same
// bytes pending. One chunk of the run is scanned with the stop flag raised,
// which must only delay the frames, never lose or repeat one.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = DbgOutputAddCallback(OnDebugLine, nullptr);
    (void)registered;
    FuzzedDataProvider input(data, size);
    CFuzzChunks chunks(input.ConsumeIntegral<uint32_t>());
    const unsigned stopAt = input.ConsumeIntegral<uint8_t>();
    const std::vector<uint8_t> stream = input.ConsumeRemainingBytes<uint8_t>();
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

    if (chunked.payloads != whole.payloads || chunked.badTails != whole.badTails ||
        Pending(pending) != Pending(wholePending))
        abort();   // the chunking changed what the scanner found
    return 0;
}
