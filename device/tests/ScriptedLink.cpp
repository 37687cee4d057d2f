/*
 * Plays the module end of a link in memory, so device code can run against a scripted answer
 * function. Write cuts the incoming bytes into frames, records them and queues the responder's
 * replies, and Read drains that queue. Both work on the state of one CScriptedLink under its
 * mutex, and a condition variable wakes a waiting Read when bytes are pushed or the link is cut.
 * Without a responder, commands are recorded but get no answer.
 */
#include "ScriptedLink.h"

#include "RadarBytes.h"
#include "RadarProtocol.h"

#include <chrono>

using namespace radar;

class CScriptedTransport : public IRadarTransport {
public:
    explicit CScriptedTransport(std::shared_ptr<CScriptedLink> link) : m_link(std::move(link)) {}

    bool Write(const uint8_t* data, size_t size) override
    {
        // Counted before the mutex is taken, so a thread that is still blocked on the lock already
        // shows as overlap.
        Inside inside(*m_link);
        std::vector<Frame> frames;
        CScriptedLink::Responder responder;
        {
            std::lock_guard<std::mutex> lock(m_link->m_mutex);
            if (m_link->m_bCut)
                return false;
            m_link->m_reader.Append(data, size);
            Frame frame;
            while (m_link->m_reader.Next(frame, nullptr) == FrameReader::Result::Found) {
                m_link->m_received.push_back(frame);
                frames.push_back(frame);
            }
            // Copied here and called after the lock is released: Push takes the same non-recursive
            // mutex and would deadlock inside this block.
            responder = m_link->m_responder;
        }
        for (const Frame& frame : frames)
            if (responder)
                m_link->Push(responder(frame));
        return true;
    }

    int Read(uint8_t* buffer, size_t size, unsigned int timeoutMs) override
    {
        Inside inside(*m_link);
        std::unique_lock<std::mutex> lock(m_link->m_mutex);
        // The predicate guards against spurious wake-ups. A time-out falls through with an empty
        // queue and returns 0, not an error.
        m_link->m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return m_link->m_bCut || !m_link->m_toHost.empty(); });
        // A cut wins over bytes still queued; they are not delivered.
        if (m_link->m_bCut)
            return -1;
        size_t n = 0;
        while (n < size && !m_link->m_toHost.empty()) {
            buffer[n++] = m_link->m_toHost.front();
            m_link->m_toHost.pop_front();
        }
        return static_cast<int>(n);
    }

private:
    // Notes when two threads are inside the link at the same time.
    struct Inside {
        explicit Inside(CScriptedLink& link) : m_link(link)
        {
            // The flag stays set once a second entry raises the count to 2, so a test can check it
            // at the end.
            if (++m_link.m_nInside > 1)
                m_link.m_bOverlap = true;
        }
        ~Inside() { --m_link.m_nInside; }
        CScriptedLink& m_link;
    };
    std::shared_ptr<CScriptedLink> m_link;
};

// The empty deleter keeps the transport from freeing a link it does not own.
std::unique_ptr<IRadarTransport> CScriptedLink::MakeTransport()
{
    // The link outlives the transport: tests keep it in a shared_ptr.
    return std::unique_ptr<IRadarTransport>(
        new CScriptedTransport(std::shared_ptr<CScriptedLink>(this, [](CScriptedLink*) {})));
}

std::vector<uint8_t> CScriptedLink::AnswerFrame(uint16_t word, const std::vector<uint8_t>& payload)
{
    return BuildFrame(static_cast<uint16_t>(word | kAnswerFlag), payload);
}

CScriptedLink::Responder CScriptedLink::WellBehaved(uint16_t bufferSize)
{
    return [bufferSize](const Frame& command) {
        std::vector<uint8_t> payload;
        PutU16(payload, kStatusOk);
        switch (command.word) {
        case kCmdEnterCommandMode:
            PutU16(payload, kProtocolVersion);
            PutU16(payload, bufferSize);
            break;
        case kCmdReadVersion:
            payload.insert(payload.end(), {'V', '1', '.', '0'});
            break;
        case kCmdReadSerialNumber:
            payload.insert(payload.end(), {'S', 'N', '4', '2'});
            break;
        case kCmdGetParameters:
            // Ids 1 and 2 give 10 and 20; an odd byte at the end is ignored.
            for (size_t i = 0; i + 1 < command.payload.size(); i += 2)
                PutU32(payload, GetU16(command.payload.data() + i) * 10u);
            break;
        // No bytes at all, not even a status.
        case kCmdSoftReset:
            return std::vector<uint8_t>();
        default:
            break;
        }
        return AnswerFrame(command.word, payload);
    };
}

void CScriptedLink::SetResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

void CScriptedLink::Push(const std::vector<uint8_t>& bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_toHost.insert(m_toHost.end(), bytes.begin(), bytes.end());
    }
    m_arrived.notify_all();
}

void CScriptedLink::Cut()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bCut = true;
    }
    // Wakes a Read that would otherwise wait out its time-out.
    m_arrived.notify_all();
}

std::vector<Frame> CScriptedLink::Received()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

size_t CScriptedLink::ReceivedCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received.size();
}
