#pragma once
// Cuts a fuzz input's stream into chunks, the way reads from the serial link
// cut the module's byte stream: the sizes follow from a seed taken from the
// input, so a saved input replays the same chunking.
#include <stddef.h>
#include <stdint.h>

class CFuzzChunks {
public:
    explicit CFuzzChunks(uint32_t seed) : m_state(seed | 1u) {}

    // The size of the next chunk of at most remaining bytes (remaining > 0):
    // mostly short reads, now and then one of up to 4 KiB.
    size_t Next(size_t remaining)
    {
        uint32_t r = Step();
        size_t size = (r & 3) == 0 ? 1 + (Step() % 4096) : 1 + (Step() % 16);
        return size < remaining ? size : remaining;
    }

    uint32_t Step()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

private:
    uint32_t m_state;
};
