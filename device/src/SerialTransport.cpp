/*
 * Opens a COM port, sets it up as a raw byte pipe and moves bytes over it for the transport
 * interface. Open either returns an object that owns a fully configured handle or closes the port
 * and returns nullptr, so Write and Read can use m_hPort unchecked. Write loops until the driver
 * took every byte, while Read polls the input queue and returns with the first bytes it finds.
 */
#include "SerialTransport.h"

#include <stdio.h>

std::unique_ptr<CSerialTransport> CSerialTransport::Open(int portNumber, int baudRate)
{
    if (portNumber <= 0 || baudRate <= 0)
        return nullptr;
    wchar_t name[32];
    _snwprintf(name, 32, L"\\\\.\\COM%d", portNumber);
    name[31] = 0;
    HANDLE port = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return nullptr;

    DCB dcb = {};
    dcb.DCBlength = sizeof(dcb);
    bool ok = GetCommState(port, &dcb) != FALSE;
    if (ok) {
        dcb.BaudRate = static_cast<DWORD>(baudRate);
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fNull = FALSE;
        dcb.fAbortOnError = FALSE;
        ok = SetCommState(port, &dcb) != FALSE;
    }
    // Reads never block (the transport polls the input queue); writes give
    // up after a second.
    COMMTIMEOUTS timeouts = {MAXDWORD, 0, 0, 0, 1000};
    ok = ok && SetCommTimeouts(port, &timeouts);
    if (!ok) {
        CloseHandle(port);
        return nullptr;
    }
    SetupComm(port, 4096, 4096);
    PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    return std::unique_ptr<CSerialTransport>(new CSerialTransport(port));
}

CSerialTransport::~CSerialTransport()
{
    CloseHandle(m_hPort);
}

bool CSerialTransport::Write(const uint8_t* data, size_t size)
{
    // A write that times out may succeed with fewer bytes. Partial progress goes round the loop
    // again with a fresh time-out; no progress at all ends the call.
    while (size) {
        DWORD written = 0;
        DWORD chunk = size > 0x10000 ? 0x10000 : static_cast<DWORD>(size);
        if (!WriteFile(m_hPort, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

int CSerialTransport::Read(uint8_t* buffer, size_t size, unsigned int timeoutMs)
{
    if (size == 0)
        return 0;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        // A vanished port (unplugged adapter, closed pseudo-terminal) fails
        // here, while a plain read would only time out.
        DWORD errors = 0;
        COMSTAT status = {};
        if (!ClearCommError(m_hPort, &errors, &status))
            return -1;
        if (status.cbInQue > 0) {
            DWORD want = status.cbInQue < size ? status.cbInQue : static_cast<DWORD>(size);
            DWORD got = 0;
            if (!ReadFile(m_hPort, buffer, want, &got, nullptr))
                return -1;
            if (got > 0)
                return static_cast<int>(got);
        }
        // Tested after the queue, so a time-out of 0 still picks up bytes that are already
        // waiting.
        if (GetTickCount64() - start >= timeoutMs)
            return 0;
        Sleep(1);
    }
}
