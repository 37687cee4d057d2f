#include "RadarFrame.h"

#include "RadarBytes.h"
#include "RadarProtocol.h"

#include <algorithm>
#include <cstring>

namespace radar {

std::vector<uint8_t> BuildFrame(uint16_t word, const uint8_t* payload, size_t size)
{
    std::vector<uint8_t> frame;
    frame.reserve(kFrameOverhead + size);
    frame.insert(frame.end(), kFrameHead, kFrameHead + 4);
    // The length counts the word as well: a 2-byte payload gives 4, and the whole frame is 12 + 2
    // = 14 bytes.
    PutU16(frame, static_cast<uint16_t>(size + 2));
    PutU16(frame, word);
    if (size)
        frame.insert(frame.end(), payload, payload + size);
    frame.insert(frame.end(), kFrameTail, kFrameTail + 4);
    return frame;
}

void FrameReader::Append(const uint8_t* data, size_t size)
{
    // Consumed bytes go first, so the buffer does not grow with the total length of the stream.
    Compact();
    m_bytes.insert(m_bytes.end(), data, data + size);
}

void FrameReader::Skip(size_t count, std::vector<uint8_t>* other)
{
    if (other)
        other->insert(other->end(), m_bytes.begin() + m_pos, m_bytes.begin() + m_pos + count);
    m_pos += count;
}

void FrameReader::Compact()
{
    if (m_pos) {
        m_base += m_pos;
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + m_pos);
        m_pos = 0;
    }
}

size_t FrameReader::FindCompleteFrame(const uint8_t* p, size_t size, size_t from)
{
    for (size_t at = from; at + kFrameOverhead <= size; ++at) {
        if (std::memcmp(p + at, kFrameHead, 4) != 0)
            continue;
        const size_t length = GetU16(p + at + 4);
        // length + 10 is the whole frame: head 4, length field 2 and tail 4 around the counted
        // part. The size test must precede the tail compare, which would otherwise read past the
        // held bytes.
        if (length >= 2 && length <= kMaxFrameLength && at + length + 10 <= size &&
            std::memcmp(p + at + 6 + length, kFrameTail, 4) == 0)
            return at;
    }
    return size;
}

FrameReader::Result FrameReader::Next(Frame& frame, std::vector<uint8_t>* other)
{
    const size_t held = m_bytes.size() - m_pos;
    const uint8_t* p = m_bytes.data() + m_pos;
    // Skip to the first byte that may start a head; keep a partial head.
    size_t start = 0;
    while (start < held) {
        size_t n = std::min<size_t>(4, held - start);
        if (std::memcmp(p + start, kFrameHead, n) == 0)
            break;
        ++start;
    }
    Skip(start, other);
    p = m_bytes.data() + m_pos;
    const size_t avail = held - start;
    if (avail < 6)
        return Result::NeedMore;
    const size_t length = GetU16(p + 4);
    if (length < 2 || length > kMaxFrameLength) {
        Skip(1, other);
        return Result::Malformed;
    }
    if (avail < length + 10) {
        // The head may be false (noise, a cut answer of an earlier exchange)
        // and the rest it claims may never come: a complete frame behind it
        // is taken, and the bytes before that frame are handed on.
        const size_t later = FindCompleteFrame(p, avail, 1);
        if (later == avail)
            return Result::NeedMore;
        Skip(later, other);
        p = m_bytes.data() + m_pos;
        const size_t laterLength = GetU16(p + 4);
        frame.offset = m_base + m_pos;
        frame.word = GetU16(p + 6);
        frame.payload.assign(p + 8, p + 6 + laterLength);
        m_pos += laterLength + 10;
        return Result::Found;
    }
    if (std::memcmp(p + 6 + length, kFrameTail, 4) != 0) {
        Skip(1, other);
        return Result::Malformed;
    }
    frame.offset = m_base + m_pos;
    frame.word = GetU16(p + 6);
    frame.payload.assign(p + 8, p + 6 + length);
    m_pos += length + 10;
    return Result::Found;
}

void FrameReader::TakeAll(std::vector<uint8_t>* other)
{
    Skip(m_bytes.size() - m_pos, other);
    Compact();
}

} // namespace radar
