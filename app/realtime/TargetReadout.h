#pragma once
// The target state and range of the newest frame, kept in one word: the
// worker stores both of a frame at once and the UI thread loads both at once,
// so the lamp and the range text always show the same frame. Plain C++.
#include <atomic>
#include <stdint.h>

struct RealtimeTarget {
    int nState;   // 0 to 255
    int nRange;   // centimetres, 0 to 65535
};

class CTargetReadout {
public:
    void Store(int state, int range)
    {
        m_word.store((static_cast<uint32_t>(state) & 0xFFu) << 16 | (static_cast<uint32_t>(range) & 0xFFFFu));
    }
    RealtimeTarget Load() const
    {
        const uint32_t word = m_word.load();
        return RealtimeTarget{static_cast<int>(word >> 16 & 0xFFu), static_cast<int>(word & 0xFFFFu)};
    }

private:
    std::atomic<uint32_t> m_word{0};
};
