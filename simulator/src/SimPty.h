#pragma once
// The module's end of the serial link: a pseudo-terminal whose other end is
// reached through a fixed symbolic link (which Wine maps to a COM port).
#include <cstddef>
#include <cstdint>
#include <string>

class SimPty {
public:
    explicit SimPty(std::string linkPath) : m_linkPath(std::move(linkPath)) {}
    ~SimPty() { Close(); }

    // A new pseudo-terminal in raw mode, the link pointing at it.
    bool Open();
    // Hangs up the other end and removes the link.
    void Close();
    bool IsOpen() const { return m_master >= 0; }
    int Fd() const { return m_master; }

    // Bytes from the host (0 when none, -1 on failure).
    long Read(uint8_t* buffer, size_t size);
    // Sends all bytes, waiting up to waitMs for room; false when they did not
    // fit. *written (when given): how many did.
    bool Write(const uint8_t* data, size_t size, int waitMs = 200, size_t* written = nullptr);
    // The baud rate the host set on its end (115200 when it set none).
    int BaudRate() const;

private:
    std::string m_linkPath;
    int m_master = -1;
    int m_slave = -1;   // held so the link stays up while the host has it closed
};
