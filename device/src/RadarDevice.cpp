#include "RadarDevice.h"

#include "RadarBytes.h"
#include "RadarPayload.h"
#include "RadarProtocol.h"
#include "VORN_DataProcess.h"

#include <windows.h>
#include <algorithm>

namespace {

// Longest single wait on the link while holding the handle's lock, so that a
// Close or another thread's call gets its turn soon.
const unsigned int kSliceMs = 20;
// Stream bytes kept for ReadData while exchanges run; older ones are dropped.
const size_t kBacklogLimit = 64 * 1024;

} // namespace

// Holds the handle's lock; tells ReadData's slice loop that someone waits.
class CRadarDevice::CExchangeLock {
public:
    explicit CExchangeLock(CRadarDevice& device, DWORD timeoutMs = INFINITE) : m_device(device)
    {
        // Counted before the wait and uncounted after it, so the number covers threads still
        // queuing and not the holder.
        ++m_device.m_nWaiting;
        DWORD result = WaitForSingleObject(m_device.m_hLock, timeoutMs);
        // An abandoned mutex also belongs to this thread now, so it counts as held and must be
        // released.
        m_bHeld = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        --m_device.m_nWaiting;
    }
    ~CExchangeLock()
    {
        // After a time-out the mutex belongs to someone else, and releasing it here would fail.
        if (m_bHeld)
            ReleaseMutex(m_device.m_hLock);
    }
    // False when the wait ended at its time-out.
    bool Held() const { return m_bHeld; }

private:
    CRadarDevice& m_device;
    bool m_bHeld;
};

CRadarDevice::CRadarDevice()
    : m_nMagic(kMagic), m_hLock(CreateMutexW(nullptr, FALSE, nullptr)), m_bOpen(false), m_bClosing(false), m_nWaiting(0),
      m_nWriteBufferSize(radar::kDefaultWriteBufferSize), m_nCmdAttempts(2), m_nCmdTimeoutMs(150),
      m_bHaveVersion(false), m_bHaveSerialNumber(false)
{
}

CRadarDevice::~CRadarDevice()
{
    // Close still takes the mutex, so the mutex handle can be closed only afterwards.
    Close();
    m_nMagic = 0;
    CloseHandle(m_hLock);
}

bool CRadarDevice::Open(std::unique_ptr<IRadarTransport> transport, const OpenOptions& options)
{
    // This must finish before the lock is taken below: Close resets m_bClosing at its end, and
    // Exchange refuses to run while that flag is set.
    Close();
    if (!transport)
        return false;
    CExchangeLock hold(*this);
    m_pTransport = std::move(transport);
    m_reader = radar::FrameReader();
    m_backlog.clear();
    // At least one attempt and one millisecond, whatever the caller passed.
    m_nCmdAttempts = std::max(1, options.nCmdAttempts);
    m_nCmdTimeoutMs = std::max(1, options.nCmdTimeoutMs);
    m_bHaveVersion = m_bHaveSerialNumber = false;
    m_strVersion.clear();
    m_strSerialNumber.clear();
    // Exchange checks this flag, so it must be set before the first command.
    m_bOpen = true;
    if (!options.bEnterCmdMode)
        return true;
    bool ok = EnterCommandMode(m_nCmdAttempts, m_nCmdTimeoutMs) == 0;
    // A failed text read does not make Open fail. The flag stays false, and GetVersion asks the
    // module again.
    if (ok && options.bReadVersion)
        m_bHaveVersion = ReadText(radar::kCmdReadVersion, &m_strVersion);
    if (ok && options.bReadSerialNumber)
        m_bHaveSerialNumber = ReadText(radar::kCmdReadSerialNumber, &m_strSerialNumber);
    if (!ok)
        DropLink();
    return ok;
}

void CRadarDevice::Close()
{
    // Set before waiting for the lock: a running Exchange sees it after its current read slice of
    // at most 20 ms and gives up, instead of using its full time-out.
    m_bClosing = true;
    {
        CExchangeLock hold(*this);
        DropLink();
    }
    m_bClosing = false;
}

// Call with the lock held. Unread backlog bytes are lost along with the transport, so nothing from
// one session reaches the next.
void CRadarDevice::DropLink()
{
    m_bOpen = false;
    m_pTransport.reset();
    m_reader = radar::FrameReader();
    m_backlog.clear();
}

void CRadarDevice::KeepForReadData(const std::vector<uint8_t>& bytes)
{
    // Only the newest 65536 bytes survive: with 65536 held, 100 more push out the oldest 100.
    m_backlog.insert(m_backlog.end(), bytes.begin(), bytes.end());
    if (m_backlog.size() > kBacklogLimit)
        m_backlog.erase(m_backlog.begin(), m_backlog.end() - kBacklogLimit);
}

uint16_t CRadarDevice::DropQueuedAnswers()
{
    // What is already queued: at most the backlog's worth, so a fast stream
    // cannot hold the command back.
    uint8_t chunk[512];
    // The budget shrinks by a full chunk per read even if fewer bytes came, so there are at most
    // 65536 / 512 = 128 reads, none of which waits.
    for (size_t taken = 0; taken < kBacklogLimit; taken += sizeof(chunk)) {
        int got = m_pTransport->Read(chunk, sizeof(chunk), 0);
        if (got < 0) {
            DropLink();
            return VORN_RADAR_STATUS_LINK_LOST;
        }
        if (got == 0)
            break;
        m_reader.Append(chunk, static_cast<size_t>(got));
    }
    // Answers found now are late answers of earlier exchanges; the stream
    // bytes around them go to ReadData. An incomplete head stays: it may be
    // the start of a frame still arriving.
    std::vector<uint8_t> other;
    radar::Frame late;
    // Malformed results go round the loop too. This ends because each result other than NeedMore
    // consumes at least one byte.
    while (m_reader.Next(late, &other) != radar::FrameReader::Result::NeedMore) {
    }
    KeepForReadData(other);
    return 0;
}

uint16_t CRadarDevice::Exchange(uint16_t word, const std::vector<uint8_t>& payload, int timeoutMs,
                                std::vector<uint8_t>* answer)
{
    if (!m_bOpen || m_bClosing)
        return VORN_RADAR_STATUS_NOT_OPEN;
    const uint16_t dropped = DropQueuedAnswers();
    if (dropped != 0)
        return dropped;
    std::vector<uint8_t> frame = radar::BuildFrame(word, payload);
    // An answer whose head came before the command was written belongs to
    // an earlier command (its rest may still be arriving), whatever its word.
    const uint64_t writtenAt = m_reader.Appended();
    if (!m_pTransport->Write(frame.data(), frame.size())) {
        DropLink();
        return VORN_RADAR_STATUS_LINK_LOST;
    }
    const uint16_t answerWord = static_cast<uint16_t>(word | radar::kAnswerFlag);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, timeoutMs));
    bool sawMalformed = false;
    std::vector<uint8_t> other;
    uint8_t chunk[512];
    for (;;) {
        radar::Frame found;
        radar::FrameReader::Result result;
        while ((result = m_reader.Next(found, &other)) != radar::FrameReader::Result::NeedMore) {
            if (result == radar::FrameReader::Result::Malformed) {
                sawMalformed = true;
            } else if (found.word == answerWord && found.offset >= writtenAt) {
                m_reader.TakeAll(&other);
                KeepForReadData(other);
                *answer = std::move(found.payload);
                return 0;
            }
            // An answer to another or an earlier command that timed out: not ours.
        }
        KeepForReadData(other);
        other.clear();
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline || m_bClosing)
            break;
        unsigned int wait = static_cast<unsigned int>(std::min<ULONGLONG>(deadline - now, kSliceMs));
        int got = m_pTransport->Read(chunk, sizeof(chunk), wait);
        if (got < 0) {
            DropLink();
            return VORN_RADAR_STATUS_LINK_LOST;
        }
        if (got > 0)
            m_reader.Append(chunk, static_cast<size_t>(got));
    }
    m_reader.TakeAll(&other);
    KeepForReadData(other);
    if (m_bClosing)
        return VORN_RADAR_STATUS_NOT_OPEN;
    return sawMalformed ? VORN_RADAR_STATUS_MALFORMED : VORN_RADAR_STATUS_TIMEOUT;
}

uint16_t CRadarDevice::EnterCommandMode(int attempts, int timeoutMs)
{
    std::vector<uint8_t> payload;
    radar::PutU16(payload, radar::kProtocolVersion);
    uint16_t status = VORN_RADAR_STATUS_NOT_OPEN;
    for (int i = 0; i < std::max(1, attempts); ++i) {
        std::vector<uint8_t> answer;
        status = Exchange(radar::kCmdEnterCommandMode, payload, timeoutMs, &answer);
        if (status == VORN_RADAR_STATUS_LINK_LOST || status == VORN_RADAR_STATUS_NOT_OPEN)
            return status;
        if (status != 0)
            continue;
        uint16_t protocol = 0, bufferSize = 0;
        if (!radar::DecodeEnterCommandMode(answer, &protocol, &bufferSize)) {
            status = radar::kStatusFailed;
            continue;
        }
        // A frame carries at most kMaxFrameSize bytes however large the
        // module's buffer: a chunk sized by more would not fit one frame,
        // nor its answer.
        if (bufferSize >= radar::kFrameOverhead)
            m_nWriteBufferSize = static_cast<int>(std::min<size_t>(bufferSize, radar::kMaxFrameSize));
        return 0;
    }
    return status;
}

bool CRadarDevice::StartCmdMode(int attempts, int timeoutMs)
{
    // A quick refusal before queuing for the lock. The link may drop during the wait, which is why
    // Exchange checks again once the lock is held.
    if (!m_bOpen)
        return false;
    CExchangeLock hold(*this);
    m_nCmdAttempts = std::max(1, attempts);
    m_nCmdTimeoutMs = std::max(1, timeoutMs);
    return EnterCommandMode(m_nCmdAttempts, m_nCmdTimeoutMs) == 0;
}

bool CRadarDevice::StopCmdMode()
{
    if (!m_bOpen)
        return false;
    CExchangeLock hold(*this);
    for (int i = 0; i < m_nCmdAttempts; ++i) {
        std::vector<uint8_t> answer;
        uint16_t status = Exchange(radar::kCmdLeaveCommandMode, {}, m_nCmdTimeoutMs, &answer);
        // Any well-framed answer settles the matter, even a refusal; only time-outs and malformed
        // frames lead to another attempt.
        if (status == 0)
            return radar::IsOkStatusOnly(answer);
        if (status == VORN_RADAR_STATUS_LINK_LOST || status == VORN_RADAR_STATUS_NOT_OPEN)
            return false;
    }
    return false;
}

// Needs the lock held by the caller. Text is written only when the exchange and the decoding both
// succeed.
bool CRadarDevice::ReadText(uint16_t word, std::string* text)
{
    std::vector<uint8_t> answer;
    return Exchange(word, {}, kShortCommandTimeoutMs, &answer) == 0 && radar::DecodeText(answer, text);
}

bool CRadarDevice::GetVersion(std::string* text)
{
    if (!m_bOpen)
        return false;
    CExchangeLock hold(*this);
    // The module is asked only until one read succeeds; later calls return the stored text until
    // Open clears it.
    if (!m_bHaveVersion)
        m_bHaveVersion = ReadText(radar::kCmdReadVersion, &m_strVersion);
    if (m_bHaveVersion)
        *text = m_strVersion;
    return m_bHaveVersion;
}

bool CRadarDevice::GetSerialNumber(std::string* text)
{
    if (!m_bOpen)
        return false;
    CExchangeLock hold(*this);
    if (!m_bHaveSerialNumber)
        m_bHaveSerialNumber = ReadText(radar::kCmdReadSerialNumber, &m_strSerialNumber);
    if (m_bHaveSerialNumber)
        *text = m_strSerialNumber;
    return m_bHaveSerialNumber;
}

bool CRadarDevice::GetParameter(uint16_t word, int count, const uint16_t* ids, uint32_t* values,
                                int timeoutMs)
{
    // With the default buffer size of 256, at most 61 ids pass.
    if (!m_bOpen || count <= 0 || !ids || !values || count > radar::MaxReadCount(WriteBufferSize()))
        return false;
    CExchangeLock hold(*this);
    std::vector<uint8_t> answer;
    if (Exchange(word, radar::EncodeIds(ids, count), timeoutMs, &answer) != 0)
        return false;
    // Values are decoded into a local vector first, so the caller's array changes only after the
    // whole answer proved valid.
    std::vector<uint32_t> read(static_cast<size_t>(count));
    if (!radar::DecodeValues(answer, read.size(), read.data()))
        return false;
    std::copy(read.begin(), read.end(), values);
    return true;
}

bool CRadarDevice::SetParameter(uint16_t word, int count, const uint16_t* ids,
                                const uint32_t* values, int timeoutMs)
{
    // Pairs are larger than ids, so the limit is lower here: 40 for a buffer of 256.
    if (!m_bOpen || count <= 0 || !ids || !values || count > radar::MaxWriteCount(WriteBufferSize()))
        return false;
    CExchangeLock hold(*this);
    std::vector<uint8_t> answer;
    // Success needs an answer of exactly the status and nothing after it.
    return Exchange(word, radar::EncodePairs(ids, values, count), timeoutMs, &answer) == 0 &&
           radar::IsOkStatusOnly(answer);
}

bool CRadarDevice::SetReportMode(uint16_t mode)
{
    if (!m_bOpen)
        return false;
    CExchangeLock hold(*this);
    std::vector<uint8_t> payload;
    radar::PutU16(payload, mode);
    std::vector<uint8_t> answer;
    return Exchange(radar::kCmdSetReportMode, payload, kShortCommandTimeoutMs, &answer) == 0 &&
           radar::IsOkStatusOnly(answer);
}

// Returns the number of bytes read, 0 when none came in time, or -1 for bad arguments or a lost
// link. The lock is released between slices, so exchanges can run in the middle of a long read.
int CRadarDevice::ReadData(uint8_t* buffer, int size, int timeoutMs)
{
    if (!m_bOpen || !buffer || size <= 0)
        return -1;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, timeoutMs));
    for (;;) {
        {
            // Another thread's exchange may hold the lock for its whole
            // time-out (seconds); the read gives up at its own deadline.
            const ULONGLONG before = GetTickCount64();
            CExchangeLock hold(*this, static_cast<DWORD>(before < deadline ? deadline - before : 0));
            if (!hold.Held())
                return m_bOpen ? 0 : -1;
            // The link may have been closed while this thread waited for the lock.
            if (!m_bOpen || !m_pTransport)
                return -1;
            // Backlog bytes arrived before anything still on the link, so they must go out first
            // to keep the stream in order.
            if (!m_backlog.empty()) {
                size_t n = std::min(m_backlog.size(), static_cast<size_t>(size));
                std::copy(m_backlog.begin(), m_backlog.begin() + n, buffer);
                m_backlog.erase(m_backlog.begin(), m_backlog.begin() + n);
                return static_cast<int>(n);
            }
            const ULONGLONG now = GetTickCount64();
            // With a time-out of 0 the deadline has already passed, yet the call goes on to one
            // read that does not wait.
            if (now >= deadline && timeoutMs > 0)
                return 0;
            unsigned int wait = static_cast<unsigned int>(
                std::min<ULONGLONG>(now < deadline ? deadline - now : 0, kSliceMs));
            int got = m_pTransport->Read(buffer, static_cast<size_t>(size), wait);
            if (got < 0) {
                DropLink();
                return -1;
            }
            if (got > 0)
                return got;
            if (GetTickCount64() >= deadline)
                return 0;
        }
        // Let a waiting exchange of another thread take the link first.
        for (int i = 0; m_nWaiting.load() > 0 && i < 200; ++i)
            Sleep(1);
    }
}

uint16_t CRadarDevice::SendCommand(uint16_t word, const uint8_t* payload, int length,
                                   AnswerHandler handler, void* context, void* userData,
                                   int timeoutMs)
{
    // Bad arguments get the same status as a closed device. The length field also counts the word,
    // so the largest payload is 4096 - 2 = 4094 bytes.
    if (!m_bOpen || length < 0 || (length > 0 && !payload) ||
        static_cast<size_t>(length) + 2 > radar::kMaxFrameLength)
        return VORN_RADAR_STATUS_NOT_OPEN;
    // Declared outside the locked block because the handler reads it after the lock is released.
    std::vector<uint8_t> answer;
    {
        CExchangeLock hold(*this);
        std::vector<uint8_t> body(payload, payload + length);
        uint16_t status = Exchange(word, body, timeoutMs, &answer);
        if (status != 0)
            return status;
    }
    // The handler runs outside the lock, so it may call the library again.
    if (handler)
        return handler(context, answer.data(), static_cast<int>(answer.size()), userData);
    // Without a handler the answer's own status is the result; an answer under 2 bytes has none.
    return answer.size() >= 2 ? radar::GetU16(answer.data()) : VORN_RADAR_STATUS_MALFORMED;
}

bool CRadarDevice::SendWithoutAnswer(uint16_t word, const uint8_t* payload, int length)
{
    if (!m_bOpen || length < 0 || (length > 0 && !payload) ||
        static_cast<size_t>(length) + 2 > radar::kMaxFrameLength)
        return false;
    CExchangeLock hold(*this);
    // This path bypasses Exchange, so it repeats the check under the lock before using the
    // transport.
    if (!m_bOpen || m_bClosing)
        return false;
    std::vector<uint8_t> frame = radar::BuildFrame(word, payload, static_cast<size_t>(length));
    if (!m_pTransport->Write(frame.data(), frame.size())) {
        DropLink();
        return false;
    }
    return true;
}
