#pragma once
// The simulated radar module: answers the host's command frames, streams
// report frames, takes firmware images, and injects faults on request. No
// I/O: the caller feeds it bytes and time and sends what it returns.
#include "RadarFrame.h"
#include "SimScene.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class SimModule {
public:
    struct ControlResult {
        std::string reply;         // one line, "OK ..." or "ERR ..."
        bool quit = false;
        int dropLinkMs = -1;       // >= 0: drop the link now, back after this many ms
        uint32_t burstFrames = 0;  // > 0: send this many time-stamped ABD frames at once
    };

    SimModule();
    void Reset();
    // Where a completed firmware image is written.
    void SetImagePath(const std::string& path) { m_imagePath = path; }

    // Bytes from the host; returns the bytes to send back now.
    std::vector<uint8_t> OnReceive(const uint8_t* data, size_t size, double now);
    // Late answers due by now (empty when none).
    std::vector<uint8_t> Poll(double now);
    // Report frames due by now, all in the report mode ReportMode() gives
    // right after the call (empty when none).
    std::vector<uint8_t> PollReports(double now);
    bool AbdMode() const;
    // >= 0 once after a command that drops the link ("fault dropafter"): the
    // link drops now and comes back after this many ms.
    int TakeLinkDrop();
    // One text command of the control channel.
    ControlResult Control(const std::string& line, double now);
    // One ABD frame whose last four gates carry a 64-bit microsecond time stamp.
    std::vector<uint8_t> StampedFrame(uint64_t stampUs);
    // The link came back after a drop: the module restarted its session.
    void OnLinkRestored();

    const std::vector<uint8_t>& Image() const { return m_image; }

private:
    std::vector<uint8_t> Answer(const radar::Frame& command, double now);
    // Applies the pending answer faults; returns what to send now.
    std::vector<uint8_t> Deliver(std::vector<uint8_t> answer, double now);
    std::vector<uint8_t> Encode(uint16_t word, const std::vector<uint8_t>& payload);
    std::vector<uint8_t> FirmwareAnswer(uint16_t word, uint16_t status, uint32_t value);
    std::vector<uint8_t> HandleFirmware(const radar::Frame& command, double now, bool* handled);
    std::vector<uint8_t> DataFrame(const std::vector<uint8_t>& payload);
    std::string ParamsText() const;
    std::string ImageText() const;
    bool SaveImage() const;

    // Settings (kept across Reset only where noted).
    std::string m_imagePath;       // where a completed image is written (kept)
    std::string m_version;
    std::string m_serialNumber;
    int m_bufferSize;
    int m_packetSize;
    uint32_t m_deviceId;
    uint32_t m_partitions;
    double m_frameRate;

    // Module state.
    std::map<uint16_t, uint32_t> m_params;
    uint32_t m_functionMode;
    uint32_t m_runningMode;        // 1 boot loader, 2 App0, 4 App1
    bool m_commandMode;
    uint16_t m_reportMode;
    double m_deafUntil;            // after a soft reset the module ignores input briefly
    radar::FrameReader m_reader;
    SimScene m_scene;
    double m_sceneStart;
    double m_nextFrame;
    uint32_t m_frameCount;         // report frames sent
    uint32_t m_abdFrameCount;      // of them ABD frames
    uint32_t m_commandCount;
    std::vector<uint16_t> m_commandLog;   // words received since the last reset ("commands")

    // Firmware transfer.
    bool m_transferActive;
    uint32_t m_transferTag;
    uint32_t m_transferSize;
    uint32_t m_transferChecksum;
    uint32_t m_nextSerial;
    uint32_t m_receivedSum;
    std::vector<uint8_t> m_image;
    bool m_imageComplete;
    uint32_t m_imageTag;

    // Faults still to inject.
    int m_faultNoAnswer;
    int m_faultWrongLength;
    int m_faultAnswerBadTail;
    int m_faultBadTail;
    int m_faultCorrupt;
    int m_faultTruncate;
    int m_faultBadLength;          // report frames whose length field says m_badLength
    uint16_t m_badLength;
    int m_faultJunk;               // answers preceded by noise and a false head
    int m_faultCutAnswer;          // answers cut in half, the rest never sent
    int m_faultLate;               // answers sent m_lateMs after the command
    int m_lateMs;
    int m_faultDropAfterMs;        // >= 0: the next command (of m_dropAfterWord, when >= 0,
    int m_dropAfterWord;           // after letting m_dropAfterSkip of them through) drops the link
    int m_dropAfterSkip;
    int m_linkDropMs;              // set by that command for TakeLinkDrop
    std::vector<std::pair<double, std::vector<uint8_t>>> m_lateAnswers;   // due time, bytes
    // "fault latehalf": one answer's first half, due at m_splitFirstDue, and
    // its rest, sent just before the answer to the next command.
    bool m_faultLateHalf;
    int m_lateHalfMs;
    double m_splitFirstDue;
    std::vector<uint8_t> m_splitFirst;
    std::vector<uint8_t> m_splitRest;
    // "fault refuse": commands with this word answer status 1 (failed), after
    // letting the first m_refuseSkip of them through.
    int m_refuseWord;
    int m_refuseCount;
    int m_refuseSkip;
    // "fault delay": answers to commands with this word go out this many
    // seconds late (through m_lateAnswers), the next m_delayCount times.
    int m_delayWord;
    int m_delayCount;
    double m_delaySeconds;
};
