/*
 * Computes each reading from the scene kind, the elapsed time and the frame number alone: a noise
 * floor on sixteen gates, then, for a target, an energy peak around its gate. Nothing is stored
 * between readings, so equal arguments give equal results.
 */
#include "SimScene.h"

#include <cmath>

namespace {

// One walk: absent for 4 s, walks in from 8 m to 0.5 m in 8 s, back out in 8 s.
const double kCycle = 20.0;
const double kAbsent = 4.0;
const double kFar = 800.0;
const double kNear = 50.0;

uint16_t Noise(uint32_t frame, int gate)
{
    // Unsigned arithmetic wraps, so the hash is repeatable. Gate 0 ends up between 420 and 519,
    // gate 15 between 120 and 219.
    uint32_t x = frame * 2654435761u + static_cast<uint32_t>(gate) * 40503u + 12345u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // A floor that falls with range, 20 to 26 dB.
    return static_cast<uint16_t>(100 + (16 - gate) * 20 + x % 100);
}

} // namespace

std::string SimScene::Describe() const
{
    switch (m_kind) {
    case Kind::Walk: return "walk";
    case Kind::Empty: return "empty";
    case Kind::Static: return "static " + std::to_string(m_staticCm);
    case Kind::Constant: return "constant " + std::to_string(m_constantRaw);
    }
    return "?";
}

SimReading SimScene::Read(double seconds, uint32_t frame) const
{
    SimReading r;
    if (m_kind == Kind::Constant) {
        for (uint16_t& e : r.energy)
            e = m_constantRaw;
        return r;
    }
    double rangeCm = -1.0;
    if (m_kind == Kind::Static) {
        rangeCm = m_staticCm;
    } else if (m_kind == Kind::Walk) {
        double t = std::fmod(seconds, kCycle);
        if (t >= kAbsent) {
            double half = (kCycle - kAbsent) / 2.0;
            double u = t - kAbsent;
            // At t = 8, u = 4 and half = 8 give f = 0.5, a range of 425 cm.
            double f = u < half ? u / half : 2.0 - u / half;   // 0 far .. 1 near .. 0 far
            rangeCm = kFar - (kFar - kNear) * f;
        }
    }
    for (int g = 0; g < 16; ++g)
        r.energy[g] = Noise(frame, g);
    if (rangeCm >= 0.0) {
        r.present = true;
        r.rangeCm = static_cast<uint16_t>(rangeCm + 0.5);
        double gate = rangeCm / 70.0;
        for (int g = 0; g < 16; ++g) {
            double d = std::fabs(g - gate);
            // Each gate further away gets a quarter: a target at 140 cm adds 30000 to gate 2 and
            // 7500 to gates 1 and 3.
            double added = 30000.0 / std::pow(4.0, d);   // about 45 dB at the target's gate
            double e = r.energy[g] + added;
            r.energy[g] = static_cast<uint16_t>(e > 65535.0 ? 65535.0 : e);
        }
    }
    return r;
}
