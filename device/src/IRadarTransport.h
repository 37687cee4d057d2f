#pragma once
// The byte link under a device handle: the serial port, or a pipe in tests.
#include <cstddef>
#include <cstdint>

class IRadarTransport {
public:
    virtual ~IRadarTransport() {}
    // Sends every byte; false when the link failed.
    virtual bool Write(const uint8_t* data, size_t size) = 0;
    // Waits up to timeoutMs for bytes and returns as soon as any arrived:
    // the count read, 0 on time-out, -1 when the link is gone.
    virtual int Read(uint8_t* buffer, size_t size, unsigned int timeoutMs) = 0;
};
