// The device library's frame reader and answer decoders fed a random stream
// of module bytes in random chunks, and in one piece. Every byte must come
// out once, in order: as part of a frame (rebuilt from its word and payload
// it must equal the bytes it was read from, so no decoded length reaches
// past what was given) or as a stream byte handed on; no complete frame may
// stay held behind an incomplete one. (Which frames are found may depend on
// the chunking: a frame complete behind a head still waiting for its rest is
// taken first.) Each frame's payload then goes through every answer decoder.
#include "FuzzChunks.h"
#include "RadarBytes.h"
#include "RadarFrame.h"
#include "RadarPayload.h"
#include "RadarProtocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

struct Found {
    size_t offset;   // where the frame began in the stream
    radar::Frame frame;
};

struct Reading {
    std::vector<uint8_t> rebuilt;   // frames and passed-on bytes, in stream order
    std::vector<Found> frames;
};

void Drain(radar::FrameReader& reader, Reading& out)
{
    for (;;) {
        radar::Frame frame;
        std::vector<uint8_t> other;
        radar::FrameReader::Result result = reader.Next(frame, &other);
        out.rebuilt.insert(out.rebuilt.end(), other.begin(), other.end());
        if (result == radar::FrameReader::Result::NeedMore)
            return;
        if (result == radar::FrameReader::Result::Malformed) {
            if (other.empty())
                abort();   // a malformed head must give up at least one byte
            continue;
        }
        if (frame.payload.size() + 2 > radar::kMaxFrameLength)
            abort();
        const std::vector<uint8_t> bytes = radar::BuildFrame(frame.word, frame.payload);
        out.frames.push_back({out.rebuilt.size(), frame});
        out.rebuilt.insert(out.rebuilt.end(), bytes.begin(), bytes.end());
    }
}

// A head, a length the reader accepts and the tail where it puts it.
bool HoldsCompleteFrame(const std::vector<uint8_t>& bytes)
{
    for (size_t at = 0; at + radar::kFrameOverhead <= bytes.size(); ++at) {
        if (memcmp(bytes.data() + at, radar::kFrameHead, 4) != 0)
            continue;
        const size_t length = radar::GetU16(bytes.data() + at + 4);
        if (length >= 2 && length <= radar::kMaxFrameLength && at + length + 10 <= bytes.size() &&
            memcmp(bytes.data() + at + 6 + length, radar::kFrameTail, 4) == 0)
            return true;
    }
    return false;
}

void Decode(const std::vector<uint8_t>& answer)
{
    const bool ok = answer.size() >= 2 && radar::GetU16(answer.data()) == radar::kStatusOk;
    if (radar::IsOkStatusOnly(answer) != (ok && answer.size() == 2))
        abort();
    // The count the caller asked for may or may not match the answer.
    for (size_t count : {static_cast<size_t>(0), answer.size() >= 2 ? (answer.size() - 2) / 4 : 0, static_cast<size_t>(37)}) {
        std::vector<uint32_t> values(count + 1, 0xA5A5A5A5u);
        const bool decoded = radar::DecodeValues(answer, count, values.data());
        if (decoded != (ok && answer.size() == 2 + 4 * count) || values[count] != 0xA5A5A5A5u)
            abort();   // accepted a wrong layout, or wrote past the values asked for
        for (size_t i = 0; decoded && i < count; ++i)
            if (values[i] != radar::GetU32(answer.data() + 2 + 4 * i))
                abort();
    }
    uint16_t protocol = 0, bufferSize = 0;
    if (radar::DecodeEnterCommandMode(answer, &protocol, &bufferSize) != (ok && answer.size() == 6))
        abort();
    std::string text;
    if (radar::DecodeText(answer, &text) != ok || (ok && text.size() != answer.size() - 2))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    CFuzzChunks chunks(input.ConsumeIntegral<uint32_t>());
    const std::vector<uint8_t> stream = input.ConsumeRemainingBytes<uint8_t>();

    Reading chunked;
    radar::FrameReader reader;
    for (size_t pos = 0; pos < stream.size();) {
        const size_t n = chunks.Next(stream.size() - pos);
        std::vector<uint8_t> chunk(stream.begin() + pos, stream.begin() + pos + n);
        reader.Append(chunk.data(), chunk.size());
        Drain(reader, chunked);
        pos += n;
    }
    std::vector<uint8_t> held;
    reader.TakeAll(&held);
    chunked.rebuilt.insert(chunked.rebuilt.end(), held.begin(), held.end());
    if (reader.Held() != 0 || chunked.rebuilt != stream)
        abort();   // a byte was lost, repeated or changed

    // Whatever the chunking, nothing complete stays held: a head whose frame
    // is incomplete does not hide a whole frame behind it.
    if (HoldsCompleteFrame(held))
        abort();

    Reading whole;
    radar::FrameReader once;
    if (!stream.empty())
        once.Append(stream.data(), stream.size());
    Drain(once, whole);
    std::vector<uint8_t> heldOnce;
    once.TakeAll(&heldOnce);
    whole.rebuilt.insert(whole.rebuilt.end(), heldOnce.begin(), heldOnce.end());
    if (whole.rebuilt != stream || HoldsCompleteFrame(heldOnce))
        abort();
    for (const Found& found : chunked.frames)
        Decode(found.frame.payload);
    for (const Found& found : whole.frames)
        Decode(found.frame.payload);
    return 0;
}
