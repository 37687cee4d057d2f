#pragma once
// IRadarTransport over a Windows serial port (\\.\COMn, 8N1, no flow control).
#include "IRadarTransport.h"

#include <windows.h>
#include <memory>

class CSerialTransport : public IRadarTransport {
public:
    // nullptr when the port cannot be opened or configured.
    static std::unique_ptr<CSerialTransport> Open(int portNumber, int baudRate);
    ~CSerialTransport() override;
    CSerialTransport(const CSerialTransport&) = delete;
    CSerialTransport& operator=(const CSerialTransport&) = delete;

    bool Write(const uint8_t* data, size_t size) override;
    int Read(uint8_t* buffer, size_t size, unsigned int timeoutMs) override;

private:
    explicit CSerialTransport(HANDLE port) : m_hPort(port) {}
    HANDLE m_hPort;
};
