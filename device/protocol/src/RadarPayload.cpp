/*
 * Translates between ids, values and texts and the payload bytes that frames carry. The encoders
 * pack fields without gaps; the decoders test status and size before they read a field, and leave
 * the caller's outputs untouched when they return false.
 */
#include "RadarPayload.h"

#include "RadarBytes.h"
#include "RadarProtocol.h"

namespace radar {

std::vector<uint8_t> EncodeIds(const uint16_t* ids, size_t count)
{
    std::vector<uint8_t> out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i)
        PutU16(out, ids[i]);
    return out;
}

std::vector<uint8_t> EncodePairs(const uint16_t* ids, const uint32_t* values, size_t count)
{
    std::vector<uint8_t> out;
    out.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) {
        PutU16(out, ids[i]);
        PutU32(out, values[i]);
    }
    return out;
}

static bool IsOk(const std::vector<uint8_t>& answer)
{
    // The size test comes first, so an answer too short for a status is refused unread.
    return answer.size() >= 2 && GetU16(answer.data()) == kStatusOk;
}

bool IsOkStatusOnly(const std::vector<uint8_t>& answer)
{
    return answer.size() == 2 && IsOk(answer);
}

bool DecodeValues(const std::vector<uint8_t>& answer, size_t count, uint32_t* values)
{
    // With count 3 the answer must be exactly 2 + 12 = 14 bytes.
    if (!IsOk(answer) || answer.size() != 2 + 4 * count)
        return false;
    for (size_t i = 0; i < count; ++i)
        values[i] = GetU32(answer.data() + 2 + 4 * i);
    return true;
}

bool DecodeEnterCommandMode(const std::vector<uint8_t>& answer, uint16_t* protocol,
                            uint16_t* bufferSize)
{
    if (!IsOk(answer) || answer.size() != 6)
        return false;
    *protocol = GetU16(answer.data() + 2);
    *bufferSize = GetU16(answer.data() + 4);
    return true;
}

bool DecodeText(const std::vector<uint8_t>& answer, std::string* text)
{
    if (!IsOk(answer))
        return false;
    // An answer of just the status gives an empty text and still succeeds.
    text->assign(answer.begin() + 2, answer.end());
    return true;
}

int MaxReadCount(int writeBufferSize)
{
    // A size of 256 gives (256 - 12) / 4 = 61. Comparing as int makes a negative size yield 0; as
    // unsigned it would look huge.
    return writeBufferSize > static_cast<int>(kFrameOverhead)
               ? (writeBufferSize - static_cast<int>(kFrameOverhead)) / 4 : 0;
}

int MaxWriteCount(int writeBufferSize)
{
    // An id and its value take 6 bytes, so 256 gives 244 / 6 = 40, rounded down.
    return writeBufferSize > static_cast<int>(kFrameOverhead)
               ? (writeBufferSize - static_cast<int>(kFrameOverhead)) / 6 : 0;
}

} // namespace radar
