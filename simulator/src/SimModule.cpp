#include "SimModule.h"

#include "RadarBytes.h"
#include "RadarProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace radar;

namespace {

bool IsKnownId(uint16_t id)
{
    // Two ranges are valid: 0x0000 to 0x0004, and 0x0010 to 0x002F, where Reset places its two
    // tables of per-gate values. Ids in the gap between them, such as 0x0005, are refused.
    return id <= 0x0004 || (id >= 0x0010 && id <= 0x002F);
}

// Turns decibels into a linear value rounded to the nearest integer: 45 dB is 10^4.5 and gives
// 31623.
uint32_t ToRaw(double db) { return static_cast<uint32_t>(std::lround(std::pow(10.0, db / 10.0))); }

// Base 0 lets strtoul take decimal, hexadecimal and octal, so 16, 0x10 and 020 are the same
// number. The whole text must be used up, which refuses 12ab; value may have been overwritten even
// then.
bool ParseNumber(const std::string& text, unsigned long* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    *value = std::strtoul(text.c_str(), &end, 0);
    return end && *end == 0;
}

std::string Hex(uint32_t v, int width)
{
    // With the widths used here, 4 and 8, the longest result takes 11 bytes: prefix, eight digits
    // and terminator.
    char buf[16];
    std::snprintf(buf, sizeof(buf), "0x%0*X", width, v);
    return buf;
}

} // namespace

SimModule::SimModule()
{
    Reset();
}

void SimModule::Reset()
{
    m_version = "V2.04.23091518";
    m_serialNumber = "RB37A0015372";
    m_bufferSize = kDefaultWriteBufferSize;
    m_packetSize = 256;
    m_deviceId = 0x27050001;
    m_partitions = 3;
    m_frameRate = 10.0;

    m_params.clear();
    m_params[0x0000] = 1;
    m_params[0x0001] = 8;
    m_params[0x0002] = 3;
    m_params[0x0003] = 12;
    m_params[0x0004] = 5;
    for (int g = 0; g < kGateCount; ++g) {
        m_params[static_cast<uint16_t>(0x0010 + g)] = ToRaw(45.0 - 1.2 * g);
        m_params[static_cast<uint16_t>(0x0020 + g)] = ToRaw(42.0 - 1.2 * g);
    }
    m_functionMode = 0;
    m_runningMode = 2;
    m_commandMode = false;
    m_reportMode = kReportModeNormal;
    m_deafUntil = 0.0;
    m_reader = FrameReader();
    m_scene = SimScene();
    m_sceneStart = -1.0;
    m_nextFrame = 0.0;
    m_frameCount = m_abdFrameCount = m_commandCount = 0;
    m_commandLog.clear();

    m_transferActive = false;
    m_transferTag = m_transferSize = m_transferChecksum = 0;
    m_nextSerial = m_receivedSum = 0;
    m_image.clear();
    m_imageComplete = false;
    m_imageTag = 0;
    if (!m_imagePath.empty())
        std::remove(m_imagePath.c_str());

    m_faultNoAnswer = m_faultWrongLength = m_faultAnswerBadTail = 0;
    m_faultBadTail = m_faultCorrupt = m_faultTruncate = m_faultBadLength = 0;
    m_badLength = 0;
    m_faultLateHalf = false;
    m_lateHalfMs = 0;
    m_splitFirstDue = 0.0;
    m_splitFirst.clear();
    m_splitRest.clear();
    m_delayWord = -1;
    m_delayCount = 0;
    m_delaySeconds = 0.0;
    m_faultJunk = m_faultCutAnswer = m_faultLate = m_lateMs = 0;
    m_faultDropAfterMs = m_linkDropMs = -1;
    m_dropAfterWord = -1;
    m_dropAfterSkip = 0;
    m_lateAnswers.clear();
    m_refuseWord = -1;
    m_refuseCount = m_refuseSkip = 0;
}

void SimModule::OnLinkRestored()
{
    m_reader = FrameReader();
    m_commandMode = false;
    m_lateAnswers.clear();
    m_splitFirst.clear();
    m_splitRest.clear();
}

// Hands over a drop requested by OnReceive exactly once; reading it puts back -1, which means that
// none is due.
int SimModule::TakeLinkDrop()
{
    int ms = m_linkDropMs;
    m_linkDropMs = -1;
    return ms;
}

std::vector<uint8_t> SimModule::Deliver(std::vector<uint8_t> answer, double now)
{
    if (answer.empty())
        return answer;
    if (m_faultJunk > 0) {
        --m_faultJunk;
        // Noise and a head claiming 256 bytes that never come.
        std::vector<uint8_t> junk = {0x00, 0x55, 0xFD, 0xFC, 0xFB, 0xFA, 0x00, 0x01, 0xA5};
        answer.insert(answer.begin(), junk.begin(), junk.end());
    }
    if (m_faultCutAnswer > 0) {
        --m_faultCutAnswer;
        answer.resize(answer.size() / 2);
    }
    if (m_faultLateHalf) {
        m_faultLateHalf = false;
        m_splitFirstDue = now + m_lateHalfMs / 1000.0;
        m_splitFirst.assign(answer.begin(), answer.begin() + static_cast<long>(answer.size() / 2));
        m_splitRest.assign(answer.begin() + static_cast<long>(answer.size() / 2), answer.end());
        return {};
    }
    if (m_faultLate > 0) {
        --m_faultLate;
        m_lateAnswers.emplace_back(now + m_lateMs / 1000.0, answer);
        return {};
    }
    return answer;
}

std::vector<uint8_t> SimModule::OnReceive(const uint8_t* data, size_t size, double now)
{
    std::vector<uint8_t> out;
    if (now < m_deafUntil)
        return out;
    m_reader.Append(data, size);
    Frame frame;
    FrameReader::Result result;
    while ((result = m_reader.Next(frame, nullptr)) != FrameReader::Result::NeedMore) {
        if (result != FrameReader::Result::Found)
            continue;   // broken frames get no answer
        ++m_commandCount;
        m_commandLog.push_back(frame.word);
        if (!m_splitRest.empty()) {   // the rest of a split late answer goes first
            out.insert(out.end(), m_splitFirst.begin(), m_splitFirst.end());
            out.insert(out.end(), m_splitRest.begin(), m_splitRest.end());
            m_splitFirst.clear();
            m_splitRest.clear();
        }
        if (m_faultDropAfterMs >= 0 && (m_dropAfterWord < 0 || frame.word == m_dropAfterWord) &&
            m_dropAfterSkip-- <= 0) {   // the command arrived; the line goes dead
            m_linkDropMs = m_faultDropAfterMs;
            m_faultDropAfterMs = -1;
            m_reader = FrameReader();
            break;
        }
        std::vector<uint8_t> answer = Answer(frame, now);
        if (m_delayCount > 0 && frame.word == m_delayWord && !answer.empty()) {
            --m_delayCount;
            m_lateAnswers.emplace_back(now + m_delaySeconds, answer);
            continue;
        }
        answer = Deliver(answer, now);
        out.insert(out.end(), answer.begin(), answer.end());
        if (now < m_deafUntil) {   // a soft reset drops whatever follows it
            m_reader = FrameReader();
            break;
        }
    }
    return out;
}

// The length fault adds its byte before framing, so the payload is one byte too long for the
// command. The tail fault is applied to the finished frame and spoils only its last byte.
std::vector<uint8_t> SimModule::Encode(uint16_t word, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> body = payload;
    if (m_faultWrongLength > 0) {
        --m_faultWrongLength;
        body.push_back(0x00);
    }
    std::vector<uint8_t> frame = BuildFrame(static_cast<uint16_t>(word | kAnswerFlag), body);
    if (m_faultAnswerBadTail > 0) {
        --m_faultAnswerBadTail;
        frame.back() ^= 0xFF;
    }
    return frame;
}

// The payload has 6 bytes whatever the outcome: a 16-bit status and a 32-bit value, in which
// HandleFirmware puts the error code when it refuses.
std::vector<uint8_t> SimModule::FirmwareAnswer(uint16_t word, uint16_t status, uint32_t value)
{
    std::vector<uint8_t> payload;
    PutU16(payload, status);
    PutU32(payload, value);
    return Encode(word, payload);
}

// Carries out one command and builds its answer. The order of the tests decides which status a
// command gets when several things are wrong: an unknown word sent outside command mode gets
// kStatusUnknownCommand, not kStatusNotInCommandMode.
std::vector<uint8_t> SimModule::Answer(const Frame& command, double now)
{
    // A command ignored here changes no state, unlike one whose answer is damaged or held back
    // later in Deliver.
    if (m_faultNoAnswer > 0) {
        --m_faultNoAnswer;
        return {};
    }
    const uint16_t word = command.word;
    const std::vector<uint8_t>& p = command.payload;
    auto status = [&](uint16_t s) {
        std::vector<uint8_t> payload;
        PutU16(payload, s);
        return Encode(word, payload);
    };
    const bool bootLoader = m_runningMode == 1;
    // Soft reset is left out, so a forced refusal of it carries just the 2-byte status.
    const bool firmwareWord = word >= kCmdGetRunningMode && word <= kCmdGetDeviceId && word != kCmdSoftReset;

    // The skip is used up first: count 2 with skip 1 lets one matching command through and refuses
    // the next two. A refused command is not carried out.
    if (m_refuseCount > 0 && word == m_refuseWord) {
        if (m_refuseSkip > 0) {
            --m_refuseSkip;
        } else {
            --m_refuseCount;
            // A firmware command's failure still carries the 6-byte answer.
            return firmwareWord ? FirmwareAnswer(word, 1, 0) : status(1);
        }
    }

    bool handled = false;
    // Comes before the command mode test, so firmware commands work without entering that mode.
    std::vector<uint8_t> fw = HandleFirmware(command, now, &handled);
    if (handled)
        return fw;

    // Entering and leaving stand above the boot loader test, so both are answered there too.
    if (word == kCmdEnterCommandMode) {
        if (p.size() != 2)
            return status(kStatusBadLength);
        m_commandMode = true;
        std::vector<uint8_t> payload;
        PutU16(payload, kStatusOk);
        PutU16(payload, kProtocolVersion);
        PutU16(payload, static_cast<uint16_t>(m_bufferSize));
        return Encode(word, payload);
    }
    if (word == kCmdLeaveCommandMode) {
        m_commandMode = false;
        return status(kStatusOk);
    }
    if (bootLoader)
        return status(kStatusUnknownCommand);
    if (word != kCmdReadVersion && word != kCmdReadSerialNumber && word != kCmdSetReportMode &&
        word != kCmdGetParameters && word != kCmdSetParameters && word != kCmdSetFunctionMode)
        return status(kStatusUnknownCommand);
    if (!m_commandMode)
        return status(kStatusNotInCommandMode);
    if (p.size() + kFrameOverhead > static_cast<size_t>(m_bufferSize))
        return status(kStatusBadLength);

    if (word == kCmdReadVersion || word == kCmdReadSerialNumber) {
        const std::string& text = word == kCmdReadVersion ? m_version : m_serialNumber;
        std::vector<uint8_t> payload;
        PutU16(payload, kStatusOk);
        payload.insert(payload.end(), text.begin(), text.end());
        return Encode(word, payload);
    }
    if (word == kCmdSetReportMode) {
        if (p.size() != 2)
            return status(kStatusBadLength);
        uint16_t mode = GetU16(p.data());
        if (mode != kReportModeNormal && mode != kReportModeAbd)
            return status(kStatusBadValue);
        m_reportMode = mode;
        return status(kStatusOk);
    }
    if (word == kCmdGetParameters) {
        size_t count = p.size() / 2;
        // An id takes 2 bytes but its value 4, so the reply needs its own check against the
        // buffer: 10 ids arrive as 20 bytes and go back as 40 bytes of values.
        if (p.empty() || p.size() % 2 || 4 * count + kFrameOverhead > static_cast<size_t>(m_bufferSize))
            return status(kStatusBadLength);
        std::vector<uint8_t> payload;
        PutU16(payload, kStatusOk);
        for (size_t i = 0; i < count; ++i) {
            uint16_t id = GetU16(p.data() + 2 * i);
            // One unknown id fails the whole read; the values gathered so far are dropped and the
            // status goes out alone.
            if (!IsKnownId(id))
                return status(kStatusUnknownId);
            PutU32(payload, m_params[id]);
        }
        return Encode(word, payload);
    }
    // Writes: pairs of id and value, checked as a whole before any is kept.
    if (p.empty() || p.size() % 6)
        return status(kStatusBadLength);
    const size_t count = p.size() / 6;
    if (word == kCmdSetFunctionMode) {
        // The function mode is written as exactly one pair whose id is 0, and it is kept apart
        // from m_params.
        if (count != 1 || GetU16(p.data()) != 0x0000)
            return status(kStatusUnknownId);
        m_functionMode = GetU32(p.data() + 2);
        return status(kStatusOk);
    }
    // Each pair takes 6 bytes, a 16-bit id and a 32-bit value. This pass only checks, so a bad
    // third pair leaves the first two unwritten as well.
    for (size_t i = 0; i < count; ++i) {
        uint16_t id = GetU16(p.data() + 6 * i);
        uint32_t value = GetU32(p.data() + 6 * i + 2);
        if (!IsKnownId(id))
            return status(kStatusUnknownId);
        if (id == 0x0001 && value > 15)
            return status(kStatusBadValue);
    }
    // Stores in the order received, so the last value wins when an id is repeated.
    for (size_t i = 0; i < count; ++i)
        m_params[GetU16(p.data() + 6 * i)] = GetU32(p.data() + 6 * i + 2);
    return status(kStatusOk);
}

std::vector<uint8_t> SimModule::HandleFirmware(const Frame& command, double now, bool* handled)
{
    const uint16_t word = command.word;
    const std::vector<uint8_t>& p = command.payload;
    *handled = word >= kCmdGetRunningMode && word <= kCmdGetDeviceId;
    if (!*handled)
        return {};
    const bool bootLoader = m_runningMode == 1;
    switch (word) {
    case kCmdGetRunningMode:
        return FirmwareAnswer(word, kStatusOk, m_runningMode);
    case kCmdGetPartitionInfo:
        return FirmwareAnswer(word, kStatusOk, m_partitions);
    case kCmdGetDeviceId:
        return FirmwareAnswer(word, kStatusOk, m_deviceId);
    case kCmdSoftReset:
        m_runningMode = 1;
        m_commandMode = false;
        m_reportMode = kReportModeNormal;
        m_transferActive = false;
        m_deafUntil = now + 0.3;
        return {};
    case kCmdSendBinInfo: {
        if (!bootLoader)
            return FirmwareAnswer(word, kStatusFailed, kFwErrorNotBootLoader);
        if (p.size() != 12)
            return FirmwareAnswer(word, kStatusFailed, kFwErrorPacketLength);
        uint32_t tag = GetU32(p.data());
        if ((tag != 1 && tag != 2) || !(m_partitions & tag))
            return FirmwareAnswer(word, kStatusFailed, kFwErrorPartition);
        m_transferActive = true;
        m_transferTag = tag;
        m_transferSize = GetU32(p.data() + 4);
        m_transferChecksum = GetU32(p.data() + 8);
        m_nextSerial = 0;
        m_receivedSum = 0;
        m_image.clear();
        m_imageComplete = false;
        m_imageTag = tag;
        return FirmwareAnswer(word, kStatusOk, static_cast<uint32_t>(m_packetSize));
    }
    default: break;
    }
    // kCmdSendBinData
    if (!bootLoader)
        return FirmwareAnswer(word, kStatusFailed, kFwErrorNotBootLoader);
    if (!m_transferActive)
        return FirmwareAnswer(word, kStatusFailed, kFwErrorNoTransfer);
    if (p.size() < 8)
        return FirmwareAnswer(word, kStatusFailed, kFwErrorPacketLength);
    const uint32_t serial = GetU32(p.data());
    if (serial != m_nextSerial)
        return FirmwareAnswer(word, kStatusFailed, kFwErrorSerial);
    // A packet size beyond one frame counts as the largest packet a frame carries.
    const size_t packet = std::min(static_cast<size_t>(m_packetSize), kMaxPacketFrame);
    const size_t chunk = packet > 20 ? packet - 20 : 0;
    const size_t carried = p.size() - 8;
    const size_t remaining = m_transferSize - m_image.size();
    const size_t pad = (4 - m_transferSize % 4) % 4;
    bool last = carried >= remaining;
    if (last ? (remaining > chunk || carried != remaining + pad) : carried != chunk)
        return FirmwareAnswer(word, kStatusFailed, kFwErrorPacketLength);
    uint32_t sum = 0;
    for (size_t i = 8; i < p.size(); ++i)
        sum += p[i];
    if (sum != GetU32(p.data() + 4))
        return FirmwareAnswer(word, kStatusFailed, kFwErrorPacketChecksum);
    for (size_t i = 8 + (last ? remaining : carried); i < p.size(); ++i)
        if (p[i] != 0xFF)
            return FirmwareAnswer(word, kStatusFailed, kFwErrorPacketLength);
    m_image.insert(m_image.end(), p.begin() + 8, p.begin() + 8 + (last ? remaining : carried));
    m_receivedSum += sum;
    ++m_nextSerial;
    if (last) {
        m_transferActive = false;
        if (m_receivedSum != m_transferChecksum)
            return FirmwareAnswer(word, kStatusFailed, kFwErrorImageChecksum);
        m_imageComplete = true;
        SaveImage();
        // The boot loader starts the new application once it is written.
        m_runningMode = m_transferTag == 1 ? 2 : 4;
    }
    return FirmwareAnswer(word, kStatusOk, serial);
}

// Returns false when no path is set or when opening, writing or closing fails. An empty image
// still creates an empty file.
bool SimModule::SaveImage() const
{
    if (m_imagePath.empty())
        return false;
    FILE* f = std::fopen(m_imagePath.c_str(), "wb");
    if (!f)
        return false;
    bool ok = m_image.empty() || std::fwrite(m_image.data(), 1, m_image.size(), f) == m_image.size();
    // fclose stands first so that the file is closed even after a short write; it can also report
    // an error from flushing.
    return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> SimModule::DataFrame(const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> frame(kDataHead, kDataHead + 4);
    PutU16(frame, static_cast<uint16_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.insert(frame.end(), kDataTail, kDataTail + 4);
    ++m_frameCount;
    if (payload.size() == kAbdPayloadSize)
        ++m_abdFrameCount;
    if (m_faultBadTail > 0) {
        --m_faultBadTail;
        frame.back() ^= 0xFF;
    } else if (m_faultCorrupt > 0) {
        --m_faultCorrupt;
        frame[1] ^= 0xFF;     // the head no longer matches
    } else if (m_faultTruncate > 0) {
        --m_faultTruncate;
        frame.resize(frame.size() / 2);
    } else if (m_faultBadLength > 0) {
        --m_faultBadLength;
        frame[4] = static_cast<uint8_t>(m_badLength & 0xFF);   // the bytes stay as they were
        frame[5] = static_cast<uint8_t>(m_badLength >> 8);
    }
    return frame;
}

// Builds a 35-byte payload: presence, range, 12 energies and an 8-byte time stamp. The scene is
// read at time 0, so only the frame count and the stamp vary from call to call.
std::vector<uint8_t> SimModule::StampedFrame(uint64_t stampUs)
{
    SimReading r = m_scene.Read(0.0, m_frameCount);
    std::vector<uint8_t> payload;
    payload.push_back(r.present ? 1 : 0);
    PutU16(payload, r.rangeCm);
    for (int g = 0; g < 12; ++g)
        PutU16(payload, r.energy[g]);
    // The stamp is split into 16-bit parts, lowest first: 0x0001000200030004 is written as 4, 3,
    // 2, 1.
    for (int i = 0; i < 4; ++i)
        PutU16(payload, static_cast<uint16_t>(stampUs >> (16 * i)));
    return DataFrame(payload);
}

std::vector<uint8_t> SimModule::Poll(double now)
{
    std::vector<uint8_t> out;
    if (!m_splitFirst.empty() && now >= m_splitFirstDue) {
        out = m_splitFirst;
        m_splitFirst.clear();
    }
    for (size_t i = 0; i < m_lateAnswers.size();) {
        if (now >= m_lateAnswers[i].first) {
            out.insert(out.end(), m_lateAnswers[i].second.begin(), m_lateAnswers[i].second.end());
            m_lateAnswers.erase(m_lateAnswers.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return out;
}

bool SimModule::AbdMode() const
{
    return m_reportMode == kReportModeAbd;
}

// Returns the report frames that have fallen due since the last call. At 10 frames per second, a
// call 0.35 s after m_nextFrame yields four frames, for 0, 0.1, 0.2 and 0.3 s, all reading the
// scene at the same now.
std::vector<uint8_t> SimModule::PollReports(double now)
{
    std::vector<uint8_t> out;
    if (m_sceneStart < 0.0) {
        m_sceneStart = now;
        m_nextFrame = now;
    }
    const bool reporting = m_runningMode != 1 && !m_commandMode && now >= m_deafUntil;
    if (now - m_nextFrame > 1.0)
        m_nextFrame = now;      // fell behind (link down): no catch-up burst
    while (now >= m_nextFrame) {
        // The schedule moves on even while reports are held back, so leaving command mode does not
        // release a backlog.
        m_nextFrame += 1.0 / m_frameRate;
        if (!reporting)
            continue;
        SimReading r = m_scene.Read(now - m_sceneStart, m_frameCount);
        std::vector<uint8_t> payload;
        payload.push_back(r.present ? 1 : 0);
        PutU16(payload, r.rangeCm);
        // Normal reports stop after presence and range, which makes 3 bytes; the other mode adds
        // one energy per gate.
        if (m_reportMode == kReportModeAbd)
            for (int g = 0; g < kGateCount; ++g)
                PutU16(payload, r.energy[g]);
        std::vector<uint8_t> frame = DataFrame(payload);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

std::string SimModule::ParamsText() const
{
    std::string text;
    for (const auto& kv : m_params)
        text += " " + Hex(kv.first, 4) + "=" + std::to_string(kv.second);
    return text;
}

std::string SimModule::ImageText() const
{
    // Summed over the stored image without padding, so it differs from the transfer checksum when
    // the image size is not a multiple of 4.
    uint32_t sum = 0;
    for (uint8_t b : m_image)
        sum += b;
    return " size=" + std::to_string(m_image.size()) + " complete=" + (m_imageComplete ? "1" : "0") +
           " partition=" + std::to_string(m_imageTag) + " sum=" + Hex(sum, 8) +
           " path=" + m_imagePath;
}

SimModule::ControlResult SimModule::Control(const std::string& line, double now)
{
    ControlResult result;
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    auto arg = [&](size_t i) { return i < words.size() ? words[i] : std::string(); };
    auto number = [&](size_t i, unsigned long fallback, bool* ok) {
        unsigned long v = fallback;
        if (i < words.size())
            *ok = ParseNumber(words[i], &v) && *ok;
        return v;
    };
    bool ok = true;
    const std::string cmd = arg(0);
    result.reply = "OK";

    if (cmd.empty()) {
        result.reply = "ERR empty command";
    } else if (cmd == "ping") {
        result.reply = "OK pong";
    } else if (cmd == "quit") {
        result.quit = true;
    } else if (cmd == "reset") {
        Reset();
        m_sceneStart = now;
    } else if (cmd == "get") {
        unsigned long id = number(1, 0x10000, &ok);
        if (!ok || !IsKnownId(static_cast<uint16_t>(id)) || id > 0xFFFF)
            result.reply = "ERR unknown id";
        else
            result.reply = "OK " + std::to_string(m_params[static_cast<uint16_t>(id)]);
    } else if (cmd == "set") {
        unsigned long id = number(1, 0x10000, &ok);
        unsigned long value = number(2, 0, &ok);
        if (!ok || words.size() != 3 || id > 0xFFFF || !IsKnownId(static_cast<uint16_t>(id)))
            result.reply = "ERR usage: set <id> <value>";
        else
            m_params[static_cast<uint16_t>(id)] = static_cast<uint32_t>(value);
    } else if (cmd == "commands") {
        // The command words received since the last reset, oldest first.
        result.reply = "OK";
        char word[8];
        for (uint16_t w : m_commandLog) {
            snprintf(word, sizeof word, " 0x%04X", w);
            result.reply += word;
        }
    } else if (cmd == "params") {
        result.reply = "OK" + ParamsText();
    } else if (cmd == "state") {
        result.reply = "OK cmdmode=" + std::to_string(m_commandMode ? 1 : 0) +
                       " report=" + (m_reportMode == kReportModeAbd ? "abd" : "normal") +
                       " running=" + std::to_string(m_runningMode) +
                       " function=" + std::to_string(m_functionMode) +
                       " frames=" + std::to_string(m_frameCount) +
                       " abdframes=" + std::to_string(m_abdFrameCount) +
                       " commands=" + std::to_string(m_commandCount) +
                       " late=" + std::to_string(m_lateAnswers.size() + (m_splitFirst.empty() ? 0 : 1)) +
                       " scene=" + m_scene.Describe();
    } else if (cmd == "scene") {
        if (arg(1) == "walk") {
            m_scene.SetWalk();
        } else if (arg(1) == "empty") {
            m_scene.SetEmpty();
        } else if (arg(1) == "constant") {
            unsigned long raw = number(2, 0x10000, &ok);
            if (!ok || words.size() != 3 || raw > 0xFFFF)
                result.reply = "ERR usage: scene constant <raw 0..65535>";
            else
                m_scene.SetConstant(static_cast<uint16_t>(raw));
        } else if (arg(1) == "static") {
            unsigned long cm = number(2, 250, &ok);
            if (!ok || cm > 1120)
                result.reply = "ERR usage: scene static <cm 0..1120>";
            else
                m_scene.SetStatic(static_cast<uint16_t>(cm));
        } else {
            result.reply = "ERR usage: scene walk|empty|static <cm>|constant <raw>";
        }
        m_sceneStart = now;
    } else if (cmd == "fault") {
        const std::string kind = arg(1);
        int count = static_cast<int>(number(2, 1, &ok));
        if (!ok) {
            result.reply = "ERR bad count";
        } else if (kind == "none") {
            m_faultNoAnswer = m_faultWrongLength = m_faultAnswerBadTail = 0;
            m_faultBadTail = m_faultCorrupt = m_faultTruncate = m_faultBadLength = 0;
            m_faultJunk = m_faultCutAnswer = m_faultLate = 0;
            m_faultLateHalf = false;
            m_faultDropAfterMs = -1;
            m_refuseCount = 0;
            m_delayCount = 0;
        } else if (kind == "refuse") {
            // fault refuse <word> [count] [skip]
            unsigned long w = number(2, 0x10000, &ok);
            m_refuseCount = static_cast<int>(number(3, 1, &ok));
            m_refuseSkip = static_cast<int>(number(4, 0, &ok));
            m_refuseWord = static_cast<int>(w);
            if (!ok || w > 0xFFFF) {
                m_refuseCount = 0;
                result.reply = "ERR usage: fault refuse <word> [count] [skip]";
            }
        } else if (kind == "delay") {
            // fault delay <word> <ms> [count]
            unsigned long w = number(2, 0x10000, &ok);
            unsigned long ms = number(3, 0x7FFFFFFF, &ok);
            unsigned long n = number(4, 1, &ok);
            if (!ok || w > 0xFFFF || ms > 600000) {
                result.reply = "ERR usage: fault delay <word> <ms> [count]";
            } else {
                m_delayWord = static_cast<int>(w);
                m_delaySeconds = ms / 1000.0;
                m_delayCount = static_cast<int>(n);
            }
        } else if (kind == "noanswer") {
            m_faultNoAnswer = count;
        } else if (kind == "wronglength") {
            m_faultWrongLength = count;
        } else if (kind == "answerbadtail") {
            m_faultAnswerBadTail = count;
        } else if (kind == "badtail") {
            m_faultBadTail = count;
        } else if (kind == "corrupt") {
            m_faultCorrupt = count;
        } else if (kind == "truncate") {
            m_faultTruncate = count;
        } else if (kind == "junk") {
            m_faultJunk = count;
        } else if (kind == "cutanswer") {
            m_faultCutAnswer = count;
        } else if (kind == "late") {
            // fault late <ms> [count]
            unsigned long ms = number(2, 0x7FFFFFFF, &ok);
            int n = static_cast<int>(number(3, 1, &ok));
            if (!ok || words.size() < 3 || ms > 60000) {
                result.reply = "ERR usage: fault late <ms 0..60000> [count]";
            } else {
                m_lateMs = static_cast<int>(ms);
                m_faultLate = n;
            }
        } else if (kind == "latehalf") {
            // fault latehalf <ms>
            unsigned long ms = number(2, 0x7FFFFFFF, &ok);
            if (!ok || words.size() < 3 || ms > 60000) {
                result.reply = "ERR usage: fault latehalf <ms 0..60000>";
            } else {
                m_lateHalfMs = static_cast<int>(ms);
                m_faultLateHalf = true;
            }
        } else if (kind == "badlength") {
            // fault badlength <length> [count]
            unsigned long length = number(2, 0x10000, &ok);
            int n = static_cast<int>(number(3, 1, &ok));
            if (!ok || length > 0xFFFF) {
                result.reply = "ERR usage: fault badlength <length 0..65535> [count]";
            } else {
                m_badLength = static_cast<uint16_t>(length);
                m_faultBadLength = n;
            }
        } else if (kind == "drop") {
            result.dropLinkMs = static_cast<int>(number(2, 1000, &ok));
        } else if (kind == "dropafter") {
            // fault dropafter [ms] [word] [skip]
            const int ms = static_cast<int>(number(2, 1000, &ok));
            const unsigned long w = words.size() > 3 ? number(3, 0, &ok) : 0x10000;
            const int skip = static_cast<int>(number(4, 0, &ok));
            if (!ok || w > 0x10000) {
                result.reply = "ERR usage: fault dropafter [ms] [word] [skip]";
            } else {
                m_faultDropAfterMs = ms;
                m_dropAfterWord = w == 0x10000 ? -1 : static_cast<int>(w);
                m_dropAfterSkip = skip;
            }
        } else {
            result.reply = "ERR usage: fault none|noanswer|wronglength|answerbadtail|junk|cutanswer|badtail|corrupt|truncate [count] | late <ms> [count] | latehalf <ms> | badlength <length> [count] | refuse <word> [count] [skip] | delay <word> <ms> [count] | drop [ms] | dropafter [ms] [word] [skip]";
        }
    } else if (cmd == "config") {
        const std::string key = arg(1);
        unsigned long v = 0;
        bool isNumber = ParseNumber(arg(2), &v);
        if (words.size() < 3) {
            result.reply = "ERR usage: config <key> <value>";
        } else if (key == "version") {
            m_version = line.substr(line.find(words[2], line.find(key) + key.size()));
        } else if (key == "serial") {
            m_serialNumber = line.substr(line.find(words[2], line.find(key) + key.size()));
        } else if (!isNumber) {
            result.reply = "ERR not a number";
        } else if (key == "buffersize" && v >= 12 && v <= 0xFFFF) {
            m_bufferSize = static_cast<int>(v);
        } else if (key == "packetsize" && v <= 0xFFFF) {
            m_packetSize = static_cast<int>(v);
        } else if (key == "deviceid") {
            m_deviceId = static_cast<uint32_t>(v);
        } else if (key == "partitions") {
            m_partitions = static_cast<uint32_t>(v);
        } else if (key == "runningmode" && (v == 1 || v == 2 || v == 4)) {
            m_runningMode = static_cast<uint32_t>(v);
        } else if (key == "framerate" && v >= 1 && v <= 1000) {
            m_frameRate = static_cast<double>(v);
        } else {
            result.reply = "ERR unknown key or value out of range";
        }
    } else if (cmd == "image") {
        result.reply = "OK" + ImageText();
    } else if (cmd == "burst") {
        unsigned long n = number(1, 1, &ok);
        if (!ok || n == 0 || n > 100000)
            result.reply = "ERR usage: burst <1..100000>";
        else
            result.burstFrames = static_cast<uint32_t>(n);
    } else {
        result.reply = "ERR unknown command";
    }
    return result;
}
