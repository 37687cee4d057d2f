// The firmware download's packets as the page sends them (SendBinPackets
// with chunks of the module's largest packet less 20), for a random file, a
// random largest packet within what the device library carries in one
// command (4094 payload bytes, so at most 4103) and a module that refuses a
// random packet or none. Every packet must fit one command of the library
// and carry, but for the last one, exactly the chunk; it carries
// its serial number, its checksum, the next file bytes and, in the last one
// only, the padding 0xFF; the packet checksums add up to the file checksum
// announced in BinFileInfo; nothing goes out after a refused packet, and the
// progress reports the bytes taken. Random answers go through the answer
// callback.
#include "FirmwarePackets.h"
#include "RadarProtocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

// What one command of the device library carries: its length field counts
// the command word too.
const unsigned int kCommandPayload = radar::kMaxFrameLength - 2;
// The largest packet m whose packets all fit one command: 8 bytes of head,
// m - 20 data bytes and up to 3 bytes of padding.
const unsigned int kLargestFitting = kCommandPayload - 8 - 3 + BIN_PACKET_OVERHEAD;

uint32_t ReadU32(const unsigned char* p)
{
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

void CheckAnswer(const std::vector<uint8_t>& answer)
{
    uint32_t value = 0x5A5A5A5Au;
    // An exact-size copy, so that a read past the answer is seen.
    unsigned char* exact = static_cast<unsigned char*>(malloc(answer.size() ? answer.size() : 1));
    if (!answer.empty())
        memcpy(exact, answer.data(), answer.size());
    const unsigned short status = DownloadAckCallback(nullptr, exact, static_cast<int>(answer.size()), &value);
    free(exact);
    if (answer.size() != 6) {
        if (status != FIRMWARE_STATUS_BAD_ANSWER || value != 0x5A5A5A5Au)
            abort();
        return;
    }
    if (status != (answer[0] | answer[1] << 8) || value != ReadU32(answer.data() + 2))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The low 16 bits of the answer to the announcement; mostly small, so
    // that a short file still takes several packets.
    const unsigned int largest = input.ConsumeBool() ? input.ConsumeIntegralInRange<unsigned int>(0, kLargestFitting)
                                                     : input.ConsumeIntegralInRange<unsigned int>(0, 300);
    const uint32_t refused = input.ConsumeIntegral<uint32_t>();   // the serial the module refuses, if any
    const std::vector<uint8_t> answer = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 8));
    CheckAnswer(answer);
    const std::vector<uint8_t> file = input.ConsumeRemainingBytes<uint8_t>();

    if (file.empty() || largest <= BIN_PACKET_OVERHEAD)
        return 0;   // the download stops before its first packet
    const unsigned int chunk = largest - BIN_PACKET_OVERHEAD;

    const unsigned int fileSize = static_cast<unsigned int>(file.size());
    const unsigned int pad = BinFilePadding(fileSize);
    const uint32_t fileChecksum = BinFileChecksum(file.data(), fileSize);
    if (pad > 3 || (fileSize + pad) % 4 != 0)
        abort();

    const uint32_t packets = (fileSize + chunk - 1) / chunk;
    unsigned int offset = 0, reported = 0;
    uint32_t serial = 0, sum = 0;
    bool ended = false;
    auto send = [&](const unsigned char* bytes, unsigned int length) {
        if (ended || length > kCommandPayload || length < 8 + 1)
            abort();   // sent after a refusal, or longer than one command carries
        if (ReadU32(bytes) != serial || reported != offset)
            abort();   // out of order, or the progress not reported for the packet before
        const bool last = serial + 1 == packets;
        const unsigned int n = last ? fileSize - offset : chunk;
        const unsigned int p = last ? pad : 0;
        if (length != 8 + n + p || memcmp(bytes + 8, file.data() + offset, n) != 0)
            abort();   // not the next file bytes
        for (unsigned int i = 0; i < p; ++i)
            if (bytes[8 + n + i] != 0xFF)
                abort();
        uint32_t packetSum = 0;
        for (unsigned int i = 8; i < length; ++i)
            packetSum += bytes[i];
        if (ReadU32(bytes + 4) != packetSum)
            abort();
        if (serial == refused) {
            ended = true;
            return false;
        }
        sum += packetSum;
        offset += n;
        ++serial;
        return true;
    };
    unsigned int failedSerial = 0xFFFFFFFFu;
    const bool complete = SendBinPackets(file.data(), fileSize, chunk, send,
                                         [&](unsigned int sent) { reported = sent; }, &failedSerial);
    if (refused < packets) {
        if (complete || failedSerial != refused || serial != refused || reported != offset)
            abort();   // a refused packet not reported as the failure
        return 0;
    }
    if (!complete || offset != fileSize || reported != fileSize || sum != fileChecksum || serial != packets)
        abort();   // the packets do not carry the file, or their checksums do not add up
    return 0;
}
