/*
 * Meters bytes through the pseudo-terminal against two clocks, one per direction, each telling up
 * to when its line is taken. A paced Send queues its bytes and calls Pump, which writes as many as
 * the elapsed line time allows and moves the sending clock on by their duration; Receive limits
 * its reads the same way. Each queued byte has its kind at the same index in m_queueKinds, so both
 * vectors must change together.
 */
#include "SimWire.h"

#include <algorithm>
#include <cmath>

namespace {
// Line time not used by one side is kept at most this long, so a loop that
// wakes every few milliseconds still reaches the full rate without bursts.
const double kSlackSeconds = 0.010;
}

bool SimWire::Write(const uint8_t* data, size_t size, int waitMs, int kind)
{
    size_t written = 0;
    m_pty.Write(data, size, waitMs, &written);
    m_record.Written(kind, data, written);
    if (written < size)
        m_record.Lost(kind, size - written);
    return written == size;
}

void SimWire::WriteQueued(size_t n, int waitMs)
{
    // One write per run of bytes of one kind, in queue order.
    size_t start = 0;
    while (start < n) {
        size_t end = start + 1;
        while (end < n && m_queueKinds[end] == m_queueKinds[start])
            ++end;
        Write(m_queue.data() + start, end - start, waitMs, m_queueKinds[start]);
        start = end;
    }
    // Bytes that did not fit are removed too, as Write has already counted them as lost.
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<long>(n));
    m_queueKinds.erase(m_queueKinds.begin(), m_queueKinds.begin() + static_cast<long>(n));
}

void SimWire::SetPaced(bool paced)
{
    // Flushed first, because Pump leaves the queue alone once pacing is off.
    if (!paced && !m_queue.empty())
        WriteQueued(m_queue.size(), 200);
    m_paced = paced;
    m_txClock = m_rxClock = 0.0;
}

double SimWire::BytesPerSecond() const
{
    return m_pty.BaudRate() / 10.0;
}

size_t SimWire::Allowance(double* clock, double now) const
{
    *clock = std::max(*clock, now - kSlackSeconds);
    // At 115200 baud the line carries 11520 bytes a second, so the slack caps this at about 115
    // bytes.
    const double bytes = (now - *clock) * BytesPerSecond();
    return bytes > 0.0 ? static_cast<size_t>(std::floor(bytes)) : 0;
}

bool SimWire::Send(const uint8_t* data, size_t size, int waitMs, double now, int kind)
{
    if (!m_paced)
        return Write(data, size, waitMs, kind);
    if (!m_pty.IsOpen()) {
        m_record.Lost(kind, size);
        return false;
    }
    m_queue.insert(m_queue.end(), data, data + size);
    m_queueKinds.insert(m_queueKinds.end(), size, static_cast<int8_t>(kind));
    Pump(now);
    return true;
}

void SimWire::Pump(double now)
{
    if (!m_paced || m_queue.empty() || !m_pty.IsOpen())
        return;
    const size_t n = std::min(Allowance(&m_txClock, now), m_queue.size());
    if (n == 0)
        return;
    WriteQueued(n, 0);   // nobody reads: lost, as on a real line
    // Moving on by the bytes' duration, not to now, keeps the unused fraction of a byte for the
    // next call.
    m_txClock += n / BytesPerSecond();
}

bool SimWire::WantsInput(double now) const
{
    if (!m_paced)
        return true;
    // A copy, so that asking does not move the real clock.
    double clock = m_rxClock;
    return Allowance(&clock, now) > 0;
}

long SimWire::Receive(uint8_t* buffer, size_t size, double now)
{
    if (!m_paced)
        return m_pty.Read(buffer, size);
    const size_t allowed = std::min(Allowance(&m_rxClock, now), size);
    if (allowed == 0)
        return 0;
    const long n = m_pty.Read(buffer, allowed);
    if (n > 0)
        m_rxClock += n / BytesPerSecond();
    return n;
}

int SimWire::IdleMs(double now, int longest) const
{
    if (!m_paced)
        return longest;
    return m_queue.empty() && WantsInput(now) ? longest : std::min(longest, 1);
}

void SimWire::Drop()
{
    for (size_t i = 0; i < m_queue.size(); ++i)
        m_record.Lost(m_queueKinds[i], 1);
    m_queue.clear();
    m_queueKinds.clear();
    m_txClock = m_rxClock = 0.0;
}
