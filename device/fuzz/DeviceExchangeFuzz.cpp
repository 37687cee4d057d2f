// The device's exchanges over a scripted link whose far end plays the module
// as the input says: stream bytes (with malformed heads among them), and for
// each command an answer at once, none, a cut one, one that comes late
// (whole, or its first half late and its rest just before the next answer),
// one after noise, a refusal, or one after another word's answer; between
// them the host reads the stream in reads of any size. Checked:
// - each command gets its own answer or a failure: an answer sent at once
//   is taken (its own value), one that is not sent in time is not, and no
//   command ever sees another command's value;
// - every byte of the module that is not part of a whole frame reaches
//   ReadData once, in order, whatever the exchanges around it met: what
//   ReadData delivers is the module's bytes with some whole frames (head,
//   length, tail) left out. Stream bytes inside such a span are lost too (a
//   cut answer's head, stream bytes, and a later answer's rest that ends in a
//   tail at the length the head gives): no reader of the link can tell them
//   from a frame.
#include "RadarBytes.h"
#include "RadarDevice.h"
#include "RadarFrame.h"
#include "RadarProtocol.h"
#include "VORN_DataProcess.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

// Stream bytes lie in 0x80..0xEF: no byte of a frame's head or tail does,
// so the stream alone never makes up a frame.

const uint16_t kWord = radar::kCmdGetRunningMode;
const uint16_t kOtherWord = radar::kCmdGetPartitionInfo;

// Command n's answer: status, and a value that names n.
Bytes Answer(uint16_t word, uint16_t status, unsigned n)
{
    Bytes payload;
    radar::PutU16(payload, status);
    payload.push_back(static_cast<uint8_t>(0x10 + (n & 0xF)));
    payload.push_back(static_cast<uint8_t>(0x10 + ((n >> 4) & 0xF)));
    payload.push_back(0x10);
    payload.push_back(0x10);
    return radar::BuildFrame(static_cast<uint16_t>(word | radar::kAnswerFlag), payload);
}

// Where the whole frame that starts at each byte of sent ends (a head, a
// length the protocol accepts, and the tail where that length puts it), or 0
// where none starts.
std::vector<size_t> WholeFrameEnds(const Bytes& sent)
{
    std::vector<size_t> ends(sent.size(), 0);
    for (size_t i = 0; i + radar::kFrameOverhead <= sent.size(); ++i) {
        if (!std::equal(radar::kFrameHead, radar::kFrameHead + 4, sent.begin() + static_cast<long>(i)))
            continue;
        const size_t length = radar::GetU16(&sent[i + 4]);
        const size_t end = i + 6 + length + 4;
        if (length >= 2 && length <= radar::kMaxFrameLength && end <= sent.size() &&
            std::equal(radar::kFrameTail, radar::kFrameTail + 4, sent.begin() + static_cast<long>(end - 4)))
            ends[i] = end;
    }
    return ends;
}

// True when delivered is sent with some of its whole frames cut out: from
// each place in sent, either the next byte is delivered or the whole frame
// that starts there is left out. Walks sent once, keeping every place in
// delivered that the bytes so far can have reached.
bool IsSentLessWholeFrames(const Bytes& sent, const Bytes& delivered)
{
    const std::vector<size_t> frameEnd = WholeFrameEnds(sent);
    std::vector<std::vector<size_t>> reached(sent.size() + 1);
    reached[0].push_back(0);
    for (size_t at = 0; at < sent.size(); ++at) {
        std::vector<size_t>& here = reached[at];
        std::sort(here.begin(), here.end());
        here.erase(std::unique(here.begin(), here.end()), here.end());
        for (size_t d : here) {
            if (d < delivered.size() && delivered[d] == sent[at])
                reached[at + 1].push_back(d + 1);
            if (frameEnd[at] != 0)
                reached[frameEnd[at]].push_back(d);
        }
        std::vector<size_t>().swap(here);
    }
    const std::vector<size_t>& end = reached[sent.size()];
    return std::find(end.begin(), end.end(), delivered.size()) != end.end();
}

uint32_t ValueOf(unsigned n)
{
    return (0x10u + (n & 0xF)) | (0x10u + ((n >> 4) & 0xF)) << 8 | 0x10u << 16 | 0x10u << 24;
}

// The module's end of the link. Single-threaded: the device calls it from
// the fuzz thread only.
struct Module {
    std::deque<uint8_t> toHost;
    Bytes sent;                 // every byte the module sent, in order
    radar::FrameReader commands;
    Bytes onNextCommand;        // sent before the answer to the next command
    Bytes atNextStep;           // sent before the next step of the script
    Bytes answerNow;            // what the command being written gets
    int written = 0;

    void Send(const Bytes& bytes)
    {
        toHost.insert(toHost.end(), bytes.begin(), bytes.end());
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
};

class CModuleTransport : public IRadarTransport {
public:
    explicit CModuleTransport(Module& module) : m_module(module) {}
    bool Write(const uint8_t* data, size_t size) override
    {
        m_module.commands.Append(data, size);
        radar::Frame frame;
        while (m_module.commands.Next(frame, nullptr) == radar::FrameReader::Result::Found) {
            ++m_module.written;
            m_module.Send(m_module.onNextCommand);
            m_module.onNextCommand.clear();
            m_module.Send(m_module.answerNow);
            m_module.answerNow.clear();
        }
        return true;
    }
    int Read(uint8_t* buffer, size_t size, unsigned int) override
    {
        size_t n = 0;
        while (n < size && !m_module.toHost.empty()) {
            buffer[n++] = m_module.toHost.front();
            m_module.toHost.pop_front();
        }
        return static_cast<int>(n);
    }

private:
    Module& m_module;
};

struct Seen {
    bool called = false;
    uint32_t value = 0;
};

unsigned short Record(void*, const unsigned char* answer, int length, void* user)
{
    Seen* seen = static_cast<Seen*>(user);
    seen->called = true;
    if (length != 6)
        abort();   // the callback gets exactly the answer payload
    seen->value = radar::GetU32(answer + 2);
    return radar::GetU16(answer);
}

Bytes StreamBytes(FuzzedDataProvider& input, size_t n)
{
    Bytes bytes = input.ConsumeBytes<uint8_t>(n);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(0x80 + b % 0x70);
    return bytes;
}

void ReadInto(CRadarDevice& device, Bytes* delivered, int size)
{
    std::vector<uint8_t> buffer(static_cast<size_t>(size));
    const int n = device.ReadData(buffer.data(), size, 0);
    if (n < 0 || n > size)
        abort();
    delivered->insert(delivered->end(), buffer.begin(), buffer.begin() + n);
}

void Flush(CRadarDevice& device, Bytes* delivered)
{
    for (size_t before = delivered->size() + 1; before != delivered->size();) {
        before = delivered->size();
        ReadInto(device, delivered, 64);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Module module;
    CRadarDevice device;
    if (!device.Open(std::unique_ptr<IRadarTransport>(new CModuleTransport(module)), CRadarDevice::OpenOptions()))
        abort();
    Bytes delivered;
    unsigned command = 0;

    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        module.Send(module.atNextStep);
        module.atNextStep.clear();
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {   // stream bytes, now and then a head with a length no frame has
            Bytes bytes = StreamBytes(input, input.ConsumeIntegralInRange<size_t>(1, 64));
            if (input.ConsumeBool()) {
                const Bytes falseHead = {0xFD, 0xFC, 0xFB, 0xFA, 0xFF, 0xFF};
                bytes.insert(bytes.begin() + static_cast<long>(input.ConsumeIntegralInRange<size_t>(0, bytes.size())),
                             falseHead.begin(), falseHead.end());
            }
            module.Send(bytes);
            break;
        }
        case 1:
            ReadInto(device, &delivered, input.ConsumeIntegralInRange<int>(1, 64));
            break;
        case 2:
            Flush(device, &delivered);
            break;
        default: {   // a command
            const unsigned n = command++;
            const Bytes own = Answer(kWord, 0, n);
            enum { kAtOnce, kNone, kCut, kLate, kLateHalf, kAfterNoise, kRefused, kAfterOtherWord };
            const int how = input.ConsumeIntegralInRange<int>(kAtOnce, kAfterOtherWord);
            bool answered = true;
            uint16_t status = 0;
            switch (how) {
            case kAtOnce: module.answerNow = own; break;
            case kNone: answered = false; break;
            case kCut:
                module.answerNow.assign(own.begin(), own.begin() + input.ConsumeIntegralInRange<long>(1, 17));
                answered = false;
                break;
            case kLate: module.atNextStep = own; answered = false; break;
            case kLateHalf:   // the rest is kept for the next command's write, below
                module.atNextStep.assign(own.begin(), own.begin() + 9);
                answered = false;
                break;
            case kAfterNoise:
                module.answerNow = StreamBytes(input, input.ConsumeIntegralInRange<size_t>(1, 32));
                module.answerNow.insert(module.answerNow.end(), own.begin(), own.end());
                break;
            case kRefused:
                module.answerNow = Answer(kWord, 1, n);
                status = 1;
                break;
            default:
                module.answerNow = Answer(kOtherWord, 0, n);
                module.answerNow.insert(module.answerNow.end(), own.begin(), own.end());
                break;
            }
            // An answer sent with the command is already there: a long
            // time-out costs nothing. One that is not sent needs a short one
            // (0: the exchange ends without reading after the write).
            const int timeoutMs = answered ? 5000 : input.ConsumeIntegralInRange<int>(0, 1);
            Seen seen;
            const uint16_t result = device.SendCommand(kWord, nullptr, 0, Record, nullptr, &seen, timeoutMs);
            if (how == kLateHalf)
                module.onNextCommand.assign(own.begin() + 9, own.end());
            if (seen.called && seen.value != ValueOf(n))
                abort();   // another command's answer taken for this one's
            if (answered && (result != status || !seen.called))
                abort();   // an answer sent with the command was missed
            if (!answered && (result == 0 || seen.called))
                abort();   // no answer came in time, yet one was taken
            if (!answered && result != VORN_RADAR_STATUS_TIMEOUT && result != VORN_RADAR_STATUS_MALFORMED)
                abort();
            break;
        }
        }
    }
    module.Send(module.atNextStep);
    module.Send(module.onNextCommand);
    Flush(device, &delivered);

    // Delivered: the module's bytes in order, whole frames left out.
    if (!IsSentLessWholeFrames(module.sent, delivered))
        abort();   // a byte lost, out of order, delivered twice or never sent
    return 0;
}
