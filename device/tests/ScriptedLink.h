#pragma once
// An in-process link for device tests: the device writes command frames, a
// responder function plays the module, and the test can push stream bytes
// or cut the link.
#include "IRadarTransport.h"
#include "RadarFrame.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CScriptedLink {
public:
    // Returns the bytes the module sends back for one command frame.
    typedef std::function<std::vector<uint8_t>(const radar::Frame&)> Responder;

    // A module that answers every command with status 0: the command-mode
    // entry with the given buffer size, reads with one value per id (id * 10).
    static Responder WellBehaved(uint16_t bufferSize = 256);
    static std::vector<uint8_t> AnswerFrame(uint16_t word, const std::vector<uint8_t>& payload);

    void SetResponder(Responder responder);
    // Bytes from the module to the host, as if they arrived on the line.
    void Push(const std::vector<uint8_t>& bytes);
    // The link vanishes: reads and writes fail from now on.
    void Cut();

    std::vector<radar::Frame> Received();
    size_t ReceivedCount();
    // True if the device ever entered the link from two threads at once.
    bool SawOverlap() const { return m_bOverlap.load(); }

    // The transport the device takes over; it shares this link's state.
    std::unique_ptr<IRadarTransport> MakeTransport();

private:
    friend class CScriptedTransport;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<uint8_t> m_toHost;
    std::vector<radar::Frame> m_received;
    radar::FrameReader m_reader;
    Responder m_responder;
    bool m_bCut = false;
    std::atomic<int> m_nInside{0};
    std::atomic<bool> m_bOverlap{false};
};
