#include "FirmwarePackets.h"

#include "BaseBuffer.h"

#include <cstring>

unsigned int BinFilePadding(unsigned int size)
{
    // The outer % 4 turns a full 4 into 0: size 5 gives 3, size 8 gives 0.
    return (4 - size % 4) % 4;
}

uint32_t BinChecksum(const unsigned char* data, unsigned int size, unsigned int padding)
{
    uint32_t sum = 0;
    for (unsigned int i = 0; i < size; ++i)
        sum += data[i];
    return sum + 0xFFu * padding;
}

uint32_t BinFileChecksum(const unsigned char* data, unsigned int size)
{
    return BinChecksum(data, size, BinFilePadding(size));
}

int BuildBinDataPacket(CBaseBuffer* buffer, uint32_t serial, const unsigned char* data,
                       unsigned int n, unsigned int p)
{
    const unsigned int total = sizeof(BinDataPacket) + n + p;
    if (!buffer || !buffer->SetBufferSize(total) || !buffer->SetAvailSize(total))
        return 0;
    unsigned char* out = buffer->GetBuffer();
    BinDataPacket head;
    head.nSerial = serial;
    head.nChecksum = BinChecksum(data, n, p);
    memcpy(out, &head, sizeof(head));
    if (n)
        memcpy(out + sizeof(head), data, n);
    memset(out + sizeof(head) + n, 0xFF, p);
    return 1;
}

unsigned int BinPacketSize(uint32_t answerValue)
{
    const unsigned int announced = answerValue & 0xFFFF;
    return announced < BIN_PACKET_LARGEST ? announced : BIN_PACKET_LARGEST;
}

bool NextBinPacket(unsigned int remaining, unsigned int chunk, unsigned int pad, unsigned int* n,
                   unsigned int* p)
{
    if (remaining == 0 || chunk == 0)
        return false;
    if (remaining <= chunk) {
        *n = remaining;
        *p = pad;
    } else {
        *n = chunk;
        *p = 0;
    }
    return true;
}

bool SendBinPackets(const unsigned char* data, unsigned int size, unsigned int chunk,
                    const std::function<bool(const unsigned char*, unsigned int)>& send,
                    const std::function<void(unsigned int)>& progress, unsigned int* failedSerial)
{
    const unsigned int pad = BinFilePadding(size);
    unsigned int offset = 0, serial = 0, remaining = size, n = 0, p = 0;
    CBaseBuffer packet;
    while (NextBinPacket(remaining, chunk, pad, &n, &p)) {
        if (!BuildBinDataPacket(&packet, serial, data + offset, n, p) ||
            !send(packet.GetBuffer(), packet.GetAvailSize())) {
            if (failedSerial)
                *failedSerial = serial;
            return false;
        }
        offset += n;
        remaining -= n;
        ++serial;
        if (progress)
            progress(offset);
    }
    return remaining == 0;
}

unsigned short DownloadAckCallback(void*, const unsigned char* answer, int length, void* userData)
{
    // A caller that reuses its variable after a bad answer still sees the previous answer's value
    // in it.
    if (length != 6 || !answer)
        return FIRMWARE_STATUS_BAD_ANSWER;
    uint16_t status;
    uint32_t value;
    memcpy(&status, answer, 2);
    memcpy(&value, answer + 2, 4);
    if (userData)
        *static_cast<uint32_t*>(userData) = value;
    return status;
}
