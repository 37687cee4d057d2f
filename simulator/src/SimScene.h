#pragma once
// What the simulated radar sees: a target walking in and out, nothing, a
// target standing still, or no target and one raw energy on every gate. Deterministic, so tests see repeatable data.
#include <cstdint>
#include <string>

struct SimReading {
    bool present = false;
    uint16_t rangeCm = 0;
    uint16_t energy[16] = {};
};

class SimScene {
public:
    enum class Kind { Walk, Empty, Static, Constant };

    void SetWalk() { m_kind = Kind::Walk; }
    void SetEmpty() { m_kind = Kind::Empty; }
    void SetStatic(uint16_t rangeCm) { m_kind = Kind::Static; m_staticCm = rangeCm; }
    // No target; every gate reports exactly raw, without noise.
    void SetConstant(uint16_t raw) { m_kind = Kind::Constant; m_constantRaw = raw; }
    std::string Describe() const;

    // The reading at a time in seconds since the scene's start; frame counts up.
    SimReading Read(double seconds, uint32_t frame) const;

private:
    Kind m_kind = Kind::Walk;
    uint16_t m_staticCm = 250;
    uint16_t m_constantRaw = 0;
};
