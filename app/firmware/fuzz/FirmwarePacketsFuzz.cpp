// The firmware packets for a random file and a random largest packet size,
// cut the way the download cuts them: every packet is 8 + n + p bytes in a
// buffer of that size, carries its serial number, its checksum, the next n
// file bytes and p bytes 0xFF; only the last one is padded; the packet
// checksums add up to the file checksum announced in BinFileInfo. Random
// answers go through the answer callback.
#include "FirmwarePackets.h"

#include "BaseBuffer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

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
    const uint16_t largest = input.ConsumeIntegral<uint16_t>();   // the low 16 bits of the answer
    const std::vector<uint8_t> answer = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 8));
    CheckAnswer(answer);
    const std::vector<uint8_t> file = input.ConsumeRemainingBytes<uint8_t>();
    if (file.empty() || largest <= BIN_PACKET_OVERHEAD)
        return 0;   // the download stops before its first packet

    const unsigned int fileSize = static_cast<unsigned int>(file.size());
    const unsigned int pad = BinFilePadding(fileSize);
    const uint32_t fileChecksum = BinFileChecksum(file.data(), fileSize);
    if (pad > 3 || (fileSize + pad) % 4 != 0)
        abort();

    const unsigned int chunk = largest - BIN_PACKET_OVERHEAD;
    CBaseBuffer packet;
    unsigned int offset = 0, remaining = fileSize, n = 0, p = 0;
    uint32_t serial = 0, sum = 0;
    while (NextBinPacket(remaining, chunk, pad, &n, &p)) {
        const bool last = remaining <= chunk;
        if (n == 0 || n > chunk || n > remaining || p != (last ? pad : 0))
            abort();
        if (!BuildBinDataPacket(&packet, serial, file.data() + offset, n, p))
            abort();
        const unsigned char* bytes = packet.GetBuffer();
        const unsigned int total = 8 + n + p;
        if (packet.GetAvailSize() != total || packet.GetBufferSize() != total)
            abort();   // the packet is not exactly its buffer
        if (ReadU32(bytes) != serial || memcmp(bytes + 8, file.data() + offset, n) != 0)
            abort();
        for (unsigned int i = 0; i < p; ++i)
            if (bytes[8 + n + i] != 0xFF)
                abort();
        uint32_t packetSum = 0;
        for (unsigned int i = 8; i < total; ++i)
            packetSum += bytes[i];
        if (ReadU32(bytes + 4) != packetSum)
            abort();
        sum += packetSum;
        offset += n;
        remaining -= n;
        ++serial;
    }
    if (offset != fileSize || remaining != 0 || sum != fileChecksum ||
        serial != (fileSize + chunk - 1) / chunk)
        abort();   // the packets do not carry the file, or their checksums do not add up
    return 0;
}
