#pragma once
// One device handle: a link to the module and the exchanges over it.
#include "IRadarTransport.h"
#include "RadarFrame.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CRadarDevice {
public:
    // Called with each answer's payload; the result is the command's status.
    typedef unsigned short (*AnswerHandler)(void* context, const unsigned char* answer,
                                            int length, void* userData);

    struct OpenOptions {
        int nCmdAttempts = 2;
        int nCmdTimeoutMs = 150;
        bool bEnterCmdMode = false;
        bool bReadVersion = false;
        bool bReadSerialNumber = false;
    };

    CRadarDevice();
    ~CRadarDevice();
    CRadarDevice(const CRadarDevice&) = delete;
    CRadarDevice& operator=(const CRadarDevice&) = delete;

    // Tells a live handle from anything else passed across the C interface.
    bool IsValid() const { return m_nMagic == kMagic; }

    // Takes over the link (closing any earlier one) and runs the open steps.
    bool Open(std::unique_ptr<IRadarTransport> transport, const OpenOptions& options);
    void Close();
    bool IsConnected() const { return m_bOpen.load(); }

    bool StartCmdMode(int attempts, int timeoutMs);
    bool StopCmdMode();
    bool GetVersion(std::string* text);
    bool GetSerialNumber(std::string* text);
    bool GetParameter(uint16_t word, int count, const uint16_t* ids, uint32_t* values, int timeoutMs);
    bool SetParameter(uint16_t word, int count, const uint16_t* ids, const uint32_t* values,
                      int timeoutMs);
    bool SetReportMode(uint16_t mode);
    int WriteBufferSize() const { return m_nWriteBufferSize.load(); }
    int ReadData(uint8_t* buffer, int size, int timeoutMs);
    uint16_t SendCommand(uint16_t word, const uint8_t* payload, int length, AnswerHandler handler,
                         void* context, void* userData, int timeoutMs);
    bool SendWithoutAnswer(uint16_t word, const uint8_t* payload, int length);

    // Time-out of the library's own short commands (version, report mode).
    static const int kShortCommandTimeoutMs = 1000;

private:
    static const unsigned int kMagic = 0x56524456;

    class CExchangeLock;

    // The caller holds m_hLock. Sends one command and waits for its answer:
    // 0 with *answer filled, or a VORN_RADAR_STATUS_... value. Answers that
    // arrived before the command was written are dropped first, and so is
    // one whose head arrived before and whose rest comes after.
    uint16_t Exchange(uint16_t word, const std::vector<uint8_t>& payload, int timeoutMs,
                      std::vector<uint8_t>* answer);
    uint16_t EnterCommandMode(int attempts, int timeoutMs);
    bool ReadText(uint16_t word, std::string* text);
    uint16_t DropQueuedAnswers();
    void KeepForReadData(const std::vector<uint8_t>& bytes);
    void DropLink();

    unsigned int m_nMagic;
    HANDLE m_hLock;   // a mutex: ReadData gives up waiting for it at its deadline
    std::atomic<bool> m_bOpen;
    std::atomic<bool> m_bClosing;
    std::atomic<int> m_nWaiting;
    std::atomic<int> m_nWriteBufferSize;
    std::unique_ptr<IRadarTransport> m_pTransport;
    radar::FrameReader m_reader;
    std::vector<uint8_t> m_backlog;   // stream bytes met during exchanges
    int m_nCmdAttempts;
    int m_nCmdTimeoutMs;
    std::string m_strVersion;
    std::string m_strSerialNumber;
    bool m_bHaveVersion;
    bool m_bHaveSerialNumber;
};
