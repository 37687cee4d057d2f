#pragma once
// Command/answer frames: building them and finding them in received bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace radar {

struct Frame {
    uint16_t word = 0;
    std::vector<uint8_t> payload;
    uint64_t offset = 0;   // where its head lay among the bytes appended to the reader
};

// head, length (2 + payload size), word, payload, tail.
std::vector<uint8_t> BuildFrame(uint16_t word, const uint8_t* payload, size_t size);
inline std::vector<uint8_t> BuildFrame(uint16_t word, const std::vector<uint8_t>& payload)
{
    return BuildFrame(word, payload.data(), payload.size());
}

// Collects received bytes and takes command/answer frames out of them. Bytes
// that belong to no frame (report stream, noise) are handed back in order.
class FrameReader {
public:
    // A head whose frame is still incomplete does not hide a complete frame
    // behind it: that frame is taken, the bytes before it handed on.
    enum class Result {
        NeedMore,   // no complete frame held
        Found,      // a frame was taken
        Malformed   // a head whose frame breaks the framing; one byte was skipped
    };

    void Append(const uint8_t* data, size_t size);
    // Takes the next frame. Bytes before it (or skipped) go to *other.
    Result Next(Frame& frame, std::vector<uint8_t>* other);
    // Hands every held byte to *other and empties the reader.
    void TakeAll(std::vector<uint8_t>* other);
    size_t Held() const { return m_bytes.size() - m_pos; }
    // The number of bytes appended since the reader was made: a frame whose
    // offset is below an earlier value began in bytes received before it.
    uint64_t Appended() const { return m_base + m_bytes.size(); }

private:
    // Offset of the first complete frame (good length and tail) at or after
    // from in p[0, size); size when there is none.
    static size_t FindCompleteFrame(const uint8_t* p, size_t size, size_t from);
    void Skip(size_t count, std::vector<uint8_t>* other);
    void Compact();

    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
    uint64_t m_base = 0;   // bytes dropped from the front of m_bytes
};

} // namespace radar
