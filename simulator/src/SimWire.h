#pragma once
// The serial line between the host and the simulated module. Unpaced, bytes
// pass as fast as the pseudo-terminal takes them. Paced, each direction
// carries at most the host's baud rate / 10 bytes a second (8N1: ten bits a
// byte): what the module sends waits in a queue for its turn on the line, and
// what the host sent is handed to the module only once it could have
// arrived.
#include "SimPty.h"
#include "SimRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SimWire {
public:
    SimWire(SimPty& pty, SimRecord& record) : m_pty(pty), m_record(record) {}

    void SetPaced(bool paced);
    bool Paced() const { return m_paced; }

    // Bytes for the host, of a kind (SimBytesKind). Unpaced they are written
    // at once, waiting up to waitMs for room (false when they did not fit);
    // paced they are queued. What reaches the line and what is lost goes to
    // the record.
    bool Send(const uint8_t* data, size_t size, int waitMs, double now, int kind);
    // Bytes from the host that have crossed the line by now (0 when none,
    // -1 when the link failed).
    long Receive(uint8_t* buffer, size_t size, double now);
    // Paced: writes the queued bytes whose turn has come.
    void Pump(double now);
    // Whether the host's bytes may be read now (paced: once a byte's time has come).
    bool WantsInput(double now) const;
    // Milliseconds the caller may sleep before the line needs it again.
    int IdleMs(double now, int longest) const;
    // The link was dropped: what was queued for the line is lost.
    void Drop();

private:
    double BytesPerSecond() const;
    // How many bytes a direction whose line is free since `clock` may carry by now.
    size_t Allowance(double* clock, double now) const;

    // Writes bytes of one kind; records what went and what did not.
    bool Write(const uint8_t* data, size_t size, int waitMs, int kind);
    // Writes the first n queued bytes and removes them from the queue.
    void WriteQueued(size_t n, int waitMs);

    SimPty& m_pty;
    SimRecord& m_record;
    bool m_paced = false;
    std::vector<uint8_t> m_queue;   // paced bytes for the host, oldest first
    std::vector<int8_t> m_queueKinds;   // the kind of each queued byte
    double m_txClock = 0.0;         // when the sending line is free again
    double m_rxClock = 0.0;         // when the receiving line is free again
};
